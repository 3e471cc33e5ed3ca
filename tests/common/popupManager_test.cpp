/*
 * Checks the sliding motion of popup windows on a tall and a wide screen. Each run opens a view of
 * the given frame size, starts a scene, adds a popup and moves the engine clock on in fixed
 * amounts to look at positions during and after the slide. The last test also loads window files
 * and checks when the popup leaves its parent.
 */
#include "common/popupManager.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

struct Frame {
    const char* what;
    engine::Size pixels;
    // Scaling to 540 wide gives 540 * 2340 / 1080 = 1170 for the tall frame and 540 * 800 / 1200 =
    // 360 for the wide one.
    engine::Size visible;  // fixed width: 540 wide, the height follows the frame
};

class PopupManagerTest : public EngineTest {
protected:
    popupManager* openOn(const Frame& f) {
        engine::GLView* const view = engine::GLView::createWithFrameSize("test", f.pixels);
        view->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::FixedWidth);
        director()->setOpenGLView(view);
        engine::Scene* const scene = engine::Scene::create();
        director()->runWithScene(scene);
        // Lets the engine take up the scene before the popup is added to it.
        frame();
        popupManager* const popup = popupManager::create();
        scene->addChild(popup);
        return popup;
    }
};

const Frame kFrames[] = {
    {"tall", engine::Size(1080, 2340), engine::Size(540, 1170)},
    {"wide", engine::Size(1200, 800), engine::Size(540, 360)},
};

TEST_F(PopupManagerTest, AppearSlidesUpFromBelowToTheCentre) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.what);
        // Sets the engine up again for each screen shape, so that nothing carries over from the
        // previous pass.
        EngineTest::SetUp();
        popupManager* const popup = openOn(f);
        const float w = director()->getVisibleSize().width;
        const float h = director()->getVisibleSize().height;
        ASSERT_FLOAT_EQ(w, f.visible.width);
        ASSERT_NEAR(h, f.visible.height, 1e-3);

        popup->appear();
        // The start position is set by the call itself, before any frame. On the tall screen the
        // popup goes from y -585 to 585 in half a second.
        EXPECT_EQ(popup->getPosition(), engine::Vec2(w / 2, -h / 2));
        advance(0.25);
        EXPECT_FLOAT_EQ(popup->getPositionX(), w / 2);
        EXPECT_GT(popup->getPositionY(), -h / 2);
        EXPECT_LT(popup->getPositionY(), h / 2);
        advance(0.25);
        EXPECT_NEAR(popup->getPositionY(), h / 2, 1e-3);
        EXPECT_FLOAT_EQ(popup->getPositionX(), w / 2);
        EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(PopupManagerTest, CloseSlidesDownOutOfSight) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.what);
        EngineTest::SetUp();
        popupManager* const popup = openOn(f);
        const float w = director()->getVisibleSize().width;
        const float h = director()->getVisibleSize().height;
        ASSERT_NEAR(h, f.visible.height, 1e-3);

        popup->setPosition(17, 23);  // wherever it is, close starts from the centre
        popup->close();
        EXPECT_EQ(popup->getPosition(), engine::Vec2(w / 2, h / 2));
        advance(0.1);
        // Back-in easing first pulls up a little above the centre.
        EXPECT_GT(popup->getPositionY(), h / 2);
        advance(0.4);
        // The end lies a full screen height below the origin, at -1170 on the tall screen, not at
        // the -h / 2 where appearing starts.
        EXPECT_NEAR(popup->getPositionY(), -h, 1e-3);
        EXPECT_FLOAT_EQ(popup->getPositionX(), w / 2);

        // The popup is now off screen, yet disappear() also puts it back in the centre first and
        // then takes the same way down.
        popup->disappear();
        EXPECT_EQ(popup->getPosition(), engine::Vec2(w / 2, h / 2));
        advance(0.5);
        EXPECT_NEAR(popup->getPositionY(), -h, 1e-3);
    }
}

TEST_F(PopupManagerTest, WindowFromItsSceneFileSlidesInAndCloseRemovesIt) {
    popupManager* const popup = openOn(kFrames[0]);
    EXPECT_EQ(popup->loadWindow("skyRove/noSuchWindow.csb"), nullptr);
    // A failed load leaves no half-built child behind.
    EXPECT_EQ(popup->getChildrenCount(), 0u);

    engine::Node* const root = popup->loadWindow("skyRove/signNode.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), popup);
    EXPECT_FLOAT_EQ(root->getScaleX(), 0.72f);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 1u);  // sliding in

    // The parent is kept because the popup must not be used once it has been removed.
    engine::Node* const parent = popup->getParent();
    // Lets the slide-in finish, so that the timing below belongs to the close alone.
    advance(0.5);
    popup->closeAndRemove();
    advance(0.45);
    // At 0.45 s the half-second slide is still running, so the popup must still be attached; at
    // 0.55 s it must be gone.
    EXPECT_EQ(popup->getParent(), parent);
    advance(0.1);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace

/*
 * Checks the short message shown over the running scene: a background sprite with a text label
 * inside it, both found again by node name. The tests call the toast function, move the engine
 * clock on and read opacity, text and child counts. They cover building, fading, reuse of the same
 * nodes, overlapping calls, a scene change, a missing picture and the case with no scene.
 */
#include "common/show_toast.h"

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "tests/support/scene_fixture.h"

namespace {

class ShowToastTest : public SceneTest {
protected:

    engine::Sprite* toast() const {
        return dynamic_cast<engine::Sprite*>(scene->getChildByName("toastNode"));
    }
    engine::Label* label() const {
        // Gives null when the toast itself is missing, so a test can assert on it instead of
        // crashing.
        return toast() ? dynamic_cast<engine::Label*>(toast()->getChildByName("toastLabel"))
                       : nullptr;
    }

};

TEST_F(ShowToastTest, FirstToastIsBuiltInTheMiddle) {
    showToastNode("请求数据失败", 3);
    ASSERT_NE(toast(), nullptr);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(toast()->getTextureName(), "skyRove/common/toast1.png");
    EXPECT_EQ(toast()->getLocalZOrder(), 100);
    EXPECT_EQ(toast()->getPosition(), engine::Vec2(270, 480));
    EXPECT_EQ(label()->getString(), "请求数据失败");
    EXPECT_FLOAT_EQ(label()->getSystemFontSize(), 30);
    EXPECT_EQ(label()->getSystemFontName(), "");
    EXPECT_EQ(label()->getTextColor(), engine::Color4B(0, 0, 0, 255));
    const engine::Size& size = toast()->getContentSize();
    // The label sits in the middle of the sprite, measured in the sprite's own coordinates.
    EXPECT_EQ(label()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
}

TEST_F(ShowToastTest, ShowsForItsTimeThenFadesAndStaysForReuse) {
    showToastNode("敬请期待~", 2);
    frame();
    EXPECT_EQ(toast()->getOpacity(), 255);
    // Just short of the 2 s display time, so the fade must not have begun. The next step lands
    // inside the half-second fade, and the one after it lands past the end.
    advance(1.95);
    EXPECT_EQ(label()->getOpacity(), 255);
    advance(0.3);
    EXPECT_GT(label()->getOpacity(), 0);
    EXPECT_LT(label()->getOpacity(), 255);
    advance(0.27);
    EXPECT_EQ(toast()->getOpacity(), 0);
    EXPECT_EQ(label()->getOpacity(), 0);

    // The next call, much later, reuses the same pair and shows it again.
    engine::Sprite* const first = toast();
    advance(5);
    showToastNode("您已拥有，请不要重新购买", 3);
    // The opacity is read after a frame has run, once the new call has had a chance to act on the
    // nodes.
    frame();
    EXPECT_EQ(toast(), first);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(label()->getString(), "您已拥有，请不要重新购买");
    EXPECT_EQ(label()->getOpacity(), 255);
}

TEST_F(ShowToastTest, SecondToastChangesTextButFirstFadeOutEndsTheDisplay) {
    showToastNode("first", 3);
    advance(1.0);
    showToastNode("second", 3);
    EXPECT_EQ(label()->getString(), "second");
    // A count of one shows that the second call reused the toast instead of stacking another on
    // top.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    advance(1.95);  // 2.95 s after the first call
    EXPECT_EQ(label()->getOpacity(), 255);
    advance(0.6);  // 3.55 s: the first fade-out is over
    EXPECT_EQ(toast()->getOpacity(), 0);
    EXPECT_EQ(label()->getOpacity(), 0);
    // The second call's own fade-out (4 s to 4.5 s) brings nothing back.
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(label()->getOpacity(), 0);
        ASSERT_EQ(toast()->getOpacity(), 0);
    }
}

TEST_F(ShowToastTest, EachSceneHasItsOwnToast) {
    showToastNode("one", 1);
    engine::Scene* const next = engine::Scene::create();
    director()->replaceScene(next);
    // The replacement needs a frame to take effect; the toast goes to whichever scene is running
    // at the time of the call.
    frame();
    showToastNode("two", 1);
    EXPECT_NE(next->getChildByName("toastNode"), nullptr);
}

TEST_F(ShowToastTest, MissingBackgroundStillShowsTheText) {
    engine::FileUtils::getInstance()->setSearchPaths({"/nonexistent-skyrove-res/"});
    // Without clearing the cache, a picture loaded by an earlier test could still be found despite
    // the new search path.
    engine::TextureCache::resetForTests();
    showToastNode("请求数据失败", 3);
    ASSERT_NE(toast(), nullptr);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(toast()->getTextureName(), "");
    EXPECT_EQ(label()->getString(), "请求数据失败");
    advance(1);
    EXPECT_EQ(label()->getOpacity(), 255);
    EXPECT_TRUE(label()->isVisible());
}

TEST_F(ShowToastTest, NoRunningSceneShowsNothing) {
    // Drops the running scene made by the fixture, so the call finds no scene to attach to.
    engine::Director::resetForTests();
    showToastNode("nowhere", 3);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

}  // namespace

/*
 * Checks how touches find their way to widgets: which one takes a touch, when it becomes a click
 * and which picture a button shows meanwhile. Touches are sent in scene coordinates, through Input
 * or the clickWidget helper, and pass through the positions and scales of the parents. The
 * fixture's buttons add their names to clicks_, so the tests can tell who was clicked and in what
 * order. An injected touch returns whether something took it, which is a separate question from
 * whether a click followed.
 */
#include "engine/ui/widget.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/widget_touch.h"

namespace engine::ui {
namespace {

using engine_test::clickWidget;

class WidgetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        frame();
    }

    // A 100 x 100 button centred at (x, y) under parent, logging its clicks.
    Button* button(Node* parent, const std::string& name, float x, float y) {
        Button* b = Button::create();
        b->setName(name);
        b->setContentSize(Size(100, 100));
        b->setPosition(x, y);
        // Logs the name of the sender passed in, so a click reported with the wrong widget shows
        // up as a wrong name.
        b->addClickEventListener([this](Widget* sender) { clicks_.push_back(sender->getName()); });
        parent->addChild(b);
        return b;
    }

    Scene* scene_ = nullptr;
    // Grows over the whole test, so a test with several stages clears it before each one.
    std::vector<std::string> clicks_;
};

TEST_F(WidgetTest, ATapThroughTheInputPathClicksWithTheSender) {
    Layout* panel = Layout::create();
    panel->setPosition(100, 200);
    panel->setScale(2);
    scene_->addChild(panel);
    Button* ok = button(panel, "ok", 50, 50);
    // The centre sits at (100 + 2 * 50, 200 + 2 * 50) in the scene.
    EXPECT_TRUE(ok->getWorldCenter().equals(Vec2(200, 300)));
    EXPECT_TRUE(clickWidget(ok));
    EXPECT_EQ(clicks_, std::vector<std::string>{"ok"});
    // The scaled button covers (100, 200) to (300, 400), so this point misses it and nothing takes
    // the touch.
    EXPECT_FALSE(Input::injectTouch(Vec2(10, 10)));
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(WidgetTest, NoClickUnlessItAndEveryAncestorCanTakeIt) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the whole chain and spoils one part of it.
        void (*spoil)(Layout* outer, Layout* inner, Button* target);
    };
    const Case cases[] = {
        {"disabled", [](Layout*, Layout*, Button* b) { b->setEnabled(false); }},
        {"not touch enabled", [](Layout*, Layout*, Button* b) { b->setTouchEnabled(false); }},
        {"invisible", [](Layout*, Layout*, Button* b) { b->setVisible(false); }},
        {"invisible parent", [](Layout*, Layout* inner, Button*) { inner->setVisible(false); }},
        {"invisible grandparent",
         [](Layout* outer, Layout*, Button*) { outer->setVisible(false); }},
        {"disabled grandparent", [](Layout* outer, Layout*, Button*) { outer->setEnabled(false); }},
        {"off the stage", [](Layout* outer, Layout*, Button*) { outer->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        Layout* outer = Layout::create();
        Layout* inner = Layout::create();
        outer->addChild(inner);
        scene_->addChild(outer);
        Button* target = button(inner, "target", 270, 480);
        // Keeps the button alive whatever the case does to its ancestors; the release below must
        // pair with it.
        target->retain();
        c.spoil(outer, inner, target);
        clicks_.clear();
        // The touch is not taken, so it reaches nothing at all here.
        EXPECT_FALSE(Input::injectTouch(Vec2(270, 480))) << c.what;
        EXPECT_TRUE(clicks_.empty()) << c.what;
        target->release();
        // Clears the scene for the next case, so that a button from an earlier one cannot take its
        // touch. In the last case outer has already left the scene.
        outer->removeFromParent();
    }
}

TEST_F(WidgetTest, TheFrontWidgetSwallowsTheTouch) {
    button(scene_, "back", 270, 480);
    // The buttons cover x from 220 to 320 and from 240 to 340, so a touch at 280 lies in both. The
    // one added later is in front.
    Button* front = button(scene_, "front", 290, 480);
    Input::injectTouch(Vec2(280, 480));
    EXPECT_EQ(clicks_, std::vector<std::string>{"front"});

    // A disabled front widget lets the touch through to the one behind it.
    clicks_.clear();
    front->setEnabled(false);
    Input::injectTouch(Vec2(280, 480));
    EXPECT_EQ(clicks_, std::vector<std::string>{"back"});

    // A touch-enabled layout in front (a pop-up's shade) takes the touch without a handler.
    clicks_.clear();
    Layout* shade = Layout::create();
    shade->setContentSize(Size(540, 960));
    shade->setTouchEnabled(true);
    scene_->addChild(shade);
    // The touch counts as taken although no click is logged: the shade keeps it from both buttons.
    EXPECT_TRUE(Input::injectTouch(Vec2(280, 480)));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(WidgetTest, AClickBeginsAndEndsInside) {
    Button* ok = button(scene_, "ok", 270, 480);
    Input::injectTouchBegan(Vec2(270, 480));
    EXPECT_TRUE(ok->isHighlighted());
    // The button covers x from 220 to 320, so 400 is outside. The highlight follows the finger
    // while the touch is still held.
    Input::injectTouchMoved(Vec2(400, 480));
    EXPECT_FALSE(ok->isHighlighted());
    Input::injectTouchEnded(Vec2(400, 480));
    EXPECT_TRUE(clicks_.empty());

    // Slipping out and back in still clicks; starting outside never does.
    Input::injectTouchBegan(Vec2(270, 480));
    Input::injectTouchMoved(Vec2(400, 480));
    Input::injectTouchMoved(Vec2(280, 480));
    Input::injectTouchEnded(Vec2(280, 480));
    EXPECT_EQ(clicks_, std::vector<std::string>{"ok"});
    clicks_.clear();
    // A touch that begins on no widget is not picked up by the button it ends on.
    Input::injectTouchBegan(Vec2(400, 480));
    Input::injectTouchEnded(Vec2(270, 480));
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(WidgetTest, ButtonShowsPressedAndDisabledPictures) {
    Button* ok = Button::create("n.png", "p.png", "d.png");
    ok->setContentSize(Size(100, 100));
    ok->setPosition(270, 480);
    scene_->addChild(ok);
    EXPECT_EQ(ok->getCurrentPicture(), "n.png");
    Input::injectTouchBegan(Vec2(270, 480));
    EXPECT_EQ(ok->getCurrentPicture(), "p.png");
    Input::injectTouchEnded(Vec2(270, 480));
    EXPECT_EQ(ok->getCurrentPicture(), "n.png");
    // The disabled picture appears in two separate ways: here by brightness alone, and further
    // down by setEnabled(false) after brightness is restored.
    ok->setBright(false);
    EXPECT_EQ(ok->getCurrentPicture(), "d.png");
    ok->setBright(true);
    ok->setEnabled(false);
    EXPECT_EQ(ok->getCurrentPicture(), "d.png");
}

TEST_F(WidgetTest, AHandlerMayRemoveItsOwnButton) {
    Button* close = Button::create();
    close->setContentSize(Size(100, 100));
    close->setPosition(270, 480);
    // Removes the sender while its own click is still being handled, so the touch code must cope
    // with the button leaving its parent during the call. The frame that follows checks that
    // nothing goes wrong later.
    close->addClickEventListener([](Widget* sender) { sender->removeFromParent(); });
    scene_->addChild(close);
    EXPECT_TRUE(clickWidget(close));
    frame();
    EXPECT_TRUE(scene_->getChildren().empty());
}

TEST_F(WidgetTest, AScrollViewHidesWhatLiesOutsideIt) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setInnerContainerSize(Size(200, 600));
    view->setPosition(100, 100);
    scene_->addChild(view);
    // The container starts at -400 in a view placed at y = 100, so "top" is centred at 100 - 400 +
    // 550 = 250 in the scene, inside the view's 100 to 300, and "bottom" at -250.
    Button* top = button(view, "top", 100, 550);
    Button* bottom = button(view, "bottom", 100, 50);
    EXPECT_EQ(top->getParent(), view->getInnerContainer());

    // The view shows the top of its container first: "bottom" lies below the view.
    clickWidget(bottom);
    clickWidget(top);
    EXPECT_EQ(clicks_, std::vector<std::string>{"top"});

    clicks_.clear();
    // Moves the container to 0, which puts "bottom" at 150, inside the view, and "top" at 650,
    // above it.
    view->jumpToBottom();
    clickWidget(top);
    clickWidget(bottom);
    EXPECT_EQ(clicks_, std::vector<std::string>{"bottom"});
}

}  // namespace
}  // namespace engine::ui

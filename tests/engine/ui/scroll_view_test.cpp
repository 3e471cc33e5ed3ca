/*
 * Checks through touch drags and direct calls that a ScrollView keeps its children and scroll
 * range in step with an inner container, and that a PageView turns whole pages. The fixture gives
 * each test a fresh scene, and a view is added to it before touches are sent. The container's y
 * runs from view height minus container height, where the top shows, up to 0, where the bottom
 * shows: a 1000-high container in a 400-high view goes from -600 to 0.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/page_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/widget_touch.h"

namespace engine::ui {
namespace {

using engine_test::dragTouch;

class ScrollViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        frame();
    }

    Scene* scene_ = nullptr;
};

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    view->setInnerContainerSize(Size(200, 1000));
    scene_->addChild(view);
    // Never smaller than the view; the top shows first.
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 1000));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));

    Node* card = Node::create();
    Node* named = Node::create();
    view->addChild(card);
    // Called through the Node base, so the redirect to the inner container must also work for code
    // that knows the view only as a Node.
    static_cast<Node*>(view)->addChild(named, 2, "named");
    EXPECT_EQ(card->getParent(), view->getInnerContainer());
    EXPECT_EQ(named->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByName("named"), named);

    // Must empty the inner container but leave the container itself attached to the view.
    static_cast<Node*>(view)->removeAllChildren();
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(view->getInnerContainer()->getParent(), view);
}

TEST_F(ScrollViewTest, ADragScrollsWithinTheEnds) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    view->setInnerContainerSize(Size(300, 1000));
    scene_->addChild(view);
    int moves = 0;
    view->addEventListener([&moves](ScrollView*) { ++moves; });

    dragTouch(Vec2(150, 100), Vec2(250, 350));  // vertical: the x part is dropped
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -350));
    EXPECT_NEAR(view->getScrolledPercentVertical(), 250.0f / 600.0f * 100.0f, 1e-3);
    EXPECT_GT(moves, 0);

    // The finger moves up 380, and -350 + 380 would be 30, so the position stops at 0.
    dragTouch(Vec2(150, 10), Vec2(150, 390));  // past the end, and back
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToPercentVertical(50);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, APageViewTurnsOnASwipe) {
    PageView* pages = PageView::create();
    pages->setContentSize(Size(400, 300));
    scene_->addChild(pages);
    for (int i = 0; i < 3; ++i) {
        Layout* page = Layout::create();
        page->setName(std::to_string(i));
        pages->addPage(page);
    }
    EXPECT_EQ(pages->getChildByName("2"), pages->getPage(2));
    EXPECT_FLOAT_EQ(pages->getPage(1)->getPositionX(), 400);

    // A swipe of 250 across the 400-wide view turns one page, and page 1 moves from x = 400 to 0.
    dragTouch(Vec2(350, 150), Vec2(100, 150));
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pages->getPage(1)->getPositionX(), 0);
    dragTouch(Vec2(350, 150), Vec2(300, 150));  // too short
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    // An index past the last of the three pages ends on page 2.
    pages->scrollToPage(9);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
}

}  // namespace
}  // namespace engine::ui

/*
 * Tests the window that lists the ten titles as cards in a scroll view, along with its close and
 * start buttons. The star count is written to starNumberArray[0] before the window is opened on
 * the running scene, and the cards' digits are then compared with a table for that count. The
 * button tests tap widgets found by name and step the clock to see the window leave or the match
 * scene take over.
 */
#include "popups/rankInforNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/UIUtils.h"
#include "engine/sprite.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_atlas.h"
#include "popups/rankBadge.h"
#include "tests/lobby/match_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using matchtest::MatchTest;

// For each title, aim is the star count at which it begins and next the count at which the
// following one begins. now is the player's count capped at next: with 30 stars the card from 9 to
// 21 shows 21, while the card from 41 to 61 shows 30, below its own aim. The last title has no
// successor, so its aim and next are both 201.
struct TitleCard {
    int now;
    int aim;
    int next;
};

class RankInforTest : public MatchTest {
protected:
    // Returns the window once 0.6 seconds have passed, so that its opening movement is over before
    // a test reads positions or taps. It is null if creation failed, which callers check.
    rankInforNode* openWindow() {
        rankInforNode* const window = rankInforNode::create();
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            director()->getRunningScene()->addChild(window);
            advance(0.6);
        }
        return window;
    }

    // Compares as numbers rather than text. std::stoi throws if the label does not start with a
    // number, so an empty label fails the test instead of counting as 0.
    static int digits(engine::Node* card, const char* name) {
        return std::stoi(
            dynamic_cast<engine::ui::TextAtlas*>(card->getChildByName(name))->getString());
    }

    // Cards are recognised by node name and returned in child order, which the caller takes as
    // title order. Ten cards at a pitch of 210 need the inner width of at least 2100.
    static std::vector<engine::Node*> cardsOf(rankInforNode* window) {
        auto* const scroll = dynamic_cast<engine::ui::ScrollView*>(
            UIUtils::seekNodeByName(window->rootNode, "ScrollView_1"));
        EXPECT_NE(scroll, nullptr);
        EXPECT_GE(scroll->getInnerContainerSize().width, 2100);
        std::vector<engine::Node*> cards;
        for (engine::Node* const child : scroll->getInnerContainer()->getChildren()) {
            if (child->getName() == "rankInforDi") {
                cards.push_back(child);
            }
        }
        return cards;
    }
};

TEST_F(RankInforTest, CardsShowTheProgressThroughEachTitle) {
    struct Case {
        int stars;
        std::vector<TitleCard> cards;
    };
    const Case cases[] = {
        {30,
         {{9, 0, 9},
          {21, 9, 21},
          {30, 21, 41},
          {30, 41, 61},
          {30, 61, 86},
          {30, 86, 111},
          {30, 111, 141},
          {30, 141, 171},
          {30, 171, 201},
          {30, 201, 201}}},
        {250,
         {{9, 0, 9},
          {21, 9, 21},
          {41, 21, 41},
          {61, 41, 61},
          {86, 61, 86},
          {111, 86, 111},
          {141, 111, 141},
          {171, 141, 171},
          {201, 171, 201},
          {201, 201, 201}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        starNumberArray[0] = c.stars;
        rankInforNode* const window = openWindow();
        ASSERT_NE(window, nullptr);
        const std::vector<engine::Node*> cards = cardsOf(window);
        ASSERT_EQ(cards.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            // The pitch ties each index to its place, so card 3 must be at x = 730 and the last at
            // 1990. Cards in the wrong order fail here.
            EXPECT_EQ(cards[i]->getPosition(), engine::Vec2(100 + 210 * i, 125));
            EXPECT_EQ(digits(cards[i], "nowLabel"), c.cards[i].now);
            EXPECT_EQ(digits(cards[i], "aimLabel"), c.cards[i].aim);
            EXPECT_EQ(digits(cards[i], "nextLabel"), c.cards[i].next);
            EXPECT_EQ(
                dynamic_cast<engine::Sprite*>(cards[i]->getChildByName("badge"))->getTextureName(),
                "skyRove/resources/rankNode/" + std::to_string(i) + ".png");
        }
        // The player's badge sits on the root at the marker's place, not inside the marker.
        rankBadge* badge = nullptr;
        // Only direct children are searched, so a badge attached deeper in the tree leaves the
        // pointer null.
        for (engine::Node* const child : window->rootNode->getChildren()) {
            if (auto* const found = dynamic_cast<rankBadge*>(child)) {
                badge = found;
            }
        }
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->getPosition(),
                  UIUtils::seekNodeByName(window->rootNode, "badgePosNode")->getPosition());
        // The card pointers belong to this window, so it is removed only after the last check and
        // before the next count opens another.
        window->removeFromParent(true);
    }
}

TEST_F(RankInforTest, CloseSlidesOutAndStartQueuesRanked) {
    rankInforNode* const closing = openWindow();
    ASSERT_NE(closing, nullptr);
    engine::Node* const scene = director()->getRunningScene();
    ASSERT_TRUE(engine_test::clickWidget(
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(closing->rootNode, "closeBtn"))));
    // Brackets the end of the slide: the window is still on the scene 0.45 seconds after the tap
    // and must be gone at 0.65.
    advance(0.45);
    EXPECT_EQ(closing->getParent(), scene);
    advance(0.2);
    // Looks for any window of this type instead of using closing, which may point to a freed node
    // by now.
    for (engine::Node* const child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<rankInforNode*>(child), nullptr);
    }

    modeType = "ccdd";
    // Starts at 0 so that the 1 expected below can only come from the tap.
    flyMode = 0;
    rankInforNode* const window = openWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(engine_test::clickWidget(
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(window->rootNode, "start"))));
    EXPECT_EQ(modeType, startModeType);
    EXPECT_EQ(flyMode, 1);
    // The mode globals are set during the tap itself, but the new scene is checked only after a
    // frame has run.
    frame();
    EXPECT_EQ(runningScreen(), "matchScene");
}

}  // namespace

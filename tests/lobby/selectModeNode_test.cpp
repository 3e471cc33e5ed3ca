#include "lobby/selectModeNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/PropInfo.h"
#include "common/globals.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "lobby/ruleLayer.h"
#include "tests/lobby/select_fixture.h"

namespace {

using selecttest::SelectTest;

constexpr const char* kTrialLine = "selectModeNode: skin trial ";

// A tap on one option panel: true for the fast and Ludo panel "normalNode1".
struct Tap {
    bool fastPanel;
    const char* button;
};

std::string textureOf(const engine::Sprite* sprite) {
    return sprite != nullptr ? sprite->getTextureName() : "<none>";
}

std::vector<int> shownDots(const engine::Node* panel) {
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        if (panel->getChildByName("dot" + std::to_string(i))->isVisible()) {
            shown.push_back(i);
        }
    }
    return shown;
}

void ownSkin() {
    propMap["p1"] = PropInfo{0, 0, "p1", 1, 2};
}

TEST_F(SelectTest, TapsOnThePanelsGiveTheQueueCodeAndTheMatchGlobals) {
    struct Case {
        const char* lobbyButton;
        std::vector<Tap> taps;
        const char* modeType;
        int flyMode, flyPeople, skyRoveNumber, flyhard;
    };
    const Case cases[] = {
        {"jindian", {}, "aagg", 1, 4, 4, 0},
        {"jindian", {{false, "hard_2"}, {false, "2"}}, "ccff", 1, 2, 4, 2},
        {"jindian", {{false, "2"}, {false, "hard_1"}, {false, "4"}}, "bbgg", 1, 4, 4, 1},
        // The hidden panel's buttons do nothing.
        {"jindian", {{true, "hard_1"}, {true, "jisu"}}, "aagg", 1, 4, 4, 0},
        {"new", {}, "aaii", 2, 4, 4, 0},
        {"new", {{true, "jisu"}}, "aaee", 0, 4, 2, 0},
        {"new", {{true, "hard_1"}, {true, "jisu"}}, "bbee", 0, 4, 2, 1},
        {"new", {{true, "jisu"}, {true, "hard_2"}, {true, "ludo"}}, "ccii", 2, 4, 4, 2},
        {"new", {{false, "hard_1"}, {false, "2"}}, "aaii", 2, 4, 4, 0},
    };
    ownSkin();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lobbyButton) + " -> " + c.modeType);
        openLobby();
        selectModeNode* const panel = openPanel(c.lobbyButton);
        ASSERT_NE(panel, nullptr);
        for (const Tap& tap : c.taps) {
            tapChild(tap.fastPanel ? panel->normalNode1 : panel->normalNode, tap.button);
        }
        tapIn(panel->rootNode, "start");
        EXPECT_EQ(modeType, c.modeType);
        EXPECT_EQ(flyMode, c.flyMode);
        EXPECT_EQ(flyPeople, c.flyPeople);
        EXPECT_EQ(skyRoveNumber, c.skyRoveNumber);
        EXPECT_EQ(flyhard, c.flyhard);
        engine::Node* const shown = flyMode == 1 ? panel->normalNode : panel->normalNode1;
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shownDots(shown), std::vector<int>{c.flyhard});
        frame();
        EXPECT_EQ(runningScreen(), "matchScene");
    }
}

TEST_F(SelectTest, NoTapSequenceReachesTheTwoPlayerFastOrLudoQueues) {
    const std::vector<Tap> buttons = {
        {false, "hard_0"}, {false, "hard_1"}, {false, "hard_2"}, {false, "2"},
        {false, "4"},      {true, "hard_0"},  {true, "hard_1"},  {true, "hard_2"},
        {true, "ludo"},    {true, "jisu"}};
    std::set<std::string> reached;
    srand(7);
    for (const char* const lobbyButton : {"jindian", "new"}) {
        openLobby();
        selectModeNode* const panel = openPanel(lobbyButton);
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 300; ++i) {
            const Tap& tap = buttons[rand() % buttons.size()];
            tapChild(tap.fastPanel ? panel->normalNode1 : panel->normalNode, tap.button);
            reached.insert(panel->hardCode + panel->peopleCode);
        }
    }
    const std::set<std::string> expected = {"aaff", "bbff", "ccff", "aagg", "bbgg", "ccgg",
                                            "aaee", "bbee", "ccee", "aaii", "bbii", "ccii"};
    EXPECT_EQ(reached, expected);
}

TEST_F(SelectTest, PicturesFollowTheRuleSetAndTabsKeepTheDifficulty) {
    openLobby();
    selectModeNode* const panel = openPanel("jindian");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(textureOf(panel->titleSprite), "skyRove/popup/select/jingdian.png");
    EXPECT_EQ(textureOf(panel->subtitleSprite), "skyRove/popup/select/jingdian1.png");
    EXPECT_EQ(textureOf(panel->boardSprite), "skyRove/game/qipan2.png");
    EXPECT_TRUE(panel->normalNode->getChildByName("people2")->isVisible());
    tapChild(panel->normalNode, "2");
    EXPECT_TRUE(panel->normalNode->getChildByName("people0")->isVisible());
    EXPECT_FALSE(panel->normalNode->getChildByName("people2")->isVisible());

    // A later panel starts again from the lobby button's values.
    tapChild(panel->normalNode, "hard_2");
    tapIn(panel->rootNode, "back");
    advance(0.6);
    ASSERT_EQ(windowsOn<selectModeNode>(lobby), 0);
    selectModeNode* const fast = openPanel("new");
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(flyhard, 0);
    EXPECT_EQ(fast->hardCode, "aa");
    EXPECT_FALSE(fast->normalNode->isVisible());
    EXPECT_TRUE(fast->normalNode1->getChildByName("people0")->isVisible());
    EXPECT_EQ(textureOf(fast->titleSprite), "skyRove/popup/select/new.png");
    EXPECT_EQ(textureOf(fast->subtitleSprite), "skyRove/popup/select/ludo1.png");
    EXPECT_EQ(textureOf(fast->boardSprite), "skyRove/game/qipan1.png");

    tapChild(fast->normalNode1, "hard_1");
    tapChild(fast->normalNode1, "jisu");
    EXPECT_EQ(fast->hardCode, "bb");
    EXPECT_EQ(shownDots(fast->normalNode1), std::vector<int>{1});
    EXPECT_FALSE(fast->normalNode1->getChildByName("people0")->isVisible());
    EXPECT_TRUE(fast->normalNode1->getChildByName("people2")->isVisible());
    EXPECT_EQ(textureOf(fast->titleSprite), "skyRove/popup/select/new.png");
    EXPECT_EQ(textureOf(fast->subtitleSprite), "skyRove/popup/select/jusu1.png");
    EXPECT_EQ(textureOf(fast->boardSprite), "skyRove/game/qipan.png");
}

TEST_F(SelectTest, AFastPanelOpensOnTheLudoTab) {
    openLobby();
    flyMode = 0;  // as a fast match leaves it
    lobby->createSelect();
    selectModeNode* const panel = dynamic_cast<selectModeNode*>(lobby->getChildren().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(flyMode, 2);
    EXPECT_EQ(panel->codes[3], "hh");
    EXPECT_EQ(panel->peopleCode, "ii");
}

TEST_F(SelectTest, TheTrialGateLooksTheInventoryUpWithoutAddingToIt) {
    struct Case {
        const char* what;
        std::vector<PropInfo> goods;
        int useTempCount;
        bool trial;
    };
    const Case cases[] = {
        {"p2 num 1", {PropInfo{0, 0, "p2", 1, 2}}, 0, false},
        {"p5 day 0 num 1", {PropInfo{0, 0, "p5", 1, 2}}, 0, true},
        {"p5 day 30", {PropInfo{30, 0, "p5", 0, 2}}, 0, false},
        {"p1 num 0", {PropInfo{0, 0, "p1", 0, 2}}, 0, true},
        {"nothing, a skin lent", {}, 1, false},
        {"nothing", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        propMap.clear();
        propMap["s0"] = PropInfo{0, 0, "s0", 3, 0};
        for (const PropInfo& goods : c.goods) {
            propMap[goods.id] = goods;
        }
        const size_t held = propMap.size();
        ts = 0;
        openLobby();
        useTempCount = c.useTempCount;  // the lobby ends an unused trial
        selectModeNode* const panel = openPanel("jindian");
        ASSERT_NE(panel, nullptr);
        clearLog();
        tapIn(panel->rootNode, "start");
        EXPECT_EQ(propMap.size(), held);
        const int trialLines = linesStartingWith(kTrialLine);
        EXPECT_EQ(trialLines, c.trial ? 1 : 0);
        if (c.trial) {
            EXPECT_GE(ts, 1);
            EXPECT_LE(ts, 5);
        } else {
            EXPECT_EQ(ts, 0);
        }
        frame();
        EXPECT_EQ(runningScreen(), "matchScene");
    }
}

TEST_F(SelectTest, EnterGameTwiceInOneFrameGivesOneMatchRequestASecondLater) {
    connectClient();
    openLobby();
    selectModeNode* const panel = openPanel("new");
    ASSERT_NE(panel, nullptr);
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    centre->postNotification("enterGame");
    centre->postNotification("enterGame");
    advance(0.9);
    EXPECT_EQ(runningScreen(), "HallScene");
    advance(0.2);
    EXPECT_EQ(runningScreen(), "matchScene");
    EXPECT_EQ(modeType, "aaff");  // enterGame keeps what the start set
    EXPECT_TRUE(pumpUntil([this] { return receivedWithCode(102) >= 1; }, matchtest::kRealLimit));
    advance(1.5);
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(receivedWithCode(102), 1);
}

TEST_F(SelectTest, APanelRemovedWithinTheSecondStartsNothing) {
    openLobby();
    selectModeNode* const panel = openPanel("jindian");
    ASSERT_NE(panel, nullptr);
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
    tapIn(panel->rootNode, "back");
    advance(1.5);
    EXPECT_EQ(runningScreen(), "HallScene");
    EXPECT_EQ(logCount("sendMsg fail"), 0);
    // Its observer went with it.
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
    advance(1.5);
    EXPECT_EQ(runningScreen(), "HallScene");
}

TEST_F(SelectTest, RuleOpensTheFullRulesWindowWithTheSetUpsCodes) {
    openLobby();
    selectModeNode* const panel = openPanel("jindian");
    ASSERT_NE(panel, nullptr);
    tapChild(panel->normalNode, "hard_1");
    tapChild(panel->normalNode, "2");
    tapIn(panel->rootNode, "rule");
    ruleLayer* const rules =
        dynamic_cast<ruleLayer*>(director()->getRunningScene()->getChildren().back());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->viewOnly, 0);
    EXPECT_EQ(rules->hardCode, "bb");
    EXPECT_EQ(rules->peopleCode, "ff");
    advance(selecttest::kSlideIn);
    engine_test::clickWidget(rules->start);
    EXPECT_EQ(modeType, "bbff");
}

}  // namespace

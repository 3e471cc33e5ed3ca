/*
 * Exercises the setup panel from the lobby button to matchmaking. Taps change the panel's
 * difficulty and people codes along with the match globals, and start joins the codes into
 * modeType. Start then either opens matchmaking or, for a player with no usable skin, puts the
 * trial offer on the running scene. The offer answers through the "enterGame" notification, which
 * the panel turns into one matchmaking start a second later. Time is moved by advance, while waits
 * on the server need pumpUntil.
 */
#include "lobby/selectModeNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "board/chess.h"
#include "board/gameScene.h"
#include "common/PropInfo.h"
#include "common/globals.h"
#include "common/jni_natives.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "lobby/ruleLayer.h"
#include "popups/luckyLayer.h"
#include "popups/storeLayer.h"
#include "tests/lobby/select_fixture.h"

namespace {

using selecttest::SelectTest;

// A tap on one option panel: true for the fast and Ludo panel "normalNode1".
struct Tap {
    bool fastPanel;
    const char* button;
};

// A missing sprite gives a text that matches no picture, so the check fails with a readable
// message instead of a crash.
std::string textureOf(const engine::Sprite* sprite) {
    return sprite != nullptr ? sprite->getTextureName() : "<none>";
}

// Collects every visible dot, so comparing with a list of one also proves that the other two are
// hidden.
std::vector<int> shownDots(const engine::Node* panel) {
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        if (panel->getChildByName("dot" + std::to_string(i))->isVisible()) {
            shown.push_back(i);
        }
    }
    return shown;
}

// With a p1 in hand, start skips the trial offer and goes straight to matchmaking.
void ownSkin() {
    propMap["p1"] = PropInfo{0, 0, "p1", 1, 2};
}

// The queue code is a difficulty pair, "aa", "bb" or "cc" for flyhard 0 to 2, followed by a pair
// for the rule set: "ff" and "gg" for classic with two and four players, "ee" for fast, "ii" for
// Ludo. For example, "new" with jisu, hard_2 and ludo keeps difficulty 2 across the tabs and gives
// "cc" + "ii".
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
    // Each pass ends in matchmaking, so the next one has to open a lobby and a panel of its own.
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
        // Classic, flyMode 1, shows normalNode; fast and Ludo share normalNode1. Only the panel on
        // show is checked for its dot.
        engine::Node* const shown = flyMode == 1 ? panel->normalNode : panel->normalNode1;
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shownDots(shown), std::vector<int>{c.flyhard});
        frame();
        EXPECT_EQ(runningScreen(), "matchScene");
    }
}

// Three difficulties times the four reachable rule pairs make the twelve expected codes. Comparing
// whole sets works both ways: a code with "hh", which the panel also holds, would fail the test,
// and so would an expected code that was never reached.
TEST_F(SelectTest, NoTapSequenceReachesTheTwoPlayerFastOrLudoQueues) {
    const std::vector<Tap> buttons = {
        {false, "hard_0"}, {false, "hard_1"}, {false, "hard_2"}, {false, "2"},   {false, "4"},
        {true, "hard_0"},  {true, "hard_1"},  {true, "hard_2"},  {true, "ludo"}, {true, "jisu"}};
    std::set<std::string> reached;
    // A fixed seed keeps the tap sequence the same from run to run with the same rand().
    srand(7);
    for (const char* const lobbyButton : {"jindian", "new"}) {
        openLobby();
        selectModeNode* const panel = openPanel(lobbyButton);
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < 300; ++i) {
            // Taps also go to the panel that is hidden at the time, so the walk covers buttons a
            // player could not see.
            const Tap& tap = buttons[rand() % buttons.size()];
            tapChild(tap.fastPanel ? panel->normalNode1 : panel->normalNode, tap.button);
            // Reads the codes from the panel instead of pressing start, which would leave the
            // lobby and end the walk.
            reached.insert(panel->hardCode + panel->peopleCode);
        }
    }
    const std::set<std::string> expected = {"aaff", "bbff", "ccff", "aagg", "bbgg", "ccgg",
                                            "aaee", "bbee", "ccee", "aaii", "bbii", "ccii"};
    EXPECT_EQ(reached, expected);
}

// The people picture follows the rules: people2 for four-player classic and for fast, people0 for
// two-player classic and for Ludo. Moving from Ludo to fast changes the subtitle and the board but
// not the title.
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
    // The panel needs time to close; it must be gone before the count, or the next panel would
    // open over it.
    advance(0.6);
    ASSERT_EQ(windowsOn<selectModeNode>(lobby), 0);
    selectModeNode* const fast = openPanel("new");
    ASSERT_NE(fast, nullptr);
    // The first panel was left at hard_2, so 0 and "aa" show that the old choice was not carried
    // over.
    EXPECT_EQ(flyhard, 0);
    EXPECT_EQ(fast->hardCode, "aa");
    EXPECT_FALSE(fast->normalNode->isVisible());
    EXPECT_TRUE(fast->normalNode1->getChildByName("people0")->isVisible());
    EXPECT_EQ(textureOf(fast->titleSprite), "skyRove/popup/select/new.png");
    EXPECT_EQ(textureOf(fast->subtitleSprite), "skyRove/popup/select/ludo1.png");
    EXPECT_EQ(textureOf(fast->boardSprite), "skyRove/game/qipan1.png");

    tapChild(fast->normalNode1, "hard_1");
    // The switch from Ludo to fast must leave hard_1 alone: the code stays "bb" and dot 1 stays
    // lit.
    tapChild(fast->normalNode1, "jisu");
    EXPECT_EQ(fast->hardCode, "bb");
    EXPECT_EQ(shownDots(fast->normalNode1), std::vector<int>{1});
    EXPECT_FALSE(fast->normalNode1->getChildByName("people0")->isVisible());
    EXPECT_TRUE(fast->normalNode1->getChildByName("people2")->isVisible());
    EXPECT_EQ(textureOf(fast->titleSprite), "skyRove/popup/select/new.png");
    EXPECT_EQ(textureOf(fast->subtitleSprite), "skyRove/popup/select/jusu1.png");
    EXPECT_EQ(textureOf(fast->boardSprite), "skyRove/game/qipan.png");
}

// Opens the panel through createSelect, without a lobby button to set flyMode first. The leftover
// 0 must become 2, so that the mode agrees with the "ii" the panel starts on.
TEST_F(SelectTest, AFastPanelOpensOnTheLudoTab) {
    openLobby();
    flyMode = 0;  // as a fast match leaves it
    lobby->createSelect();
    // The new panel is the child added last; the cast gives null if something else was added after
    // it.
    selectModeNode* const panel = dynamic_cast<selectModeNode*>(lobby->getChildren().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(flyMode, 2);
    EXPECT_EQ(panel->codes[3], "hh");
    EXPECT_EQ(panel->peopleCode, "ii");
}

// In the table PropInfo's first value is the days and its fourth the number. p2 counts as owned by
// number, p5 by days: one p5 with 0 days still brings the offer, and none with 30 days does not. A
// skin already lent also suppresses it.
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
        // An s0 is held in every case and does not count as a skin of one's own, as the "nothing"
        // case shows.
        propMap["s0"] = PropInfo{0, 0, "s0", 3, 0};
        for (const PropInfo& goods : c.goods) {
            propMap[goods.id] = goods;
        }
        // Looking up a missing id with propMap[id] would insert an empty entry, so the size is
        // compared before and after start.
        const size_t held = propMap.size();
        // An offer sets ts to a skin from 1 to 5, so 0 marks that none was drawn.
        ts = 0;
        openLobby();
        useTempCount = c.useTempCount;  // the lobby ends an unused trial
        selectModeNode* const panel = openPanel("jindian");
        ASSERT_NE(panel, nullptr);
        tapIn(panel->rootNode, "start");
        EXPECT_EQ(propMap.size(), held);
        engine::Scene* const running = director()->getRunningScene();
        ASSERT_EQ(windowsOn<luckyLayer>(running), c.trial ? 1 : 0);
        if (c.trial) {
            EXPECT_GE(ts, 1);
            EXPECT_LE(ts, 5);
            EXPECT_EQ(dynamic_cast<luckyLayer*>(running->getChildren().back())->getMode(), 0);
            // The panel waits beneath the offer.
            advance(1.5);
            // After 1.5 s, longer than the one-second delay of "enterGame", the lobby still runs:
            // the offer alone starts nothing.
            EXPECT_EQ(runningScreen(), "HallScene");
            EXPECT_EQ(panel->getParent(), lobby);
        } else {
            EXPECT_EQ(ts, 0);
            frame();
            EXPECT_EQ(runningScreen(), "matchScene");
        }
    }
}

// The two posts fall within the same wait and must lead to one scene change. The checks at 0.9 s
// and 1.1 s close in on the one-second delay from both sides.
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
    // Start was never pressed here, so modeType is not the panel's own "aaii".
    EXPECT_EQ(modeType, "aaff");  // enterGame keeps what the start set
    EXPECT_TRUE(pumpUntil([this] { return receivedWithCode(102) >= 1; }, matchtest::kRealLimit));
    advance(1.5);
    // The condition never holds, so this spends 0.3 s of real time and its result is ignored. A
    // second request still on its way would reach the log before the count.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(receivedWithCode(102), 1);
}

// A player without a skin of their own at the setup panel, the host showing every video asked
// for.
class TrialTest : public SelectTest {
protected:
    // The base set-up has to run first, because it resets the JniStandIn and the globals this one
    // then fills in.
    void SetUp() override {
        SelectTest::SetUp();
        engine::JniStandIn::getInstance().registerStaticMethod(
            "com/vornelt/AdManager", "showVideoStatic", "()V",
            [this](JNIEnv*, const std::vector<jvalue>&) { ++videosAsked; });
        // Counts the posts themselves, apart from what the panel does with them. The observer is
        // registered under this, the key TearDown removes it by.
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](void*) { ++enterGames; }, "enterGame");
        propMap.clear();
        propMap["s0"] = PropInfo{0, 0, "s0", 3, 1};
    }
    // The next rand() % 5 + 1 gives this skin.
    static void seedForSkin(int skin) {
        // Tries seeds until one gives the wanted skin, then seeds again because the trial draw
        // used up that value. No other rand() call may come between this and the offer, so tests
        // call it just before startWithTrial.
        for (unsigned seed = 1;; ++seed) {
            srand(seed);
            if (rand() % 5 + 1 == skin) {
                srand(seed);
                return;
            }
        }
    }
    // The panel's start, which offers the trial; the offer slid in.
    luckyLayer* startWithTrial(const std::string& lobbyButton) {
        openLobby();
        selectModeNode* const panel = openPanel(lobbyButton);
        EXPECT_NE(panel, nullptr);
        // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value, so null is handed back for the caller to assert on.
        if (panel == nullptr) {
            return nullptr;
        }
        tapIn(panel->rootNode, "start");
        // Gives null when start went on without an offer and the scene's last child is some other
        // node.
        auto* const offer =
            dynamic_cast<luckyLayer*>(director()->getRunningScene()->getChildren().back());
        advance(selecttest::kSlideIn);
        return offer;
    }
    // Calls the native function directly, in place of the host's report that a video has ended.
    static void watchVideo() { Java_com_vornelt_util_JNIHelper_onVideoOk(nullptr, nullptr); }

    int videosAsked = 0;
    int enterGames = 0;
};

// Declining the offer still posts "enterGame", so the match goes ahead with the panel's "aagg" and
// no skin is lent.
TEST_F(TrialTest, BackStartsMatchmakingASecondLaterWithoutALoan) {
    luckyLayer* const offer = startWithTrial("jindian");
    ASSERT_NE(offer, nullptr);
    tapIn(offer->rootNode, "back");
    EXPECT_EQ(enterGames, 1);
    advance(0.9);
    EXPECT_EQ(runningScreen(), "HallScene");
    advance(0.2);
    EXPECT_EQ(runningScreen(), "matchScene");
    EXPECT_EQ(modeType, "aagg");
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
    EXPECT_EQ(videosAsked, 0);
}

// Both reports post "enterGame", hence two notifications, but the loan stays at one and the server
// gets a single match request.
TEST_F(TrialTest, OneVideoReportedTwiceStartsOneMatchmaking) {
    connectClient();
    seedForSkin(2);
    luckyLayer* const offer = startWithTrial("new");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(ts, 2);
    tapIn(offer->rootNode, "adUse");
    EXPECT_EQ(videosAsked, 1);
    watchVideo();
    watchVideo();
    EXPECT_EQ(enterGames, 2);
    EXPECT_EQ(useTempCount, 1);
    // The skin lent is the one drawn into ts when the offer opened, here 2 from the seed.
    EXPECT_EQ(tempSkin, 2);
    EXPECT_EQ(selectSkin, 2);
    advance(1.1);
    EXPECT_EQ(runningScreen(), "matchScene");
    EXPECT_TRUE(pumpUntil([this] { return receivedWithCode(102) >= 1; }, matchtest::kRealLimit));
    advance(1.5);
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(receivedWithCode(102), 1);

    // Leaving matchmaking: the lobby ends the loan that no match took up.
    auto* const screen =
        dynamic_cast<matchScene*>(director()->getRunningScene()->getChildByName("matchScene"));
    ASSERT_NE(screen, nullptr);
    // Going back to the lobby while useTempCount is still 1 ends the loan and clears both skin
    // globals.
    tapIn(screen->rootNode, "escBtn");
    frame();
    ASSERT_EQ(runningScreen(), "HallScene");
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
}

// Follows one loan from the video through matchmaking and the board to the sale offer.
// useTempCount drops to 0 when the match takes up the loan, but tempSkin and selectSkin stay at 3
// until handBackLentSkin clears them.
TEST_F(TrialTest, TheLentSkinPlaysOneMatchAndIsThenOfferedForSale) {
    connectClient();
    selectSkin = 0;
    seedForSkin(3);
    luckyLayer* const offer = startWithTrial("jindian");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(ts, 3);
    EXPECT_EQ(offer->getMode(), 0);
    tapIn(offer->rootNode, "adUse");
    watchVideo();
    EXPECT_EQ(enterGames, 1);
    advance(1.1);
    ASSERT_EQ(runningScreen(), "matchScene");
    ASSERT_TRUE(pumpUntil([this] { return receivedWithCode(102) >= 1; }, matchtest::kRealLimit));

    // No partner: the computer after the wait limit, the board 3 s later.
    for (int second = 0; second < 12 && runningScreen() != "gameScene"; ++second) {
        advance(1);
    }
    ASSERT_EQ(runningScreen(), "gameScene");
    EXPECT_EQ(receivedWithCode(102), 1);
    EXPECT_EQ(enterGames, 1);
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 3);
    EXPECT_EQ(selectSkin, 3);
    advance(1.5);
    auto* const board =
        dynamic_cast<gameScene*>(director()->getRunningScene()->getChildByName("gameScene"));
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->myPlanes.empty());
    for (const chess* const plane : board->myPlanes) {
        auto* const role = dynamic_cast<engine::Sprite*>(plane->getChildByName("role"));
        ASSERT_NE(role, nullptr);
        // The file name joins the lent skin with the plane's bout: a bout of 2 gives p3_2.png.
        EXPECT_EQ(role->getTextureName(),
                  "skyRove/resources/skin/p3_" + std::to_string(plane->bout) + ".png");
    }

    // What the results panel does with a lent skin.
    luckyLayer* const buy = luckyLayer::handBackLentSkin();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getParent(), director()->getRunningScene());
    // Mode 1 is the offer to buy, as against mode 0 for the trial; its button opens the store on
    // tab 1.
    EXPECT_EQ(buy->getMode(), 1);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
    advance(selecttest::kSlideIn);
    tapIn(buy->rootNode, "toStore");
    ASSERT_NE(storeLayer::existing(), nullptr);
    EXPECT_EQ(storeLayer::existing()->getParent(), director()->getRunningScene());
    EXPECT_EQ(storeLayer::existing()->getCurrentTab(), 1);
}

// The back tap comes after the post but inside the one-second wait, so the pending start must end
// with the panel.
TEST_F(SelectTest, APanelRemovedWithinTheSecondStartsNothing) {
    openLobby();
    selectModeNode* const panel = openPanel("jindian");
    ASSERT_NE(panel, nullptr);
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
    tapIn(panel->rootNode, "back");
    advance(1.5);
    EXPECT_EQ(runningScreen(), "HallScene");
    // connectClient was not called here, so a stray send is looked for in the log and not among
    // the server's frames.
    EXPECT_EQ(logCount("sendMsg fail"), 0);
    // Its observer went with it.
    engine::NotificationCenter::getInstance()->postNotification("enterGame");
    advance(1.5);
    EXPECT_EQ(runningScreen(), "HallScene");
}

// The rules window receives the panel's choices as codes: hard_1 gives "bb" and two players "ff".
// Its start then joins them into "bbff", just as the panel's own start would.
TEST_F(SelectTest, RuleOpensTheFullRulesWindowWithTheSetUpsCodes) {
    openLobby();
    selectModeNode* const panel = openPanel("jindian");
    ASSERT_NE(panel, nullptr);
    tapChild(panel->normalNode, "hard_1");
    tapChild(panel->normalNode, "2");
    tapIn(panel->rootNode, "rule");
    // The window is added to the running scene, not to the panel, and is its newest child.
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

/*
 * Puts a full board scene on the stage and checks what a player sees and hears: nodes, banners,
 * toasts, effects, the turn timer, the power-up panel and the skin bag. The tests call startBoard,
 * then click widgets or call board methods directly, and use advance to move the engine's time on.
 * Results are read back from node state, board members, the audio engine, the key-value store and
 * the queued socket messages. Inputs that shape the set-up, such as flyMode or a stored prop_dot,
 * have to be in place before startBoard. The fixture supplies a match against the computer with
 * two players, so a test states only what differs from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/chess.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/audio_engine.h"
#include "engine/key_value_store.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/trail.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "popups/bagCellNode.h"
#include "popups/bagLayer.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using engine::ui::Button;

// A null node gives false too, because dynamic_cast of a null pointer yields null. One EXPECT_TRUE
// therefore catches both a missing node and one of the wrong widget type.
template <typename T>
bool isA(engine::Node* node) {
    return dynamic_cast<T*>(node) != nullptr;
}

// Every node the board's concerns look up, under the parent they search from.
TEST_F(GameSceneTest, TheSceneFileHoldsEveryNodeTheBoardLooksUp) {
    // Stops the test at once when the scene has no gameScene child, since everything below reads
    // through board.
    ASSERT_NE(startBoard(), nullptr);
    engine::Node* const root = board->rootNode;
    const auto under = [](engine::Node* parent, const std::string& name) {
        return UIUtils::seekNodeByName(parent, name);
    };
    for (const char* name :
         {"diceBtn", "skinBtn", "dialog", "meme", "rule", "back", "propBtn", "closeProp1",
          "closeProp2", "prop_again", "prop_wudi", "prop_fly", "prop_roadblock", "dice"}) {
        EXPECT_TRUE(isA<Button>(under(root, name))) << name;
    }
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_TRUE(isA<Button>(under(root, "logBtn" + n))) << k;
        EXPECT_TRUE(isA<Button>(under(root, "headBtn" + n))) << k;
        EXPECT_TRUE(isA<engine::Sprite>(under(board->logNode, "log_" + n))) << k;
        engine::Node* const seatHead = head(k);
        // An ASSERT rather than an EXPECT, because the next four checks call getChildByName on the
        // head and a null pointer there would crash the run instead of failing it.
        ASSERT_NE(seatHead, nullptr) << k;
        EXPECT_TRUE(isA<engine::ui::Text>(seatHead->getChildByName("name"))) << k;
        EXPECT_TRUE(isA<engine::ui::Text>(seatHead->getChildByName("rank"))) << k;
        EXPECT_TRUE(isA<engine::Sprite>(seatHead->getChildByName("t"))) << k;
        EXPECT_NE(seatHead->getChildByName("bout_tip"), nullptr) << k;
    }
    // The faces are children of the dice named "0" to "5", so a node name is a zero-based index
    // and not the number rolled.
    for (int face = 0; face < 6; ++face) {
        EXPECT_NE(board->dice->getChildByName(std::to_string(face)), nullptr) << face;
    }
    // Five slots, "0" to "4", must be direct children of interactNode. The goods number is
    // searched for by name below the slot, while "buy" has to sit directly under it.
    for (int item = 0; item < 5; ++item) {
        engine::Node* const slot = board->interactNode->getChildByName(std::to_string(item));
        ASSERT_NE(slot, nullptr) << item;
        EXPECT_TRUE(isA<engine::ui::Text>(under(under(slot, "goods"), "number"))) << item;
        EXPECT_TRUE(isA<Button>(slot->getChildByName("buy"))) << item;
    }
    EXPECT_TRUE(isA<Button>(under(board->interactNode, "close")));
    // Each power-up button carries a "quan" node with both a count label and an "ad" node. The
    // label must be a TextAtlas, while for "ad" being there is enough.
    for (const char* prop : {"prop_again", "prop_wudi", "prop_fly", "prop_roadblock"}) {
        engine::Node* const quan = under(under(board->propbg, prop), "quan");
        EXPECT_TRUE(isA<engine::ui::TextAtlas>(under(quan, "label"))) << prop;
        EXPECT_NE(under(quan, "ad"), nullptr) << prop;
    }
    engine::Node* const gift = under(root, "sendPropNode");
    EXPECT_TRUE(isA<engine::Sprite>(under(gift, "icon")));
    EXPECT_TRUE(isA<Button>(under(gift, "sure")));
    EXPECT_TRUE(isA<Button>(under(gift, "esc")));
    EXPECT_TRUE(isA<Button>(under(board->escNode, "sure")));
    EXPECT_TRUE(isA<Button>(under(board->escNode, "esc")));
    EXPECT_TRUE(isA<Button>(under(board->winTipNode, "sure")));
    EXPECT_TRUE(isA<engine::ui::Layout>(under(board->emotionNode, "content")));
    for (const char* pack : {"b1", "b2", "b3"}) {
        EXPECT_TRUE(isA<Button>(under(board->emotionNode, pack))) << pack;
    }
    EXPECT_TRUE(isA<engine::Sprite>(under(board->emontionLog, "b")));
    EXPECT_TRUE(isA<engine::Sprite>(under(board->plzTipNode, "left")));
    EXPECT_TRUE(isA<engine::Sprite>(under(board->plzTipNode, "right")));

    // The members initUI fills.
    const std::vector<std::pair<const char*, const void*>> members = {
        {"qipan", board->qipan},
        {"chessNode", board->chessNode},
        {"loadingNode", board->timerNode},
        {"LoadingBar", board->timerBar},
        {"timeLabel", board->timeLabel},
        {"diceUnTouch1", board->diceUnTouch1},
        {"newPlayer", board->newPlayer},
        {"DialogNode", board->DialogNode},
        {"emontionLog", board->emontionLog},
        {"s1", board->s1},
        {"s2", board->s2},
        {"propDot", board->propDot},
        {"headNode", board->headNode},
        {"waitingNode", board->waitingNode},
    };
    // The pointers are stored as const void* so that members of different node types fit into one
    // table. The string only labels a failure and is not used for a lookup.
    for (const auto& [name, member] : members) {
        EXPECT_NE(member, nullptr) << name;
    }
    // "chessNode" spans the design space from the bottom left corner of the visible area.
    const engine::Vec2 corner = board->chessNode->convertToWorldSpace(engine::Vec2(0, 0));
    // The node's own origin is converted to world coordinates and may be off by half a unit, which
    // leaves room for rounding in the transform.
    EXPECT_NEAR(corner.x, 0, 0.5);
    EXPECT_NEAR(corner.y, 0, 0.5);
}

TEST_F(GameSceneTest, WhatTheBoardOnlyShowsStartsHidden) {
    ASSERT_NE(startBoard(), nullptr);
    for (const char* name :
         {"newPlayer", "propbg", "sendPropNode", "escNode", "winTipNode", "plzTipNode",
          "DialogNode", "emotionNode", "interactNode", "logNode", "emontionLog", "s2"}) {
        // The node has to exist before isVisible is called on it, and the name in the message
        // tells which entry of the list is gone.
        ASSERT_NE(node(name), nullptr) << name;
        EXPECT_FALSE(node(name)->isVisible()) << name;
    }
}

TEST_F(GameSceneTest, TheBoardPictureAndTheTrailFollowTheRuleSet) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "skyRove/game/qipan.png"},
        {1, "skyRove/game/qipan2.png"},
        {2, "skyRove/game/qipan1.png"},
    };
    // The mode is set before the board is made, and every pass replaces the previous scene. The
    // picture numbers do not follow the mode numbers: mode 1 uses qipan2.png and mode 2 uses
    // qipan1.png.
    for (const auto& [mode, picture] : cases) {
        flyMode = mode;
        ASSERT_NE(startBoard(), nullptr);
        EXPECT_EQ(board->qipan->getTextureName(), picture) << mode;
    }
    // After the loop board is the one made for mode 2, so the trail is checked on that board
    // alone. It is looked up by name and then compared with streakNode, which must point at the
    // same object.
    auto* const trail = dynamic_cast<engine::Trail*>(board->chessNode->getChildByName("m_streak"));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(board->streakNode, trail);
    EXPECT_FALSE(trail->isVisible());
    EXPECT_EQ(trail->getLocalZOrder(), 1);
    EXPECT_EQ(trail->getPosition(), engine::Vec2(36, 0));
    EXPECT_EQ(trail->getPicture(), "skyRove/game/streak.png");
    EXPECT_FLOAT_EQ(trail->getFadeTime(), 1);
    EXPECT_FLOAT_EQ(trail->getMinSegment(), 10);
    EXPECT_FLOAT_EQ(trail->getStroke(), 20);
}

TEST_F(GameSceneTest, EffectsAreSilentAfterGameOverAndMoveOneCutsTheOthers) {
    ASSERT_NE(startBoard(), nullptr);
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    // playEffect takes a short name and completes it: "music/dice" becomes
    // "skyRove/music/dice.mp3", as checked below. No time passes between the two calls, so both
    // effects still count as playing.
    board->playEffect("music/dice");
    board->playEffect("music/fly");
    ASSERT_EQ(audio->getPlayingEffects().size(), 2u);
    const engine::AudioEngine::Effect& first = audio->getEffects().front();
    EXPECT_EQ(first.path, "skyRove/music/dice.mp3");
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(first.pitch, 1);
    EXPECT_FLOAT_EQ(first.pan, 0);
    EXPECT_FLOAT_EQ(first.gain, 1);

    // Both running effects are cut and moveOne itself starts, which leaves one playing. The
    // moveJump that follows joins it, making two.
    board->playEffect("music/moveOne");
    ASSERT_EQ(audio->getPlayingEffects().size(), 1u);
    EXPECT_EQ(audio->getPlayingEffects().front().path, "skyRove/music/moveOne.mp3");
    board->playEffect("music/moveJump");
    EXPECT_EQ(audio->getPlayingEffects().size(), 2u) << "only moveOne cuts the others";

    // With the flag set, moveOne must neither start nor cut. The number of effects stays as it
    // was, and the two that were already playing carry on.
    board->gameOverFlag = 1;
    const size_t played = audio->getEffects().size();
    board->playEffect("music/moveOne");
    board->playEffect("music/forYou");
    EXPECT_EQ(audio->getEffects().size(), played);
    EXPECT_EQ(audio->getPlayingEffects().size(), 2u);
}

TEST_F(GameSceneTest, TheYourTurnBannerDoesNotRestartWhileItRuns) {
    ASSERT_NE(startBoard(), nullptr);
    engine::Node* const left = board->plzTipNode->getChildByName("left");
    engine::Node* const right = board->plzTipNode->getChildByName("right");
    const engine::Vec2 leftHome = left->getPosition();
    const engine::Vec2 rightHome = right->getPosition();
    // Counts how often the banner's sound was started. A restarted banner would play it again, so
    // the count reveals a restart that the visible state alone might hide.
    const auto bannerSounds = [] {
        int n = 0;
        for (const auto& effect : engine::AudioEngine::getInstance()->getEffects()) {
            n += effect.path == "skyRove/music/forYou.mp3" ? 1 : 0;
        }
        return n;
    };

    board->showPlzAction(0);
    EXPECT_TRUE(board->plzTipNode->isVisible());
    EXPECT_EQ(board->bannerShowing, 1);
    // Half a second in, the pictures are fully opaque and displaced outwards, the left one to the
    // left of its home and the right one to the right.
    advance(0.5);
    EXPECT_EQ(left->getOpacity(), 255);
    EXPECT_LT(left->getPositionX(), leftHome.x);
    EXPECT_GT(right->getPositionX(), rightHome.x);
    // This call comes at 0.5 s and the next at 1.5 s, both while bannerShowing is 1. They must be
    // ignored, so the sound count stays at 1.
    board->showPlzAction(0);
    advance(1.0);
    board->showPlzAction(0);
    EXPECT_EQ(bannerSounds(), 1);

    // 0.5 + 1.0 + 0.8 = 2.3 s after the first call the banner must be over: hidden, the flag
    // cleared, the left picture transparent and both pictures back home within 0.05.
    advance(0.8);
    EXPECT_FALSE(board->plzTipNode->isVisible());
    EXPECT_EQ(board->bannerShowing, 0);
    EXPECT_NEAR(left->getPositionX(), leftHome.x, 0.05);
    EXPECT_NEAR(right->getPositionX(), rightHome.x, 0.05);
    EXPECT_EQ(left->getOpacity(), 0);

    // The flag is 0 again, so this call is accepted and the sound count rises to 2.
    board->showPlzAction(0);
    EXPECT_EQ(bannerSounds(), 2);
    EXPECT_TRUE(board->plzTipNode->isVisible());
}

TEST_F(GameSceneTest, ToastsFollowTheTurnOrTheEndOfTheMatch) {
    // One row sets the turn state and names the toast method to call. The board's own seat is
    // fixed at 2 in the loop, and otherBout is -1 in the rows without an online opponent.
    struct Case {
        bool allToast;
        int nowBout, otherBout, gameOver;
        bool shown;
    };
    const Case cases[] = {
        // showToast: only on this player's turn (seat 2) or the online opponent's (seat 0).
        {false, 2, -1, 0, true},
        {false, 2, -1, 1, true},
        {false, 1, -1, 0, false},
        {false, 0, 0, 0, true},
        {false, 0, -1, 0, false},
        // showAllToast: on every turn until the match is over.
        {true, 1, -1, 0, true},
        {true, 2, -1, 1, false},
    };
    // A new board for each row keeps a toast from an earlier row out of the lookup. The toast is
    // searched for on the running scene, because it is a child of the scene and not of the board.
    for (const Case& c : cases) {
        ASSERT_NE(startBoard(), nullptr);
        board->myBout = 2;
        board->nowBout = c.nowBout;
        board->otherBout = c.otherBout;
        board->gameOverFlag = c.gameOver;
        if (c.allToast) {
            board->showAllToast("text");
        } else {
            board->showToast("text");
        }
        engine::Node* const toast = director()->getRunningScene()->getChildByName("toastNode");
        EXPECT_EQ(toast != nullptr, c.shown)
            << c.allToast << " turn " << c.nowBout << " over " << c.gameOver;
        if (toast != nullptr) {
            // 1.4 s is still inside the 1.5 s for which the toast stands. 1.4 + 0.7 = 2.1 s is
            // past both that and the fade, so the opacity must have reached 0.
            advance(1.4);
            EXPECT_GT(toast->getOpacity(), 0);
            advance(0.7);
            EXPECT_EQ(toast->getOpacity(), 0) << "gone 1.5 s and a fade later";
        }
    }
}

TEST_F(GameSceneTest, ThePropDotCounterOutlivesTheMatch) {
    ASSERT_NE(startBoard(), nullptr);
    auto* const propBtn = dynamic_cast<Button*>(node("propBtn"));
    // Every tap opens the panel and is followed by a close, so the next tap finds the button
    // uncovered. The dot stays visible through all four taps although the count is already 4 after
    // the last one.
    for (int tap = 1; tap <= 4; ++tap) {
        ASSERT_TRUE(engine_test::clickWidget(propBtn)) << tap;
        EXPECT_TRUE(board->propbg->isVisible());
        ASSERT_TRUE(engine_test::clickWidget(dynamic_cast<Button*>(node("closeProp1"))));
        EXPECT_FALSE(board->propbg->isVisible());
        EXPECT_TRUE(board->propDot->isVisible()) << tap;
    }
    EXPECT_EQ(getDataFromLocal("prop_dot"), 4);

    // The new board must still find the count of 4 after the reset. A lost count would show the
    // dot again, as it did on the first board, which began with no count stored.
    engine::KeyValueStore::resetForTests();
    ASSERT_NE(startBoard(), nullptr);
    EXPECT_FALSE(board->propDot->isVisible()) << "hidden at set-up after four taps";
}

TEST_F(GameSceneTest, TheFifthTapHidesThePropDot) {
    // Starting from 3 reaches the limit in two taps. At set-up 3 still shows the dot, the first
    // tap stores 4 and leaves it visible, and the second stores 5 and hides it. Set-up thus hides
    // the dot from 4 on, while a running board hides it at 5.
    setDataToLocal("prop_dot", 3);
    ASSERT_NE(startBoard(), nullptr);
    EXPECT_TRUE(board->propDot->isVisible());
    auto* const propBtn = dynamic_cast<Button*>(node("propBtn"));
    ASSERT_TRUE(engine_test::clickWidget(propBtn));
    EXPECT_TRUE(board->propDot->isVisible());
    // Closes with the second close button, as the test above uses the first, so both are covered.
    ASSERT_TRUE(engine_test::clickWidget(dynamic_cast<Button*>(node("closeProp2"))));
    ASSERT_TRUE(engine_test::clickWidget(propBtn));
    EXPECT_FALSE(board->propDot->isVisible());
    EXPECT_EQ(getDataFromLocal("prop_dot"), 5);
}

TEST_F(GameSceneTest, TheBackButtonAsksAndEscKeepsPlaying) {
    ASSERT_NE(startBoard(), nullptr);
    ASSERT_TRUE(engine_test::clickWidget(dynamic_cast<Button*>(node("back"))));
    EXPECT_TRUE(board->escNode->isVisible());
    auto* const esc = dynamic_cast<Button*>(UIUtils::seekNodeByName(board->escNode, "esc"));
    ASSERT_TRUE(engine_test::clickWidget(esc));
    EXPECT_FALSE(board->escNode->isVisible());
    // Declining the question must not end the match, so the flag is still 0.
    EXPECT_EQ(board->gameOverFlag, 0);
}

TEST_F(GameSceneTest, TheSkinButtonOpensTheBagsSkinsAndAnEquipIsAnnounced) {
    // Two "p" entries and one "s" entry are owned. The skins tab must list just the two "p" cells,
    // with p3 second.
    propMap["p0"] = PropInfo{0, 0, "p0", 1, 2};
    propMap["p3"] = PropInfo{0, 0, "p3", 1, 2};
    propMap["s0"] = PropInfo{0, 0, "s0", 2, 1};
    int changes = 0;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&changes](void*) { ++changes; }, "changeSkin");
    ASSERT_NE(startBoard(), nullptr);
    // Gives the board time to get the match going, and inGameScene confirms that it has before the
    // skin button is clicked.
    advance(1.5);
    ASSERT_TRUE(inGameScene);
    auto* const skinBtn = dynamic_cast<Button*>(node("skinBtn"));
    ASSERT_TRUE(engine_test::clickWidget(skinBtn));
    bagLayer* const bag = bagLayer::existing();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getParent(), board);
    // Opened from the board, the bag is in mode 1 and already on tab 1, and the cells of tab 0 are
    // not built.
    EXPECT_EQ(bag->getMode(), 1);
    EXPECT_EQ(bag->getCurrentTab(), 1);
    EXPECT_TRUE(bag->cellsOf(0).empty());
    advance(0.6);

    bagCellNode* const p3 = bag->cellsOf(1).at(1);
    ASSERT_NE(p3, nullptr);
    ASSERT_EQ(p3->cellId, "p3");
    // Equipping takes two clicks: the first picks the cell and the second, on "useBtn", applies
    // it. The id "p3" then gives selectSkin 3, and exactly one "changeSkin" notification goes out.
    ASSERT_TRUE(
        engine_test::clickWidget(dynamic_cast<Button*>(UIUtils::seekNodeByName(p3, "Button_1"))));
    ASSERT_TRUE(
        engine_test::clickWidget(dynamic_cast<Button*>(UIUtils::seekNodeByName(bag, "useBtn"))));
    EXPECT_EQ(selectSkin, 3);
    EXPECT_EQ(changes, 1);
    // The board re-skins this player's planes and tells the other side (the server drops it
    // against the computer).
    for (chess* const plane : board->myPlanes) {
        auto* const role = dynamic_cast<engine::Sprite*>(plane->getChildByName("role"));
        ASSERT_NE(role, nullptr);
        // rfind with position 0 can match only at the start, so this is a prefix test. The part of
        // the file name after "p3_" is left open.
        EXPECT_EQ(role->getTextureName().rfind("skyRove/resources/skin/p3_", 0), 0u)
            << role->getTextureName();
    }
    bool skinSent = false;
    // The whole queue is searched, since other messages may be waiting before or after the skin
    // message.
    for (const std::string& text : TestWebSocket::getInstance()->pendingMessages) {
        skinSent = skinSent || text.find("\"action\":\"otherSkin\"") != std::string::npos;
    }
    EXPECT_TRUE(skinSent);
    // The bag swallows the board's taps: the skin button beneath it opens nothing more.
    engine_test::clickWidget(skinBtn);
    // The same pointer and still two cells show that neither a second bag was opened nor the tab
    // filled twice.
    EXPECT_EQ(bagLayer::existing(), bag);
    EXPECT_EQ(bag->cellsOf(1).size(), 2u);
    // The observer's lambda refers to the local variable changes, so it is taken out before that
    // variable goes out of scope.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(GameSceneTest, TheTurnTimerRestartsAtThirtySecondsWithAPulse) {
    ASSERT_NE(startBoard(), nullptr);
    // Worn-down values are set first, so that a restart can be told from a timer that was full all
    // along.
    board->timerBar->setPercent(20);
    board->timeLabel->setString("6");
    board->timeLeft = 6;
    board->refreshOffLine();
    EXPECT_FLOAT_EQ(board->timeLeft, 30);
    EXPECT_EQ(board->timeLabel->getString(), "30");
    EXPECT_EQ(board->timerRunning, 1);
    EXPECT_FLOAT_EQ(board->timerBar->getPercent(), 20) << "refreshOffLine leaves the bar";

    // Cleared by hand to show that updateNewLoading sets the flag itself. Unlike refreshOffLine,
    // it also fills the bar.
    board->timerRunning = 0;
    board->updateNewLoading();
    EXPECT_EQ(board->timerRunning, 1);
    EXPECT_FLOAT_EQ(board->timerBar->getPercent(), 100);
    // The pulse first shrinks the node below full size. By 0.45 s it must be back at exactly 1
    // with no action left running, so that repeated restarts cannot change its size bit by bit.
    advance(0.15);
    EXPECT_LT(board->timerNode->getScale(), 1.0f);
    advance(0.3);
    EXPECT_FLOAT_EQ(board->timerNode->getScale(), 1.0f);
    EXPECT_EQ(board->timerNode->getNumberOfRunningActions(), 0u);
}

}  // namespace

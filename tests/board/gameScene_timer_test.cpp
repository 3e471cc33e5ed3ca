/*
 * Checks the 30 s turn timer: its display, what a silent turn costs this player or an online
 * opponent, and what resets the count. A first time-out only passes the turn, while a second in a
 * row ends that player's match. Tests run the clock just past 30 s and then read nowBout, the
 * time-out counters and boutState.
 */
#include <gtest/gtest.h>

#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/sprite.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_atlas.h"
#include "tests/board/turn_fixture.h"

namespace {

// Other sprites can hang on the head too, so the badge is told apart by its texture name.
bool hasOfflineBadge(engine::Node* head) {
    for (engine::Node* const child : head->getChildren()) {
        auto* const sprite = dynamic_cast<engine::Sprite*>(child);
        if (sprite != nullptr && sprite->getTextureName() == "skyRove/game/offline.png") {
            return true;
        }
    }
    return false;
}

TEST_F(TurnTest, TheTimerShowsWholeSecondsLeft) {
    startMatch(0);
    advance(10.5);
    // After 10.5 s of 30 there are 19.5 left: the label cuts this to 19, while the bar keeps the
    // fraction and stands at 65 percent.
    EXPECT_EQ(board->timeLabel->getString(), "19");
    EXPECT_NEAR(board->timerBar->getPercent(), 19.5 * 100 / 30, 0.5);
}

TEST_F(TurnTest, AFirstTimeOutWarnsAndASecondInARowForfeits) {
    startMatch(0);
    // The two advances straddle the limit, 29.7 s and then 30.2 s, so the time-out can be neither
    // early nor late.
    advance(29.7);
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->myTimeoutCount, 0);
    advance(0.5);
    EXPECT_EQ(board->myTimeoutCount, 1);
    EXPECT_EQ(toast(), " 下一回合不操作将会判负 ");
    EXPECT_EQ(board->nowBout, 2);
    // The computer seat plays and hands the turn back.
    for (int i = 0; i < 60 * 60 && board->nowBout != 0; ++i) {
        frame();
    }
    // The loop above stops after 3600 frames at the latest, so a turn that is not handed back
    // fails here instead of hanging the test.
    ASSERT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->gameOverFlag, 0);
    advance(30.1);
    EXPECT_TRUE(logContains("连续两次不操作 认输"));
    EXPECT_EQ(board->gameOverFlag, 1);
}

TEST_F(TurnTest, ChoosingAPlaneRestartsTheTimeOutCount) {
    startMatch(0);
    board->myTimeoutCount = 1;
    // Two planes out on different squares leave a real choice, so the roll waits for the player
    // instead of moving by itself.
    put(plane(0, 0), 3);
    put(plane(0, 1), 7);
    board->diceValue = 1;
    board->diceFinish();
    board->touchPlaneChosen(plane(0, 1));
    EXPECT_EQ(board->myTimeoutCount, 0);
}

class OnlineTimerTest : public TurnTest {
protected:
    // A two-seat online board: this client is the host on seat 0, the opponent on seat 2.
    void startOnline(int first) {
        computer = 0;
        fristValue = first;
        startOnlineBoard();
    }
};

// The host counts the opponent's silent turns. After the first, boutState[2] is still 0 and play
// goes on; after the second it is -1, and with no opponent left the game is over.
TEST_F(OnlineTimerTest, AnOpponentSilentForTwoTurnsIsGoneAndThisPlayerWins) {
    startOnline(0);
    ASSERT_EQ(board->myBout, 0);
    ASSERT_EQ(board->otherBout, 2);
    board->onBtnOverCout();
    ASSERT_EQ(board->nowBout, 2);
    advance(30.1);
    EXPECT_EQ(board->otherTimeoutCount, 1);
    EXPECT_EQ(board->nowBout, 0);
    EXPECT_EQ(board->boutState[2], 0);
    board->onBtnOverCout();
    advance(30.1);
    EXPECT_EQ(board->otherTimeoutCount, 2);
    EXPECT_TRUE(hasOfflineBadge(head(2)));
    EXPECT_EQ(board->boutState[2], -1);
    EXPECT_EQ(board->gameOverFlag, 1);
}

TEST_F(OnlineTimerTest, TheGuestTakesOverWhenTheHostIsGone) {
    // fristValue 1 makes this client the guest on seat 2, with seat 0 to move first.
    startOnline(1);
    ASSERT_EQ(board->myBout, 2);
    ASSERT_EQ(board->nowBout, 0);  // the host's turn
    advance(30.1);
    EXPECT_EQ(board->nowBout, 2);
    // Passing on its own turn gives the host a second silent one. After that, localDrive 1 marks
    // that this client now runs the seats the host ran before.
    board->onBtnOverCout();
    advance(30.1);
    EXPECT_EQ(board->localDrive, 1);
    EXPECT_EQ(board->boutState[0], -1);
}

}  // namespace

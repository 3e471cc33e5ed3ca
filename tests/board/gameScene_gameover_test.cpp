/*
 * Ends matches in different ways: by direct calls, by the leave confirmation and by a peer's
 * "gameOver" notification. An ending sets gameOverFlag and stores the record at once, but hands
 * matchResult over only after a delay, so the tests check the flag first, then run the clock, then
 * read the result. The shared state is boutState, where a seat holds 0 while it plays, 1 when it
 * is home and -1 when it has left or is lost. It has to be set before the ending is called,
 * because the place is worked out from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/GameInfor.h"
#include "common/local_data.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "popups/overNode.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

class GameOverTest : public GameSceneTest {
protected:
    // The board with its seats and planes (1 s after the start).
    gameScene* startMatch() {
        // A test that wants four seats sets flyPeople before calling this; the tests that leave it
        // alone get two players.
        startBoard();
        advance(1.05);
        return board;
    }

    // In these tests overType 1 reports a seat home, 0 a seat that left and 2 a lost one. The
    // message is a local whose address is posted, so an observer has to read it during the call
    // and must not keep the pointer.
    void postGameOver(int overType, int seat) {
        GameInfor message;
        message.over_type = overType;
        message.bout_num = seat;
        engine::NotificationCenter::getInstance()->postNotification("gameOver", &message);
    }

    // Runs until just before and just after the hand-over delay.
    void expectHandOverAfter(double seconds) {
        // For a delay of 2.5 s this looks at 2.45 s and again at 2.55 s. The count starts from the
        // current time, so a test must not advance the clock between the ending and this call.
        advance(seconds - 0.05);
        EXPECT_FALSE(board->resultHandedOver);
        advance(0.1);
        EXPECT_TRUE(board->resultHandedOver);
    }

    void expectResult(int isWin, int players, int place) {
        EXPECT_EQ(board->matchResult.isWin, isWin);
        EXPECT_EQ(board->matchResult.playerCount, players);
        EXPECT_EQ(board->matchResult.place, place);
    }
};

TEST_F(GameOverTest, TwoPlayersLastPlaneHomeWinsAndHandsOverAfterTheDelay) {
    startMatch();
    board->captureCount = 3;
    board->capturedCount = 1;
    board->boutState[board->myBout] = 1;
    board->showGameOver(false, 2.5f);
    EXPECT_EQ(board->gameOverFlag, 1);
    EXPECT_EQ(board->localDrive, 1);
    EXPECT_TRUE(logContains("结算界面"));
    // The record is kept at once, the result panel's turn comes after the delay.
    EXPECT_EQ(getDataFromLocal("record_rank0"), 1);
    // The two counts land under other names: win_mode0 takes captureCount, 3, and lose_mode0 takes
    // capturedCount, 1.
    EXPECT_EQ(getDataFromLocal("win_mode0"), 3);
    EXPECT_EQ(getDataFromLocal("lose_mode0"), 1);
    EXPECT_EQ(getDataFromLocal("record_mode0"), 1);
    EXPECT_TRUE(engine::NotificationCenter::getInstance()->hasObserver(board, "gameOver"));
    expectHandOverAfter(2.5);
    expectResult(1, 2, 1);
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(board, "gameOver"));
    // The results panel is on the board layer, showing this result.
    overNode* panel = nullptr;
    // The loop runs on after a find, so that a second panel would be noticed as well.
    for (engine::Node* const child : board->getChildren()) {
        if (auto* const found = dynamic_cast<overNode*>(child)) {
            EXPECT_EQ(panel, nullptr) << "two panels";
            panel = found;
        }
    }
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->isWin, 1);
    EXPECT_TRUE(panel->win->isVisible());
    EXPECT_FALSE(panel->lose->isVisible());
}

TEST_F(GameOverTest, TwoPlayersTheOtherSeatHomeFirstLoses) {
    startMatch();
    // Two players sit on seats 0 and 2, so 2 - myBout is the opponent: 2 for seat 0 and 0 for seat
    // 2.
    board->boutState[2 - board->myBout] = 1;
    board->showGameOver(false, 2.5f);
    expectHandOverAfter(2.5);
    expectResult(0, 2, 2);
}

TEST_F(GameOverTest, FourPlayersPlaceIsTheSeatsHome) {
    flyPeople = 4;
    startMatch();
    const int me = board->myBout;
    board->boutState[me] = 1;
    board->boutState[(me + 1) % 4] = 1;
    // A seat that left does not count as home. Two seats hold 1, so this player's place is 2,
    // which is still a win with four players.
    board->boutState[(me + 2) % 4] = -1;
    board->showGameOver(false, 2.5f);
    EXPECT_TRUE(logContains("rank = 2"));
    expectHandOverAfter(2.5);
    expectResult(1, 4, 2);
}

TEST_F(GameOverTest, LeavingThroughTheConfirmationForfeitsInHalfASecond) {
    flyPeople = 4;
    startMatch();
    board->showEscNode();
    // The search starts at escNode because winTipNode has a "sure" button too.
    auto* sure =
        dynamic_cast<engine::ui::Button*>(UIUtils::seekNodeByName(node("escNode"), "sure"));
    ASSERT_NE(sure, nullptr);
    EXPECT_TRUE(engine_test::clickWidget(sure));
    EXPECT_FALSE(node("escNode")->isVisible());
    EXPECT_EQ(board->gameOverFlag, 1);
    expectHandOverAfter(0.5);
    // Leaving gives the last place, 4 of 4, although no other seat is home yet.
    expectResult(0, 4, 4);
    EXPECT_EQ(getDataFromLocal("record_rank0"), 4);
}

TEST_F(GameOverTest, OnlyTheFirstEndingCounts) {
    startMatch();
    board->showFail();
    // Were the second ending worked out, this would turn the loss into a win and the 0.5 s would
    // shorten the wait. The result must stay the loss from showFail, handed over after its own 2.5
    // s.
    board->boutState[board->myBout] = 1;
    board->showGameOver(false, 0.5f);
    board->showWin(false);
    expectHandOverAfter(2.5);
    expectResult(0, 2, 2);
    EXPECT_EQ(getDataFromLocal("record_rank0"), 2);
    // An empty second slot shows that the later endings stored no record of their own.
    EXPECT_EQ(getDataFromLocal("record_rank1"), 0);
}

TEST_F(GameOverTest, APeerSeatOutsideTheBoardIsIgnored) {
    flyPeople = 4;
    startMatch();
    // The seat indexes the four entries of boutState: 4 is the first value past its end and -1 the
    // last one before its start.
    for (const int seat : {4, -1, 1000000}) {
        postGameOver(1, seat);
    }
    EXPECT_TRUE(logContains("gameOver: seat 4 is no seat of the board, ignored"));
    EXPECT_TRUE(logContains("gameOver: seat -1 is no seat of the board, ignored"));
    EXPECT_EQ(board->boutState, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(board->gameOverFlag, 0);
    EXPECT_EQ(board->localDrive, 0);
}

TEST_F(GameOverTest, APeerHomeInTwoPlayersIsThisPlayersLoss) {
    startMatch();
    const int other = 2 - board->myBout;
    postGameOver(1, other);
    EXPECT_EQ(board->boutState[other], 1);
    EXPECT_EQ(board->gameOverFlag, 1);
    // The rank badge is the child added last to the head. It shows rank 1 because the other seat
    // is the first one home.
    auto* const badge = dynamic_cast<engine::Sprite*>(head(other)->getChildren().back());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTextureName(), "skyRove/resources/rank_1.png");
    expectHandOverAfter(2.5);
    expectResult(0, 2, 2);
    // After the ending, peer messages change nothing.
    postGameOver(2, board->myBout);
    EXPECT_EQ(board->boutState[board->myBout], 0);
}

TEST_F(GameOverTest, APeerLeavingTwoPlayersWaitsForSure) {
    startMatch();
    const int other = 2 - board->myBout;
    postGameOver(0, other);
    EXPECT_EQ(board->boutState[other], -1);
    EXPECT_EQ(board->gameOverFlag, 0);
    ASSERT_TRUE(node("winTipNode")->isVisible());
    // Five seconds are twice the usual delay, so no hand-over was started by the message itself.
    // The 2.5 s count from the tap on "sure".
    advance(5);
    EXPECT_FALSE(board->resultHandedOver);
    auto* sure =
        dynamic_cast<engine::ui::Button*>(UIUtils::seekNodeByName(node("winTipNode"), "sure"));
    ASSERT_NE(sure, nullptr);
    EXPECT_TRUE(engine_test::clickWidget(sure));
    EXPECT_EQ(board->gameOverFlag, 1);
    expectHandOverAfter(2.5);
    expectResult(1, 2, 1);
}

TEST_F(GameOverTest, APeerLostInFourPlayersLetsThisClientDrive) {
    flyPeople = 4;
    startMatch();
    const int seat = (board->myBout + 1) % 4;
    postGameOver(2, seat);
    EXPECT_EQ(board->boutState[seat], -1);
    // With four players a lost seat does not end the match; this client takes over driving it
    // instead.
    EXPECT_EQ(board->localDrive, 1);
    EXPECT_EQ(board->gameOverFlag, 0);
}

TEST_F(GameOverTest, TheKeptRecordsAreLoadedAtTheStart) {
    // Fills the five slots with the places 1 to 5. The board loads the last four, 2 to 5, which
    // leaves room for the new match: afterwards slot 0 holds the old 2 and slot 4 the new win, 1.
    // Mode 2 in the old records tells them from the new one, which stores 1.
    for (int n = 0; n < 5; ++n) {
        setDataToLocal("record_rank" + std::to_string(n), n + 1);
        setDataToLocal("record_mode" + std::to_string(n), 2);
    }
    startBoard();
    EXPECT_EQ(getDataFromLocal("record_num"), 5);
    EXPECT_EQ(board->recordPlaces, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(board->recordModes, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(board->captureCount, 0);
    advance(1.05);
    board->boutState[board->myBout] = 1;
    board->showGameOver(false, 2.5f);
    EXPECT_EQ(getDataFromLocal("record_rank0"), 2);
    EXPECT_EQ(getDataFromLocal("record_rank4"), 1);
    EXPECT_EQ(getDataFromLocal("record_mode4"), 1);
}

}  // namespace

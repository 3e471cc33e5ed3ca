// The screen paired by the devserver with a scripted peer: a plain WebSocket client in the test
// speaking the match protocol (the game's own state is one per process).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lobby/match_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using match_test::MatchPeer;
using matchtest::Card;
using matchtest::kRealLimit;
using matchtest::MatchTest;

// The first field decides whose names fill seats 2 and 3, the second how many cards the screen
// shows.
struct Role {
    int fristValue;  // 0: this client asked first
    int players;
};

class MatchOnlineTest : public MatchTest, public ::testing::WithParamInterface<Role> {};

TEST_P(MatchOnlineTest, PairedWithThePeerShowsItsCardsAndStartsTheBoardThreeSecondsLater) {
    const Role role = GetParam();
    TestWebSocket* const ws = connectClient();
    flyPeople = role.players;
    // Starts at the opposite of the expected outcome, so the 0 checked later shows a real change.
    computer = 1;
    MatchPeer peer(port);
    if (role.fristValue == 1) {
        peer.send(peerRequest("200002"));
        // The two connections have no order between them, so the peer's request must be seen
        // waiting on the server before the screen sends its own; otherwise the roles could swap.
        ASSERT_TRUE(pumpUntil([&] { return serverLog.contains("200002 waits"); }, kRealLimit));
    }
    matchScene* const screen = openMatch();
    ASSERT_NE(screen, nullptr);
    // For role 0 these are read before the peer asks, because a pairing writes into the same
    // global slots.
    const std::string ownComputer2 = nickNameArray[2];
    const std::string ownComputer3 = nickNameArray[3];
    if (role.fristValue == 0) {
        // The "matching...." line shows that the server has answered this client's request, so the
        // peer's request comes second.
        ASSERT_TRUE(pumpUntil([&] { return logCount("matching....") == 1; }, kRealLimit));
        EXPECT_EQ(cardsIn(screen->waitNode).size(), static_cast<size_t>(role.players));
        peer.send(peerRequest("200002"));
    }
    ASSERT_TRUE(pumpUntil([&] { return screen->matchFinished; }, kRealLimit));

    EXPECT_EQ(logCount("match success...."), 1);
    EXPECT_EQ(computer, 0);
    EXPECT_EQ(fristValue, role.fristValue);
    EXPECT_NE(ws->tableId, 0);
    EXPECT_EQ(nickNameArray[1], "对手");
    EXPECT_EQ(avatarUrlArray[1], "http://127.0.0.1:9/p.png");
    EXPECT_EQ(starNumberArray[1], 23);
    // The first to ask brings the further players of the table.
    EXPECT_EQ(nickNameArray[2], role.fristValue == 0 ? ownComputer2 : "甲");
    EXPECT_EQ(nickNameArray[3], role.fristValue == 0 ? ownComputer3 : "乙");

    EXPECT_TRUE(screen->matchStartNode->isVisible());
    EXPECT_FALSE(screen->waitNode->isVisible());
    const std::vector<Card> cards = cardsIn(screen->matchStartNode);
    ASSERT_EQ(cards.size(), static_cast<size_t>(role.players));
    for (int slot = 0; slot < role.players; ++slot) {
        EXPECT_EQ(cards[slot].position, matchScene::seatPositions[slot]);
        EXPECT_EQ(cards[slot].name, nickNameArray[slot]);
        EXPECT_EQ(cards[slot].leftFrame, slot == 0 || slot == 3);
    }

    // The board is due 3 s after the pairing: 2.9 s falls short of it and 3.1 s is past it.
    advance(2.9);
    EXPECT_EQ(runningScreen(), "matchScene");
    advance(0.2);
    EXPECT_EQ(runningScreen(), "gameScene");
    // A G1 frame at the peer shows that the board plays online and not against the computer.
    ASSERT_TRUE(pumpUntil([&] { return !peer.framesWith(R"("G1")").empty(); }, kRealLimit));
    // The clock died with the screen: no fallback, no cancel.
    advance(5);
    EXPECT_EQ(logCount("match computer"), 0);
    EXPECT_EQ(receivedWithCode(106), 0);
}

// Both roles run with two and with four players; a case is named after its fields, so Role{0, 4}
// becomes first0_4players.
INSTANTIATE_TEST_SUITE_P(BothRoles, MatchOnlineTest,
                         ::testing::Values(Role{0, 4}, Role{1, 2}, Role{0, 2}, Role{1, 4}),
                         [](const ::testing::TestParamInfo<Role>& info) {
                             return "first" + std::to_string(info.param.fristValue) + "_" +
                                    std::to_string(info.param.players) + "players";
                         });

TEST_F(MatchTest, BackDuringTheOnlineShowCancelsAndNoBoardGreetsThePeer) {
    connectClient();
    flyPeople = 2;
    MatchPeer peer(port);
    peer.send(peerRequest("200002"));
    ASSERT_TRUE(pumpUntil([&] { return serverLog.contains("200002 waits"); }, kRealLimit));
    matchScene* const screen = openMatch();
    ASSERT_TRUE(pumpUntil([&] { return screen->matchFinished; }, kRealLimit));
    ASSERT_EQ(computer, 0);
    // Half of the 3 s show has passed, so the change to the board is still pending when the button
    // is clicked.
    advance(1.5);

    auto* const back =
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(screen->rootNode, "escBtn"));
    EXPECT_TRUE(engine_test::clickWidget(back));
    // The scene change asked for by the click takes effect with a frame.
    frame();
    EXPECT_EQ(runningScreen(), "HallScene");
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) == 1; }, kRealLimit));
    // The cancel dissolved the table on the server.
    EXPECT_TRUE(serverLog.contains("dissolved (cancel by " + uidArray[0] + ")"));
    // Outlasts the 1.5 s left until the board was due; a timer that survived the screen would
    // replace the lobby.
    advance(4);
    EXPECT_EQ(runningScreen(), "HallScene");
    EXPECT_FALSE(logContains(R"("action":"G1")"));
}

}  // namespace

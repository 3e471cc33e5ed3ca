// The rematch from the results panel of a two-player online match, the client against a scripted
// peer on the devserver (one process holds one client).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "engine/notification_center.h"
#include "lobby/matchScene.h"
#include "tests/popups/over_fixture.h"

namespace {

using match_test::MatchPeer;
using overtest::kRealLimit;
using overtest::OverTest;

// The messages received by the server are the main witness: 102 is a match request, 103 carries a
// message between the players, and 109 comes from the player who asked, once the other has agreed.
// A rematch must leave the count of 102 at requestsBefore.
class RematchTest : public OverTest {
protected:
    // Pairs the client with the peer at the devserver and opens the client's panel of the match.
    overNode* playedAgainst(MatchPeer& peer) {
        logIn("400001");
        modeType = "aaff";
        flyMode = 1;
        flyPeople = 2;
        computer = 0;
        peer.send(peerRequest("200002"));
        // The peer has to be waiting before the client asks, so that the two are paired with each
        // other. EXPECT is used because ASSERT does not compile in a function that returns a
        // value.
        EXPECT_TRUE(pumpUntil([&] { return serverLog.contains("200002 waits"); }, kRealLimit));
        TestWebSocket* const ws = TestWebSocket::getInstance();
        ws->sendMatchMsg();
        EXPECT_TRUE(pumpUntil([&] { return ws->tableId != 0; }, kRealLimit));
        // Each side gets its own pairing frame, so the client knowing the table does not mean that
        // the peer does.
        EXPECT_TRUE(pumpUntil([&] { return peerTable(peer) == ws->tableId; }, kRealLimit));
        // Read after the pairing, so the requests for the first match are already in it.
        requestsBefore = receivedWithCode(102);
        // Won, two players, first place.
        overNode* const panel = openPanel({1, 2, 1});
        advance(0.6);
        return panel;
    }

    // The table of the peer's latest pairing, 0 before one.
    static int peerTable(const MatchPeer& peer) {
        int table = 0;
        // Later frames overwrite earlier ones, so the newest pairing wins.
        for (const std::string& text : peer.framesWith(R"("matchCode":2)")) {
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            // RapidJSON asserts on member access to a non-object and on reading a missing member,
            // hence the order of these checks.
            if (doc.IsObject() && doc.HasMember("tableId") && doc["tableId"].IsInt()) {
                table = doc["tableId"].GetInt();
            }
        }
        return table;
    }

    // data goes in as raw JSON, not as a quoted string: table 7, playAgain and {} give
    // {"code":103,"tid":7,"uid":"200002","msg":{"action":"playAgain","data":{}}}.
    static std::string peerMessage(int table, const std::string& action, const std::string& data) {
        return R"({"code":103,"tid":)" + std::to_string(table) +
               R"(,"uid":"200002","msg":{"action":")" + action + R"(","data":)" + data + "}}";
    }

    engine::Node* offerOn() const {
        engine::Node* const board = const_cast<RematchTest*>(this)->boardLayer();
        engine::Node* const offer = board->getChildByName("againNode");
        // Null means that no offer is open, and callers poll for the change. When there is one,
        // each lookup also checks its z-order.
        if (offer != nullptr) {
            EXPECT_EQ(offer->getLocalZOrder(), 999);
        }
        return offer;
    }

    // The rematch goes through matchmaking without a new request; the server's re-pairing
    // reaches the screen as an online match.
    void expectRematchMatchmaking(int oldTable) {
        // The scene change takes effect with the next frame. A failed ASSERT in here ends this
        // helper alone, not the test that called it.
        frame();
        ASSERT_EQ(runningScreen(), "matchScene");
        // The screen took the rematch flag as it was made.
        EXPECT_FALSE(isGameAgain);
        auto* const screen =
            dynamic_cast<matchScene*>(director()->getRunningScene()->getChildByName("matchScene"));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(pumpUntil([&] { return screen->matchFinished; }, kRealLimit));
        EXPECT_EQ(computer, 0);
        // A different table shows that the server paired the two again, and the unchanged 102
        // count that no new request led to it.
        EXPECT_NE(TestWebSocket::getInstance()->tableId, oldTable);
        EXPECT_EQ(receivedWithCode(102), requestsBefore);
        resetBoard();
    }

    int requestsBefore = 0;
};

TEST_F(RematchTest, ThePeerAsksAndThisPlayerAccepts) {
    MatchPeer peer(port);
    overNode* const panel = playedAgainst(peer);
    ASSERT_NE(panel, nullptr);
    // Kept now, because tableId changes with the new pairing.
    const int table = TestWebSocket::getInstance()->tableId;
    peer.send(peerMessage(table, "playAgain", "{}"));
    ASSERT_TRUE(pumpUntil([&] { return offerOn() != nullptr; }, kRealLimit));
    tap(UIUtils::seekNodeByName(offerOn(), "accpet"));
    ASSERT_TRUE(
        pumpUntil([&] { return !peer.framesWith(R"("accpetInfor")").empty(); }, kRealLimit));
    // Type 1 accepts and type 0 refuses.
    EXPECT_NE(peer.framesWith(R"("accpetInfor")").front().find(R"("data":{"type":1})"),
              std::string::npos);
    // The one who asked sends 109; here the peer does.
    peer.send(R"({"code":109,"gf":"aaff","uid":"200002","tid":)" + std::to_string(table) + "}");
    expectRematchMatchmaking(table);
    // The single 109 is the peer's, so the client, which only accepted, sent none.
    EXPECT_EQ(receivedWithCode(109), 1);
}

TEST_F(RematchTest, ThePeerAsksAndThisPlayerRefuses) {
    MatchPeer peer(port);
    overNode* const panel = playedAgainst(peer);
    ASSERT_NE(panel, nullptr);
    peer.send(peerMessage(TestWebSocket::getInstance()->tableId, "playAgain", "{}"));
    ASSERT_TRUE(pumpUntil([&] { return offerOn() != nullptr; }, kRealLimit));
    tap(UIUtils::seekNodeByName(offerOn(), "back"));
    // The offer closes with the tap itself, before the peer has heard the answer.
    EXPECT_EQ(offerOn(), nullptr);
    ASSERT_TRUE(
        pumpUntil([&] { return !peer.framesWith(R"("accpetInfor")").empty(); }, kRealLimit));
    EXPECT_NE(peer.framesWith(R"("accpetInfor")").front().find(R"("data":{"type":0})"),
              std::string::npos);
    // Gives a late scene change or a closing panel time to show.
    advance(1);
    EXPECT_EQ(runningScreen(), "other");
    EXPECT_EQ(panel->getParent(), boardLayer());
    EXPECT_FALSE(isGameAgain);
}

TEST_F(RematchTest, ThisPlayerAsksAndThePeerAccepts) {
    MatchPeer peer(port);
    overNode* const panel = playedAgainst(peer);
    ASSERT_NE(panel, nullptr);
    const int table = TestWebSocket::getInstance()->tableId;
    tap(panel->againBtn);
    // The button goes dead at the tap, so a second tap cannot send another request.
    EXPECT_FALSE(panel->againBtn->isTouchEnabled());
    EXPECT_EQ(toastText(), "等待对方同意中");
    ASSERT_TRUE(pumpUntil([&] { return !peer.framesWith(R"("playAgain")").empty(); }, kRealLimit));
    peer.send(peerMessage(table, "accpetInfor", R"({"type":1})"));
    // The peer sends no 109 in this test, so the one counted comes from the client, which asked.
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(109) == 1; }, kRealLimit));
    expectRematchMatchmaking(table);
    // The peer is seated at the new table too.
    ASSERT_TRUE(pumpUntil([&] { return peerTable(peer) == TestWebSocket::getInstance()->tableId; },
                          kRealLimit));
}

TEST_F(RematchTest, ThisPlayerAsksAndThePeerRefuses) {
    MatchPeer peer(port);
    overNode* const panel = playedAgainst(peer);
    ASSERT_NE(panel, nullptr);
    tap(panel->againBtn);
    ASSERT_TRUE(pumpUntil([&] { return !peer.framesWith(R"("playAgain")").empty(); }, kRealLimit));
    peer.send(peerMessage(TestWebSocket::getInstance()->tableId, "accpetInfor", R"({"type":0})"));
    ASSERT_TRUE(pumpUntil([&] { return toastText() == "对方拒绝了您的邀请"; }, kRealLimit));
    // The refusal stays for about 10 s: still there after 9.9 s, gone after 10.6 s. The button
    // stays off even then.
    advance(9.9);
    EXPECT_EQ(toastText(), "对方拒绝了您的邀请");
    advance(0.7);
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(runningScreen(), "other");
    EXPECT_FALSE(panel->againBtn->isTouchEnabled());
    EXPECT_EQ(receivedWithCode(109), 0);
    EXPECT_FALSE(isGameAgain);
}

TEST_F(RematchTest, AnAnswerToNoRequestIsIgnored) {
    MatchPeer peer(port);
    overNode* const panel = playedAgainst(peer);
    ASSERT_NE(panel, nullptr);
    const int table = TestWebSocket::getInstance()->tableId;
    peer.send(peerMessage(table, "accpetInfor", R"({"type":1})"));
    // Waiting for the log line proves that the answer arrived; otherwise the checks that nothing
    // happened could pass while it was still on its way. The count tells the second answer from
    // the first.
    ASSERT_TRUE(pumpUntil(
        [&] { return logCount("overNode: accpetInfor without a rematch asked for, ignored") == 1; },
        kRealLimit));
    peer.send(peerMessage(table, "accpetInfor", R"({"type":0})"));
    ASSERT_TRUE(pumpUntil(
        [&] { return logCount("overNode: accpetInfor without a rematch asked for, ignored") == 2; },
        kRealLimit));
    advance(0.5);
    EXPECT_EQ(runningScreen(), "other");
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(receivedWithCode(109), 0);
    EXPECT_FALSE(isGameAgain);
    EXPECT_TRUE(panel->againBtn->isTouchEnabled());
}

TEST_F(RematchTest, OnlyATwoPlayerOnlinePanelListensAndOnlyWhileShown) {
    connectClient();
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    struct Case {
        int computer;
        int players;
        bool listens;
    };
    for (const Case c : {Case{0, 2, true}, Case{1, 2, false}, Case{0, 4, false}}) {
        // Puts both values into one number: 12 is the computer with two players.
        SCOPED_TRACE(c.computer * 10 + c.players);
        computer = c.computer;
        flyPeople = c.players;
        overNode* const panel = openPanel({1, c.players, 1});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(centre->hasObserver(panel, "playAgain"), c.listens);
        EXPECT_EQ(centre->hasObserver(panel, "accpetInfor"), c.listens);
        // Posted locally, so no peer is needed.
        centre->postNotification("playAgain");
        EXPECT_EQ(offerOn() != nullptr, c.listens);
        if (engine::Node* const offer = offerOn()) {
            // Left in place, the offer would be found again in the next case, which expects none.
            offer->removeFromParent(true);
        }
        // Removal could free the panel; the extra reference keeps the pointer valid for the
        // observer checks and is given back after them.
        panel->retain();
        panel->removeFromParent(true);
        EXPECT_FALSE(centre->hasObserver(panel, "playAgain"));
        EXPECT_FALSE(centre->hasObserver(panel, "videoOk"));
        panel->release();
    }
}

}  // namespace

// The match-server client against the devserver on loopback: keep-alive, reconnects and resends
// under the server's fault switches, and a pairing with a second, plain client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameInfor.h"
#include "common/GameUseProp.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "devserver/server.h"
#include "engine/label.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "tests/common/devserver_log.h"
#include "tests/common/match_peer.h"
#include "tests/support/engine_fixture.h"

namespace {

using match_test::MatchPeer;

constexpr double kRealLimit = 5;  // seconds of real time any wait on the server may take

// Builds the match request of the peer. Its own nick, pic and vip end up in slot 1 of the paired
// client, and the two players under mp in slots 2 and 3. gf has to equal the client's modeType.
std::string matchRequest(const std::string& uid, const std::string& gf) {
    return R"({"code":102,"uid":")" + uid + R"(","gid":"234","nick":"对手","pic":"http://p/)" +
           uid + R"(.png","vip":23,"mtype":1,"gf":")" + gf +
           R"(","mp":{"nick1":"甲","pic1":"http://p/a.png","vip1":4,"nick2":"乙",)"
           R"("pic2":"http://p/b.png","vip2":5}})";
}

// Runs the real client against a server on loopback. Two clocks are in play: engine timers follow
// the virtual clock moved by frame() and advance(), while network traffic needs real time, which
// pumpUntil allows for.
class TestWebSocketServerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        TestWebSocket::resetForTests();
        devserver::Options options;
        options.logFrames = true;  // what the server received is read from its log
        options.log = serverLog_.sink();
        // The port comes from the server, so the URL can be set only after the start. It must be
        // in place before a test calls initSocket.
        port = server.start(options);
        webSocketUrl = "ws://127.0.0.1:" + std::to_string(port) + "/qevsocket";
        director()->runWithScene(engine::Scene::create());
        frame();
    }
    void TearDown() override {
        // Observers registered under this fixture capture locals of a test body, so they go first,
        // before further engine code runs. The client is then reset while the server is still up.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        TestWebSocket::resetForTests();
        server.stop();
        resetGlobalsForTests();
        EngineTest::TearDown();
    }

    // The client made in this frame (its first ping queued), then connected.
    TestWebSocket* openClient() {
        TestWebSocket* ws = TestWebSocket::getInstance();
        // This frame runs before there is a socket, so the first ping fails to send and waits in
        // pendingMessages. The tests count on that ping.
        frame();
        ws->initSocket();
        EXPECT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
        return ws;
    }

    // Frames until the condition holds, at most `seconds` of virtual time; false if it never did.
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        const double end = now() + seconds;
        while (!done()) {
            // The condition is tested before the clock, so one that becomes true in the frame that
            // crosses the limit still counts as met.
            if (now() > end) {
                return false;
            }
            frame();
        }
        return true;
    }

    double now() const { return director()->getClock().now(); }

    // The texts the match server received, oldest first.
    std::vector<std::string> serverReceived() const { return serverLog_.received(); }
    int serverCount(const std::string& part) const { return serverLog_.count(part); }
    // Counts texts that are equal as a whole, where serverCount takes a part of a log line.
    int receivedCount(const std::string& text) const {
        int n = 0;
        for (const std::string& t : serverReceived()) {
            n += t == text ? 1 : 0;
        }
        return n;
    }

    // The c field is empty in the ping made before the connection and "1" in the one that follows
    // the open.
    std::string ping(const std::string& c) const {
        return R"({"code":101,"uid":")" + uidArray[0] + R"(","c":")" + c + R"("})";
    }

    // Pairs the client (second, so isFirst 1) with a peer that asked first.
    void pairWith(MatchPeer& peer, TestWebSocket* ws) {
        // Captured by reference in the observer, which is why the observer is removed before this
        // function returns.
        bool matched = false;
        engine::NotificationCenter::getInstance()->addObserver(
            this, [&matched](void*) { matched = true; }, "onMatchSuccess");
        // The peer must have its matchCode 1 answer before the client asks. Otherwise the order of
        // the two requests, and with it isFirst, would be left to chance.
        peer.send(matchRequest("200002", "aaff"));
        ASSERT_TRUE(
            pumpUntil([&] { return !peer.framesWith(R"("matchCode":1)").empty(); }, kRealLimit));
        modeType = "aaff";
        ws->sendMatchMsg();
        ASSERT_TRUE(pumpUntil([&] { return matched; }, kRealLimit));
        engine::NotificationCenter::getInstance()->removeObserver(this, "onMatchSuccess");
    }

    devserver::Server server;
    uint16_t port = 0;

private:
    devserver_test::ServerLog serverLog_;
};

TEST_F(TestWebSocketServerTest, FirstPingIsResentAQuarterSecondAfterTheOpenThenThePingWithC1) {
    TestWebSocket* ws = openClient();
    EXPECT_TRUE(logContains("sendMsg fail " + ping("")));
    EXPECT_EQ(ws->pendingMessages, std::vector<std::string>{ping("")});

    advance(0.2);
    // The condition is never true, so this spends the full 0.2 seconds of real time and gives an
    // unwanted message the chance to arrive. With the advance of 0.06 after it, the virtual time
    // passes the quarter second.
    pumpUntil([] { return false; }, 0.2);
    EXPECT_TRUE(serverReceived().empty());
    advance(0.06);
    ASSERT_TRUE(pumpUntil([&] { return serverReceived().size() >= 2; }, kRealLimit));
    EXPECT_EQ(serverReceived(), (std::vector<std::string>{ping(""), ping("1")}));
    EXPECT_EQ(logCount("重发消息"), 1);
    ASSERT_TRUE(pumpUntil([ws] { return ws->pongReceived; }, kRealLimit));
    EXPECT_TRUE(ws->pendingMessages.empty());
}

TEST_F(TestWebSocketServerTest, SceneReplacedWithinTheQuarterSecondCancelsTheResend) {
    TestWebSocket* ws = openClient();
    advance(0.1);
    // The resend is tied to the running scene: replacing it at 0.1 seconds drops the timer, but
    // the ping stays in pendingMessages.
    director()->replaceScene(engine::Scene::create());
    advance(1);
    pumpUntil([] { return false; }, 0.3);
    EXPECT_TRUE(serverReceived().empty());
    EXPECT_EQ(logCount("重发消息"), 0);
    EXPECT_EQ(ws->pendingMessages, std::vector<std::string>{ping("")});
}

TEST_F(TestWebSocketServerTest, WithheldPongOpensANewConnectionTwoToThreeSecondsAfterThePing) {
    server.faults().withholdPong = 1;
    TestWebSocket* ws = openClient();
    engine::WebSocket* first = ws->socket;
    ASSERT_TRUE(stepUntil([&] { return logContains("sendMsg success " + ping("1")); }, 1));
    const double pingAt = now();
    // A new socket object is the sign of the reconnect. Virtual time is stepped frame by frame, so
    // the moment is known to within one frame; the 1e-3 below absorbs rounding.
    ASSERT_TRUE(stepUntil([&] { return ws->socket != first; }, 5));
    EXPECT_GT(now() - pingAt, 2.0);
    EXPECT_LE(now() - pingAt, 3.0 + 1e-3);
    EXPECT_FALSE(ws->connected);
    EXPECT_EQ(ws->reconnectCount, 1);
    ASSERT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
    // The count rises with an attempt and goes back to 0 once a connection opens.
    EXPECT_EQ(ws->reconnectCount, 0);

    // The replaced connection stays open and what arrives on it is still read.
    EXPECT_EQ(first->getReadyState(), engine::WebSocket::State::Open);
    server.faults().withholdPong = 0;
    // Cleared by hand, so that the flag can turn true again only through a pong that arrives from
    // now on.
    ws->pongReceived = false;
    first->send(ping(""));
    EXPECT_TRUE(pumpUntil([ws] { return ws->pongReceived; }, kRealLimit));
}

TEST_F(TestWebSocketServerTest, RefusedConnectsGiveUpAfterThreeAttempts) {
    server.faults().refuseConnections = 1;
    TestWebSocket* ws = TestWebSocket::getInstance();
    frame();
    ws->initSocket();
    ASSERT_TRUE(pumpUntil([&] { return logContains("WebSocket error"); }, kRealLimit));
    std::vector<double> attempts;
    // Steps virtual time up to 80 seconds, long enough for the time-outs after the third attempt
    // to show that no fourth follows.
    while (now() < 80) {
        frame();
        if (ws->reconnecting) {
            attempts.push_back(now());
            // Waits until the attempt is over, so that the next frame does not record it a second
            // time.
            ASSERT_TRUE(pumpUntil([ws] { return !ws->reconnecting; }, kRealLimit));
        }
    }
    ASSERT_EQ(attempts.size(), 3u);
    EXPECT_EQ(ws->reconnectCount, 3);
    EXPECT_FALSE(ws->connected);
    // The first connect and three retries make four refusals.
    EXPECT_EQ(serverCount("ws upgrade refused by refuse_connections"), 4);
    EXPECT_GE(logCount("reConnect"), 5);  // later time-outs try no more
    for (size_t i = 1; i < attempts.size(); ++i) {
        EXPECT_NEAR(attempts[i] - attempts[i - 1], 15.0, 1.0);
    }
    // Pings are queued even while there is no connection: 0, 15, 30, 45, 60 and 75 make six.
    EXPECT_EQ(ws->pendingMessages.size(), 6u);  // every ping, at 0, 15, ... 75 s
}

TEST_F(TestWebSocketServerTest, MessageSentWhileDownReachesTheServerAfterTheReopen) {
    TestWebSocket* ws = openClient();
    advance(0.3);
    // Both resent pings answered, so no later frame empties the list.
    const std::string pong = "received message is :{\"code\":201}";
    ASSERT_TRUE(pumpUntil([&] { return logCount(pong) == 2; }, kRealLimit));

    // The server drops the connection on the next frame; the client notices at the next ping.
    server.faults().dropFrames = 1;
    GameInfor g1;
    ws->sendGameMsg("action", 103, "G1", g1);
    ASSERT_TRUE(pumpUntil([&] { return logContains("WebSocket close"); }, kRealLimit));
    // The close alone does not clear the flag; the client finds out when it next pings. Pings are
    // 15 seconds apart, so the limit of 20 covers one.
    EXPECT_TRUE(ws->connected);
    ASSERT_TRUE(stepUntil([ws] { return !ws->connected; }, 20));
    GameInfor dice;
    dice.end_rand = 4;
    ws->sendGameMsg("action", 103, "diceRoFinish", dice);
    // A message that could not be sent is kept, and the newest is at the back, so this is the
    // exact text to look for at the server.
    const std::string diceText = ws->pendingMessages.back();
    EXPECT_TRUE(logContains("sendMsg fail " + diceText));
    EXPECT_EQ(receivedCount(diceText), 0);

    ASSERT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
    advance(0.3);
    ASSERT_TRUE(pumpUntil([&] { return receivedCount(diceText) == 1; }, kRealLimit));
    const std::string g1Text =
        R"({"code":103,"tid":0,"uid":")" + uidArray[0] + R"(","msg":{"action":"G1","data":{}}})";
    // The server logs the frame on which it drops the connection. The message was never answered,
    // so it was still pending and went out again after the reopen. tid is 0 because no match was
    // made.
    EXPECT_EQ(receivedCount(g1Text), 2);  // the dropped one and the resent one
}

TEST_F(TestWebSocketServerTest, PairedClientsReceiveExactlyEachOthersGameAndPropMessages) {
    TestWebSocket* ws = openClient();
    advance(0.3);
    MatchPeer peer(port);
    // A value that the pairing must overwrite, which the check of slot 2 below proves.
    nickNameArray[2] = "电脑甲";
    ASSERT_NO_FATAL_FAILURE(pairWith(peer, ws));

    const auto announced = peer.framesWith(R"("matchCode":2)");
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_NE(ws->tableId, 0);
    // The comma after the number keeps a table id from matching as the start of a longer one.
    EXPECT_NE(announced[0].find(R"("tableId":)" + std::to_string(ws->tableId) + ","),
              std::string::npos);
    EXPECT_EQ(ws->isFirst, 1);
    EXPECT_EQ(fristValue, 1);
    EXPECT_EQ(uidArray[1], "200002");
    EXPECT_EQ(nickNameArray[1], "对手");
    EXPECT_EQ(avatarUrlArray[1], "http://p/200002.png");
    EXPECT_EQ(starNumberArray[1], 23);
    // Slots 2 and 3 come from the first player's request.
    EXPECT_EQ(nickNameArray[2], "甲");
    EXPECT_EQ(starNumberArray[2], 4);
    EXPECT_EQ(nickNameArray[3], "乙");
    EXPECT_EQ(avatarUrlArray[3], "http://p/b.png");

    std::vector<std::string> posts;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // The payload arrives as void*, so the cast has to fit the notification name: GameInfor for
    // moveFinish, GameUseProp for propRoad.
    centre->addObserver(
        this,
        [&posts](void* p) {
            const auto& i = *static_cast<GameInfor*>(p);
            posts.push_back("moveFinish " + std::to_string(i.nodeIndex) + " " +
                            std::to_string(i.p_rand) + " " + std::to_string(i.fly));
        },
        "moveFinish");
    centre->addObserver(
        this,
        [&posts](void* p) {
            const auto& u = *static_cast<GameUseProp*>(p);
            posts.push_back("propRoad " + std::to_string(u.user) + " " + std::to_string(u.index));
        },
        "propRoad");
    // Would record our own dice message if the server echoed it to the sender. The expected list
    // at the end has no such entry.
    centre->addObserver(
        this, [&posts](void*) { posts.push_back("diceRoFinish (ours)"); }, "diceRoFinish");

    GameInfor dice;
    dice.end_rand = 5;
    ws->sendGameMsg("action", 103, "diceRoFinish", dice);
    // Even a message that was sent stays in pendingMessages for a while, so its exact text can be
    // taken here and compared with what the peer received.
    const std::string diceText = ws->pendingMessages.back();
    GameUseProp shield;
    shield.bout = 2;
    shield.index = 1;
    ws->sendUseItemMsg("propWudi", 29, 2, shield);
    const std::string shieldText = ws->pendingMessages.back();
    // The prop message was sent after the dice message, so once it has arrived both lists can be
    // compared.
    ASSERT_TRUE(pumpUntil([&] { return !peer.framesWith(R"("code":110)").empty(); }, kRealLimit));
    EXPECT_EQ(peer.framesWith(R"("code":103)"), std::vector<std::string>{diceText});
    EXPECT_EQ(peer.framesWith(R"("code":110)"), std::vector<std::string>{shieldText});

    const std::string tid = std::to_string(ws->tableId);
    peer.send(R"({"code":103,"tid":)" + tid +
              R"(,"uid":"200002","msg":{"action":"moveFinish","data":{"nodeIndex":1,)"
              R"("nowBoutCount":0,"p_rand":5,"fly":true,"move":false}}})");
    peer.send(
        R"({"code":110,"tid":)" + tid +
        R"(,"uid":"200002","msg":{"action":"propRoad","type":30,"user":0,"data":{"index":12}}})");
    ASSERT_TRUE(pumpUntil([&] { return posts.size() >= 2; }, kRealLimit));
    // Leaves more real time for an extra or repeated notification to turn up before the exact
    // comparison.
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(posts, (std::vector<std::string>{"moveFinish 1 5 1", "propRoad 0 12"}));
}

// Gives nullptr when the scene, the toast node or its label is missing, or when the child is not a
// Label, so it can be polled before a toast exists.
engine::Label* toastLabel(engine::Scene* scene) {
    engine::Node* toast = scene != nullptr ? scene->getChildByName("toastNode") : nullptr;
    return toast != nullptr ? dynamic_cast<engine::Label*>(toast->getChildByName("toastLabel"))
                            : nullptr;
}

TEST_F(TestWebSocketServerTest, FairPlayWarningShowsTheToastForType101Only) {
    // Type 102 goes first because it must leave no toast; after 101 a toast might still be on the
    // scene. The second round uses the same client with a new peer.
    for (const int type : {102, 101}) {
        server.faults().warn209 = type;
        TestWebSocket* ws = TestWebSocket::getInstance();
        if (ws->socket == nullptr) {
            ws = openClient();
            advance(0.3);
        }
        MatchPeer peer(port);
        ASSERT_NO_FATAL_FAILURE(pairWith(peer, ws));
        ASSERT_TRUE(
            pumpUntil([&] { return !peer.framesWith(R"("code":209)").empty(); }, kRealLimit));
        // The result is ignored on purpose: for 102 the wait is meant to run out, and the label is
        // looked up again below.
        pumpUntil([&] { return toastLabel(director()->getRunningScene()) != nullptr; }, 0.5);
        engine::Label* label = toastLabel(director()->getRunningScene());
        if (type == 101) {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), "你进行了违规操作,请公平竞争");
        } else {
            EXPECT_EQ(label, nullptr);
        }
    }
}

}  // namespace

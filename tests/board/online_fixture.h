#pragma once

// An online board against a scripted peer: the devserver in process pairs the game's own client
// with a plain WebSocket client that the test speaks for (the game's state is one per process).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "devserver/server.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "tests/board/turn_fixture.h"
#include "tests/common/devserver_log.h"
#include "tests/common/match_peer.h"

namespace onlinetest {

constexpr double kRealLimit = 10;  // seconds of real time any wait on the server may take
constexpr const char* kPeerUid = "200002";

class OnlineBoardTest : public TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        TestWebSocket::resetForTests();
        // A server of its own for each run, so a test can run several.
        serverLog = std::make_unique<devserver_test::ServerLog>();
        server = std::make_unique<devserver::Server>();
        devserver::Options options;
        options.logFrames = true;  // what the server received is read from its log
        options.log = serverLog->sink();
        port = server->start(options);
        webSocketUrl = "ws://127.0.0.1:" + std::to_string(port) + "/qevsocket";
        director()->getClock().setWallSeconds(1767268800);
        director()->runWithScene(engine::Scene::create());
        frame();
        loading = 1;  // a lobby the board leaves for is a later one: no overlay, no login
        clearLog();
    }
    void TearDown() override {
        peer.reset();
        TurnTest::TearDown();
        if (server != nullptr) {
            server->stop();
        }
        server.reset();
    }

    // The game's client and the peer at one table; `first` is this client's fristValue.
    void pair(int first, int players) {
        flyPeople = players;
        modeType = players == 4 ? "aagg" : "aaff";
        TestWebSocket* const ws = TestWebSocket::getInstance();
        frame();
        ws->initSocket();
        ASSERT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
        advance(0.3);
        ASSERT_TRUE(pumpUntil([ws] { return ws->pongReceived; }, kRealLimit));
        // Virtual seconds pass faster than a pong can travel: no periodic ping may time out.
        ws->pingInterval = 24 * 3600;
        peer = std::make_unique<match_test::MatchPeer>(port);
        if (first == 1) {
            peer->send(peerRequest());
            ASSERT_TRUE(pumpUntil([&] { return serverLog->contains("200002 waits"); }, kRealLimit));
        }
        ws->sendMatchMsg();
        if (first == 0) {
            ASSERT_TRUE(
                pumpUntil([&] { return serverLog->contains(uidArray[0] + " waits"); }, kRealLimit));
            peer->send(peerRequest());
        }
        ASSERT_TRUE(pumpUntil([ws] { return ws->tableId != 0; }, kRealLimit));
        ASSERT_TRUE(
            pumpUntil([&] { return !peer->framesWith(R"("matchCode":2)").empty(); }, kRealLimit));
        ASSERT_EQ(fristValue, first);
        tableId = ws->tableId;
        computer = 0;
    }

    // A game message of the peer; `data` is the members of "data".
    void peerSays(const std::string& action, const std::string& data = "") {
        peer->send(R"({"code":103,"tid":)" + std::to_string(tableId) + R"(,"uid":")" + kPeerUid +
                   R"(","msg":{"action":")" + action + R"(","data":{)" + data + "}}}");
    }
    // Game messages of this action that reached the peer.
    int peerGot(const std::string& action) const {
        return static_cast<int>(peer->framesWith(R"("action":")" + action + "\"").size());
    }
    // Log lines that contain the text.
    int linesWith(const std::string& part) const {
        int n = 0;
        for (const std::string& line : logLines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // Runs frames (no virtual time) until `count` log lines contain the text.
    bool waitForLog(const std::string& part, int count = 1) {
        return pumpUntil([&] { return linesWith(part) >= count; }, kRealLimit);
    }
    // Frames of this code the match server received.
    int serverReceived(int code) const {
        const std::string mark = "{\"code\":" + std::to_string(code) + ",";
        int n = 0;
        for (const std::string& text : serverLog->received()) {
            n += text.rfind(mark, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // The board up and started by the peer's answer; the seats and planes 1 s later.
    void startPairedBoard() {
        ASSERT_NE(startBoard(), nullptr);
        ASSERT_TRUE(pumpUntil([&] { return peerGot("G1") == 1; }, kRealLimit));
        peerSays("G1R");
        ASSERT_TRUE(pumpUntil([&] { return board->handshakeDone; }, kRealLimit));
        advance(1.1);
        ASSERT_FALSE(board->allPlanes.empty());
    }

    static std::string peerRequest() {
        return R"({"code":102,"uid":")" + std::string(kPeerUid) +
               R"(","gid":"234","nick":"对手","pic":"http://127.0.0.1:9/p.png","vip":23,)"
               R"("mtype":1,"gf":")" +
               modeType +
               R"(","mp":{"nick1":"甲","pic1":"http://127.0.0.1:9/a.png",)"
               R"("vip1":4,"nick2":"乙","pic2":"http://127.0.0.1:9/b.png","vip2":5}})";
    }

    std::unique_ptr<devserver_test::ServerLog> serverLog;  // outlives the server
    std::unique_ptr<devserver::Server> server;
    uint16_t port = 0;
    int tableId = 0;
    std::unique_ptr<match_test::MatchPeer> peer;
};

}  // namespace onlinetest

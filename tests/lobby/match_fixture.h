#pragma once

// The matchmaking screen against the devserver in process: the game's match-server client
// connected before the screen opens, a later lobby to return to (no login road), and the frames
// the server received read from its log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "lobby/matchScene.h"
#include "lobby/name_library.h"
#include "tests/common/devserver_log.h"
#include "tests/common/match_peer.h"
#include "tests/support/engine_fixture.h"
#include "devserver/server.h"

namespace matchtest {

constexpr double kRealLimit = 10;  // seconds of real time any wait on the server may take

// A seat card as shown: where it sits, which frame shows and the name on it.
struct Card {
    engine::Vec2 position;
    bool leftFrame = false;
    bool rightFrame = false;
    std::string name;
};

class MatchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        TestWebSocket::resetForTests();
        engine::JniStandIn::getInstance().reset();
        devserver::Options options;
        options.logFrames = true;  // the frames the server received are read from its log
        options.log = serverLog.sink();
        port = server.start(options);
        const std::string base = "127.0.0.1:" + std::to_string(port);
        reqDomain = "http://" + base + "/wapi/";
        webSocketUrl = "ws://" + base + "/qevsocket";
        aiHeadPath = "http://" + base + "/img/ah/";
        director()->getClock().setWallSeconds(1767268800);
        director()->runWithScene(engine::Scene::create());
        frame();
        // Lobbies made here are later ones: no overlay, no login.
        loading = 1;
        modeType = "aaff";
        nickNameArray[0] = "飞行员";
        starNumberArray[0] = 12;
        getJsonData("skyRove/name.json");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        TestWebSocket::resetForTests();
        EngineTest::TearDown();
        server.stop();
        engine::JniStandIn::getInstance().reset();
        resetGlobalsForTests();
    }

    // The game's client, connected and done with the resend that follows an open.
    TestWebSocket* connectClient() {
        TestWebSocket* const ws = TestWebSocket::getInstance();
        frame();
        ws->initSocket();
        EXPECT_TRUE(pumpUntil([ws] { return ws->connected; }, kRealLimit));
        advance(0.3);
        EXPECT_TRUE(pumpUntil([ws] { return ws->pongReceived; }, kRealLimit));
        // Virtual seconds pass faster than a pong can travel: no periodic ping may time out.
        ws->pingInterval = 24 * 3600;
        return ws;
    }

    // The next rand() % 4 + 3 gives this wait limit.
    static void seedForLimit(int limit) {
        for (unsigned seed = 1;; ++seed) {
            srand(seed);
            if (rand() % 4 + 3 == limit) {
                srand(seed);
                return;
            }
        }
    }

    // The screen replaces the running scene and is on the stage after one frame.
    matchScene* openMatch() {
        engine::Scene* const next = matchScene::createScene();
        director()->replaceScene(next);
        frame();
        return dynamic_cast<matchScene*>(next->getChildByName("matchScene"));
    }

    // The name of the layer of the running scene ("matchScene", "HallScene", "gameScene").
    std::string runningScreen() const {
        engine::Scene* const running = director()->getRunningScene();
        if (running == nullptr) {
            return "";
        }
        for (const char* const name : {"matchScene", "HallScene", "gameScene"}) {
            if (running->getChildByName(name) != nullptr) {
                return name;
            }
        }
        return "other";
    }

    static std::string timeText(const matchScene* screen) { return screen->timeLabel->getString(); }

    // The cards in a panel, in the order they were added.
    static std::vector<Card> cardsIn(engine::Node* panel) {
        std::vector<Card> cards;
        for (engine::Node* const child : panel->getChildren()) {
            if (child->getName() != "matchInfor") {
                continue;
            }
            Card card;
            card.position = child->getPosition();
            card.leftFrame = child->getChildByName("0")->isVisible();
            card.rightFrame = child->getChildByName("1")->isVisible();
            card.name = dynamic_cast<engine::ui::Text*>(child->getChildByName("name"))->getString();
            cards.push_back(card);
        }
        return cards;
    }

    // Frames of this code the match server received.
    int receivedWithCode(int code) const {
        const std::string mark = "{\"code\":" + std::to_string(code) + ",";
        int n = 0;
        for (const std::string& text : serverLog.received()) {
            n += text.rfind(mark, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // A match request of the scripted peer for the screen's queue.
    static std::string peerRequest(const std::string& uid) {
        return R"({"code":102,"uid":")" + uid +
               R"(","gid":"234","nick":"对手","pic":"http://127.0.0.1:9/p.png","vip":23,)"
               R"("mtype":1,"gf":"aaff","mp":{"nick1":"甲","pic1":"http://127.0.0.1:9/a.png",)"
               R"("vip1":4,"nick2":"乙","pic2":"http://127.0.0.1:9/b.png","vip2":5}})";
    }

    devserver_test::ServerLog serverLog;  // outlives the server
    devserver::Server server;
    uint16_t port = 0;
};

}  // namespace matchtest

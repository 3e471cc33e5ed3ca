#pragma once

// The game API fixture with a lobby on show: the host's login answered as a phone would (on the
// engine thread, after the call), the match server on the devserver, and counts of what the
// road sent.

#include <string>
#include <vector>

#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/jni_natives.h"
#include "engine/base/handover.h"
#include "engine/jni/jni_helper.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/ui/widget.h"
#include "lobby/HallScene.h"
#include "tests/common/game_api_fixture.h"

namespace halltest {

class HallTest : public gameapitest::GameApiTest {
protected:
    void SetUp() override {
        GameApiTest::SetUp();
        clearLog();
        loginCalls.clear();
        TestWebSocket::resetForTests();
        engine::JniStandIn::getInstance().reset();
    }
    void TearDown() override {
        TestWebSocket::resetForTests();
        engine::JniStandIn::getInstance().reset();
        GameApiTest::TearDown();
    }

    // The devserver for the game API and the match server alike.
    void startServers() {
        startDevserver();
        webSocketUrl = "ws://127.0.0.1:" + std::to_string(devserver().port()) + "/qevsocket";
    }

    // The host answers the login with this id; `answer` false: it never answers.
    void hostLogsIn(const std::string& uid, bool answer = true) {
        engine::JniStandIn::getInstance().registerStaticMethod(
            "com/vornelt/AppHandler", "apkLogin", "()V",
            [this, uid, answer](JNIEnv*, const std::vector<jvalue>&) {
                loginCalls.push_back(now());
                if (!answer) {
                    return;
                }
                engine::performInEngineThread([uid] {
                    JNIEnv* const env = engine::JniHelper::getEnv();
                    jstring id = engine::JniHelper::newStringUtf8(env, uid);
                    jstring nick = engine::JniHelper::newStringUtf8(env, "飞行员");
                    jstring avatar = engine::JniHelper::newStringUtf8(env, "1");
                    Java_com_vornelt_util_JNIHelper_setUserInfo(env, nullptr, id, nick, avatar, 0);
                    env->DeleteLocalRef(id);
                    env->DeleteLocalRef(nick);
                    env->DeleteLocalRef(avatar);
                });
            });
    }

    // A new lobby replaces the running scene and is on show after one frame.
    HallScene* openLobby() {
        engine::Scene* const next = HallScene::createScene();
        director()->replaceScene(next);
        frame();
        scene = next;
        return dynamic_cast<HallScene*>(next->getChildByName("HallScene"));
    }

    engine::ui::Widget* widget(const HallScene* lobby, const std::string& name) const {
        return dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(lobby->rootNode, name));
    }

    engine::Node* node(const HallScene* lobby, const std::string& name) const {
        return UIUtils::seekNodeByName(lobby->rootNode, name);
    }

    double now() const { return director()->getClock().now(); }

    int linesStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : logLines()) {
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    int requestsSent() const { return linesStartingWith("send msg: "); }
    int socketsOpened() const { return linesStartingWith("WebSocket open"); }

    std::vector<double> loginCalls;
};

}  // namespace halltest

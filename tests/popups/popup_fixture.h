#pragma once

// A running scene with the lobby's stand-in on it, the windows opened as the lobby opens them,
// and the game API played by the devserver or by a loopback server that confirms every change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "engine/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "popups/initCheckinData.h"
#include "tests/common/game_api_fixture.h"
#include "tests/common/loopback_http_server.h"
#include "tests/popups/lobby_stand_in.h"
#include "tests/support/widget_touch.h"

namespace popuptest {

class PopupTest : public gameapitest::GameApiTest {
protected:
    void SetUp() override {
        GameApiTest::SetUp();
        lobby = LobbyStandIn::create();
        scene->addChild(lobby);
    }
    void TearDown() override {
        scene->removeAllChildren();
        frame();
        GameApiTest::TearDown();
        loopback.reset();
    }

    // A game API that answers every path in `replies` and confirms every goods change, with a
    // request key in place as after a login.
    void confirmEverything(const std::vector<std::pair<std::string, std::string>>& replies = {}) {
        loopback = std::make_unique<loopbacktest::LoopbackHttpServer>();
        reqDomain = loopback->url("/wapi/");
        encryptionKey = "abcdefghijkl0042";
        encryptionIv = "0123456789abcdef";
        loopback->setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})"});
        for (const auto& [path, body] : replies) {
            loopback->setReply(path, {200, body});
        }
    }

    // The plain queries of the goods changes the loopback server received, in order.
    std::vector<std::string> sentChanges() const {
        std::vector<std::string> plain;
        for (const std::string& target : loopback->targets()) {
            if (target.rfind("/wapi/urp_ctl_data_cr", 0) == 0) {
                plain.push_back(gameapitest::decryptX(target));
            }
        }
        return plain;
    }
    std::vector<std::string> targetsUnder(const std::string& path) const {
        std::vector<std::string> found;
        for (const std::string& target : loopback->targets()) {
            if (target.rfind(path, 0) == 0) {
                found.push_back(target);
            }
        }
        return found;
    }

    // Logs in at the devserver as the lobby does: key material, inventory, diamonds; returns the
    // reply text.
    std::string loginAtDevserver(const std::string& uid) {
        uidArray[0] = uid;
        std::string reply;
        bool replied = false;
        engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
        centre->addObserver(
            &reply,
            [&](void* payload) {
                reply = *static_cast<const std::string*>(payload);
                replied = true;
            },
            "connectServer");
        TestHttp::getInstance()->sendData(reqDomain + "config?&ch=1&ver=50&ct=1", "connectServer",
                                          nullptr);
        EXPECT_TRUE(pumpUntil([&] { return replied; }, 15));
        centre->removeAllObservers(&reply);
        TestJson* const json = TestJson::getInstance();
        json->setGameJsonStr(reply);
        parsePropNumber(json->getArrayByKey("is"));
        coinNumber = json->getIntByKey("bn");
        initCheckinData(json->getIntByKey("cd"));
        if (json->getIntByKey("hd") > 0) {
            completeTaskNumber = json->getIntByKey("hd");
        }
        return reply;
    }

    // Adds the window to the lobby and lets it slide in.
    template <typename Window>
    Window* open() {
        Window* const window = Window::create();
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            lobby->addChild(window);
            advance(0.6);
        }
        return window;
    }

    static void tap(engine::Node* node) {
        auto* const widget = dynamic_cast<engine::ui::Widget*>(node);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisibleOnStage());
        ASSERT_TRUE(engine_test::clickWidget(widget));
    }

    // A lobby button under the whole screen: taps that reach it got past the window.
    engine::ui::Button* lobbyButtonBehind() {
        engine::ui::Button* const button = engine::ui::Button::create();
        button->setContentSize(engine::Size(2000, 3000));
        button->setPosition(270, 480);
        button->addClickEventListener([this](engine::ui::Widget*) { ++tapsBehind; });
        lobby->addChild(button);
        return button;
    }

    LobbyStandIn* lobby = nullptr;
    int tapsBehind = 0;
    std::unique_ptr<loopbacktest::LoopbackHttpServer> loopback;
};

}  // namespace popuptest

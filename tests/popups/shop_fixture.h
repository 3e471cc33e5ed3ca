#pragma once

// The game API fixture with what the shop and the offers need around them: a login at the
// devserver, the host's rewarded videos, a stand-in for the lobby that applies confirmed goods
// changes, and shop replies written by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/jni_natives.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/notification_center.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "popups/storeLayer.h"
#include "tests/common/game_api_fixture.h"
#include "tests/support/widget_touch.h"

namespace shoptest {

// One row of a hand-written "shopList".
struct Row {
    std::string offer;
    int price = 0;
    int videos = 0;
    std::string goods;  // "" for a row that grants nothing
    int num = 1;
    int type = 1;
};

inline std::string shopReply(const std::vector<Row>& rows, const std::string& extra = "") {
    std::string text = R"({"code":1)" + extra + R"(,"shopList":[)";
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        text += i > 0 ? "," : "";
        text +=
            R"({"b":)" + std::to_string(r.price) + R"(,"dis":0,"id":")" + r.offer + R"(","is":[)";
        if (!r.goods.empty()) {
            text += R"({"day":0,"expire":0,"id":")" + r.goods + R"(","num":)" +
                    std::to_string(r.num) + R"(,"type":)" + std::to_string(r.type) + "}";
        }
        text += R"(],"ix":)" + std::to_string(i) + R"(,"p":)" + std::to_string(r.videos) +
                R"(,"qb":0,"type":31,"ver":1})";
    }
    return text + "]}";
}

// n prop rows granting s0, for the tab tests.
inline std::vector<Row> propRows(int n, int videos = 0) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back({"31_" + std::to_string(i), 10 + i, videos, "s0", 1, 1});
    }
    return rows;
}

class ShopTest : public gameapitest::GameApiTest {
protected:
    void SetUp() override {
        GameApiTest::SetUp();
        engine::JniStandIn::getInstance().reset();
        engine::JniStandIn::getInstance().registerStaticMethod(
            "com/vornelt/AdManager", "showVideoStatic", "()V",
            [this](JNIEnv*, const std::vector<jvalue>&) { videosAsked.push_back(xAdBackName); });
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&lobby);
        // The shop and its cards go with the scene before the globals are reset.
        director()->replaceScene(engine::Scene::create());
        frame();
        frame();
        engine::JniStandIn::getInstance().reset();
        GameApiTest::TearDown();
    }

    // Logs in at the devserver as the lobby does: key material, goods and diamonds.
    void logIn(const std::string& uid) {
        startDevserver();
        uidArray[0] = uid;
        int logins = 0;
        engine::NotificationCenter::getInstance()->addObserver(
            &logins, [&logins](void*) { ++logins; }, "connectServer");
        TestHttp::getInstance()->sendData(reqDomain + "config?&ch=1&ver=50&ct=1", "connectServer",
                                          nullptr);
        const bool answered = pumpUntil([&] { return logins > 0; }, 15);
        engine::NotificationCenter::getInstance()->removeAllObservers(&logins);
        ASSERT_TRUE(answered);
        parsePropNumber(TestJson::getInstance()->getArrayByKey("is"));
        coinNumber = TestJson::getInstance()->getIntByKey("bn");
    }

    // The lobby's part: a confirmed change from the server enters the inventory.
    void lobbyAppliesConfirmations() {
        engine::NotificationCenter::getInstance()->addObserver(
            &lobby,
            [this](void* payload) {
                if (payload != nullptr) {
                    ++confirmations;
                    addProNumber(*static_cast<const PropInfo*>(payload));
                }
            },
            "changeProp");
    }

    // The host reports the video asked for last as watched to the end.
    void watchVideo() { Java_com_vornelt_util_JNIHelper_onVideoOk(nullptr, nullptr); }

    // The shop as the lobby opens it, slid in.
    storeLayer* openShop(int tab) {
        storeLayer* const shop = storeLayer::openOn(scene, tab);
        advance(0.6);
        return shop;
    }
    // A "store" reply as the game API client posts it.
    static void deliver(std::string text) {
        engine::NotificationCenter::getInstance()->postNotification("store", &text);
    }

    // Requests sent so far whose URL holds part.
    int requestsWith(const std::string& part) const {
        int count = 0;
        for (const std::string& line : logLines()) {
            if (line.rfind("send msg: ", 0) == 0 && line.find(part) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    static size_t cardCount(const storeLayer* shop, int tab) {
        return shop->getView(tab)->getInnerContainer()->getChildrenCount();
    }
    static engine::Node* card(const storeLayer* shop, int tab, const std::string& name) {
        return shop->getView(tab)->getInnerContainer()->getChildByName(name);
    }
    static engine::ui::Widget* widgetOf(engine::Node* root, const std::string& name) {
        return dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(root, name));
    }
    static std::string textOf(engine::Node* root, const std::string& name) {
        auto* const text = dynamic_cast<engine::ui::Text*>(UIUtils::seekNodeByName(root, name));
        return text != nullptr ? text->getString() : "(none)";
    }

    std::vector<std::string> videosAsked;
    int confirmations = 0;

private:
    int lobby = 0;
};

}  // namespace shoptest

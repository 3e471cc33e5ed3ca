#pragma once

// The results panel on a stand-in board layer, with the game's match-server client connected to
// the devserver in process under a logged-in player, so that what the panel reports (107, 108,
// 109, game messages) and the goods it spends are read where they arrive.

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "board/overData.h"
#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/goods_inventory.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "popups/overNode.h"
#include "tests/lobby/match_fixture.h"
#include "tests/support/widget_touch.h"

namespace overtest {

using matchtest::kRealLimit;

// One 107 as the match server received it.
struct Report {
    int type = 0;
    int value = 0;
};

class OverTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        TestJson::resetForTests();
    }

    // Logs in at the devserver as the lobby does (key material, inventory), then connects the
    // match-server client under that player.
    TestWebSocket* logIn(const std::string& uid) {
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
        EXPECT_TRUE(pumpUntil([&] { return replied; }, kRealLimit));
        centre->removeAllObservers(&reply);
        TestJson* const json = TestJson::getInstance();
        json->setGameJsonStr(reply);
        parsePropNumber(json->getArrayByKey("is"));
        return connectClient();
    }

    // A stand-in for the board layer the panel is added to.
    engine::Layer* boardLayer() {
        if (board_ == nullptr) {
            board_ = engine::Layer::create();
            director()->getRunningScene()->addChild(board_);
        }
        return board_;
    }

    // The panel as the board's hand-over opens it.
    overNode* openPanel(const overData& data) {
        overNode* const panel = overNode::create();
        EXPECT_NE(panel, nullptr);
        if (panel != nullptr) {
            boardLayer()->addChild(panel);
            panel->initUI(data);
        }
        return panel;
    }

    // After the running scene was replaced: the next panel gets a new stand-in.
    void resetBoard() { board_ = nullptr; }

    void closePanel(overNode* panel) {
        panel->removeFromParent(true);
        frame();
    }

    // Every 107 the server received, oldest first.
    std::vector<Report> reports() const {
        std::vector<Report> found;
        for (const std::string& text : serverLog.received()) {
            rapidjson::Document doc;
            doc.Parse(text.c_str());
            if (doc.IsObject() && doc.HasMember("code") && doc["code"] == 107) {
                found.push_back({doc["type"].GetInt(), doc["value"].GetInt()});
            }
        }
        return found;
    }
    bool waitForReports(size_t n) {
        return pumpUntil([&] { return reports().size() >= n; }, kRealLimit);
    }

    static void tap(engine::Node* node) {
        auto* const widget = dynamic_cast<engine::ui::Widget*>(node);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(engine_test::clickWidget(widget));
    }

    std::string toastText() const {
        engine::Scene* const running = director()->getRunningScene();
        engine::Node* const toast =
            running != nullptr ? running->getChildByName("toastNode") : nullptr;
        if (toast == nullptr || toast->getOpacity() == 0) {
            return "";
        }
        auto* const label = dynamic_cast<engine::Label*>(toast->getChildByName("toastLabel"));
        return label != nullptr ? label->getString() : "";
    }

    void giveCards(int n) {
        if (n > 0) {
            PropInfo card;
            card.id = "s4";
            card.num = n;
            card.type = 1;
            propMap["s4"] = card;
        } else {
            propMap.erase("s4");
        }
    }

private:
    engine::Layer* board_ = nullptr;
};

}  // namespace overtest

/*
 * Looks widgets up by name below a node and gives a placeholder when nothing fitting is there, so
 * a failed comparison shows what was read. RankTest opens the window through PopupTest, then pumps
 * until enough of the player's own rows hang on it. The notification counter doubles as the
 * observer's key, so tear-down can unsubscribe with its address alone.
 */
#pragma once

// The rank list and its rows as the lobby opens them, with the rows' texts and pictures read back.

#include <string>
#include <vector>

#include "common/TestHttpSprite.h"
#include "common/UIUtils.h"
#include "engine/sprite.h"
#include "engine/ui/table_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "popups/TestTableList.h"
#include "popups/rankItemNode.h"
#include "popups/rankListLayer.h"
#include "tests/popups/popup_fixture.h"

namespace ranktest {

// The casts try Text first, then TextAtlas. A missing node and a node of another class both give
// "(none)".
inline std::string textOf(engine::Node* root, const std::string& name) {
    engine::Node* const node = UIUtils::seekNodeByName(root, name);
    if (auto* const text = dynamic_cast<engine::ui::Text*>(node)) {
        return text->getString();
    }
    if (auto* const atlas = dynamic_cast<engine::ui::TextAtlas*>(node)) {
        return atlas->getString();
    }
    return "(none)";
}

// False also stands for a name that was not found.
inline bool shown(engine::Node* root, const std::string& name) {
    engine::Node* const node = UIUtils::seekNodeByName(root, name);
    return node != nullptr && node->isVisible();
}

inline std::string pictureOf(engine::Node* root, const std::string& name) {
    auto* const sprite = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(root, name));
    return sprite != nullptr ? sprite->getTextureName() : "(none)";
}

// The avatar a row put into its "headIamge".
inline TestHttpSprite* avatarOf(engine::Node* row) {
    engine::Node* const frame = UIUtils::seekNodeByName(row, "headIamge");
    if (frame == nullptr) {
        return nullptr;
    }
    for (engine::Node* const child : frame->getChildren()) {
        if (auto* const avatar = dynamic_cast<TestHttpSprite*>(child)) {
            return avatar;
        }
    }
    return nullptr;
}

// This player's rows: the window's own children that are rows.
inline std::vector<rankItemNode*> ownRows(const rankListLayer* window) {
    std::vector<rankItemNode*> rows;
    for (engine::Node* const child : window->getChildren()) {
        if (auto* const row = dynamic_cast<rankItemNode*>(child)) {
            rows.push_back(row);
        }
    }
    return rows;
}

// A hand-written "rankList" of n rows, place i + 1 with 300 - 2 i stars.
inline std::string rankReply(int n, int ownPlace) {
    // rankReply(2, 5) gives 玩家1 with score 300 and uid "5000", 玩家2 with 298 and "5001", and
    // "rank":5. With n = 0 the list is empty; from i = 151 on the scores are negative.
    std::string text = R"({"code":1,"rankList":[)";
    for (int i = 0; i < n; ++i) {
        text += i > 0 ? "," : "";
        text += R"({"awardType":0,"is":[],"nick":"玩家)" + std::to_string(i + 1) + R"(","num":)" +
                std::to_string(i + 1) + R"(,"pic":"1","score":)" + std::to_string(300 - 2 * i) +
                R"(,"uid":")" + std::to_string(5000 + i) + R"(","param":""})";
    }
    return text + R"(],"rank":)" + std::to_string(ownPlace) + "}";
}

class RankTest : public popuptest::PopupTest {
protected:
    void TearDown() override {
        // The callbacks capture this fixture, so they must be gone before it is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(&posts);
        PopupTest::TearDown();
    }

    // The window slid in, its first reply taken in.
    rankListLayer* openAndWait(size_t ownRowsExpected = 1) {
        rankListLayer* const window = open<rankListLayer>();
        if (window != nullptr) {
            // Running out of time marks the test failed but still returns the window, so callers
            // must not rely on the rows being there.
            EXPECT_TRUE(pumpUntil([&] { return ownRows(window).size() >= ownRowsExpected; }, 15));
        }
        return window;
    }

    // Null while the window has no list; the window itself must not be null.
    static engine::ui::TableView* tableOf(const rankListLayer* window) {
        return window->getTableList() != nullptr ? window->getTableList()->getTableView() : nullptr;
    }

    // One counter serves whatever names are passed, so posts holds their sum.
    void countPosts(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(
            &posts, [this](void*) { ++posts; }, name);
    }

    int posts = 0;
};

}  // namespace ranktest

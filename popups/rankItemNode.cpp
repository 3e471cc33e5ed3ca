/*
 * Fills a list row from a RankInfo. init loads the row's scene once and keeps it in rootNode;
 * setData then looks the parts up by name on each call and writes the new values into them, so it
 * needs a row whose init succeeded.
 */
#include "popups/rankItemNode.h"

#include <string>
#include <utility>

#include "common/TestHttpSprite.h"
#include "common/UIUtils.h"
#include "common/node_helpers.h"
#include "common/rank_ladder.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"

namespace {

// Null when the name is not found or belongs to a node of another type.
template <typename T>
T* find(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(UIUtils::seekNodeByName(root, name));
}

}  // namespace

rankItemNode* rankItemNode::create() {
    return engine::createWithInit<rankItemNode>();
}

bool rankItemNode::init() {
    if (!TableViewCell::init()) {
        return false;
    }
    rootNode = engine::ui::SceneLoader::load("skyRove/rankCellNode.csb");
    if (rootNode == nullptr) {
        engine::log("rankItemNode: no scene file, no row");
        return false;
    }
    rootNode->setScale(0.9f);
    addChild(rootNode);
    return true;
}

void rankItemNode::setData(const RankInfo& info) {
    if (auto* const name = find<engine::ui::Text>(rootNode, "nameLabel")) {
        name->setString(to_string_platform(info.nick.c_str()));
    }
    if (auto* const stars = find<engine::ui::TextAtlas>(rootNode, "starLabel")) {
        stars->setString(to_string_platform(info.score));
    }
    engine::Node* const noRank = UIUtils::seekNodeByName(rootNode, "noRank");
    // Hidden first, because only the branch for -1 shows it again.
    setShown(noRank, false);

    auto* const rankLabel = find<engine::ui::TextAtlas>(rootNode, "rankLabel");
    auto* const rankIcon = find<engine::Sprite>(rootNode, "rankIcon");
    // One of three looks is chosen, and each branch also hides the other two parts, so a row given
    // new data keeps no sign of its last place: -1 shows noRank, 2 shows the picture rank_2.png,
    // and 4 shows the digits.
    if (info.num == -1) {
        setShown(noRank, true);
        setShown(rankLabel, false);
        setShown(rankIcon, false);
    } else if (info.num <= 3) {
        setShown(rankLabel, false);
        setShown(rankIcon, true);
        const std::string icon = "skyRove/resources/rank_" + to_string_platform(info.num) + ".png";
        // Places below 1 have no picture: the icon keeps the one it had.
        if (rankIcon != nullptr && !rankIcon->setTexture(icon)) {
            engine::log("rankItemNode: no icon for place %d", info.num);
        }
    } else {
        setShown(rankIcon, false);
        if (rankLabel != nullptr) {
            rankLabel->setVisible(true);
            rankLabel->setString(to_string_platform(info.num));
        }
    }

    if (engine::Node* const frame = UIUtils::seekNodeByName(rootNode, "headIamge")) {
        if (TestHttpSprite* const avatar = TestHttpSprite::create()) {
            avatar->downloadImage("headIcon", info.pic, 80);
            // The avatar becomes a child of the frame, so this position counts from the frame's
            // origin and not from the row's.
            avatar->setPosition(22, 22);
            frame->addChild(avatar);
        }
    }

    // The pair holds the title's text first and its index second; the index picks the picture, so
    // index 2 loads rankNode/2.png.
    const std::pair<std::string, int> title = getRankStringByStar(info.score);
    if (auto* const badge = find<engine::Sprite>(rootNode, "rankSp")) {
        badge->setTexture("skyRove/resources/rankNode/" + to_string_platform(title.second) +
                          ".png");
    }
    if (auto* const text = find<engine::ui::Text>(rootNode, "rankInfor")) {
        text->setString(title.first);
    }
}

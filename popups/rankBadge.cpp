/*
 * Turns a star count into a picture of a rank. init loads the scene, keeps pointers to the parts
 * it finds and calls initUI, which splits the count into title, level and lit stars with the
 * ladder functions and leaves the star row to refreshStar. A part that the scene lacks stays null
 * and is skipped, so the badge still shows the rest.
 */
#include "popups/rankBadge.h"

#include <string>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/rank_ladder.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text_atlas.h"

namespace {

constexpr int kSlots = 5;
constexpr int kTopTitle = 9;

}  // namespace

rankBadge* rankBadge::create() {
    return engine::createWithInit<rankBadge>();
}

bool rankBadge::init() {
    if (!Node::init()) {
        return false;
    }
    engine::Node* const root = engine::ui::SceneLoader::load("skyRove/rankBadge.csb");
    if (root == nullptr) {
        engine::log("rankBadge: no scene file, no badge");
        return false;
    }
    addChild(root);
    badge = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(root, "badge"));
    labelSprite = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(root, "label_sprite"));
    label = dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(root, "label"));
    starNode = UIUtils::seekNodeByName(root, "star_di");
    initUI();
    return true;
}

void rankBadge::initUI() {
    const int stars = starNumberArray[0];
    const int title = getRankIndexByStar(stars);
    const RankTitle rank = getRankTitle(title);
    int level = 0;
    int lit = 0;
    if (title == kTopTitle) {
        // The top title counts its stars above its start; the star row stays as laid out.
        level = stars - rank.firstStar;
    } else {
        const int above = stars - rank.firstStar;
        int filled = 0;
        // Finds the highest sub-level whose start lies strictly below the count, so a full row
        // stays in its sub-level until one more star comes. With 3 sub-levels of 3 stars, 3 stars
        // above the start give filled 0, lit 3 and level 3; 4 stars give filled 1, lit 1 and level
        // 2. Levels thus count down to 1. At 0 no k matches, so filled stays 0 and nothing is lit.
        for (int k = rank.subLevels - 1; k >= 0; --k) {
            if (k * rank.starsPerSubLevel < above) {
                filled = k;
                break;
            }
        }
        lit = above > 0 ? above - filled * rank.starsPerSubLevel : 0;
        level = rank.subLevels - filled;
    }
    const std::string index = std::to_string(title);
    if (badge != nullptr) {
        badge->setTexture("skyRove/resources/rankNode/" + index + ".png");
    }
    if (labelSprite != nullptr) {
        labelSprite->setTexture("skyRove/popup/rank/label_" + index + ".png");
    }
    if (label != nullptr) {
        label->setString(std::to_string(level));
    }
    if (title != kTopTitle) {
        refreshStar(rank.starsPerSubLevel, lit);
    }
}

void rankBadge::refreshStar(int count, int lit) {
    if (starNode == nullptr) {
        return;
    }
    static const float kThreeSlotX[] = {31, 84, 137};
    for (int j = 0; j < kSlots; ++j) {
        engine::Node* const slot = starNode->getChildByName("an_" + std::to_string(j));
        engine::Node* const star = starNode->getChildByName("light_" + std::to_string(j));
        // Slots past count are hidden here, and nothing in this class shows them again.
        if (j >= count) {
            if (slot != nullptr) {
                slot->setVisible(false);
            }
            if (star != nullptr) {
                star->setVisible(false);
            }
        }
        // Three slots get fixed positions, so repeating this for each j changes nothing.
        if (count == 3) {
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i);
                if (engine::Node* const s = starNode->getChildByName("an_" + n)) {
                    s->setPositionX(kThreeSlotX[i]);
                }
                if (engine::Node* const s = starNode->getChildByName("light_" + n)) {
                    s->setPositionX(kThreeSlotX[i]);
                }
            }
        } else if (count == 4 && slot != nullptr) {
            // Four slots move 17 to the right of where they stand, and the lit star takes its
            // slot's x. The shift is relative, so a second call on the same badge would move them
            // again.
            const float x = slot->getPositionX() + 17;
            slot->setPositionX(x);
            if (star != nullptr) {
                star->setPositionX(x);
            }
        }
    }
    for (int j = 0; j < count && j < kSlots; ++j) {
        if (engine::Node* const star = starNode->getChildByName("light_" + std::to_string(j))) {
            star->setVisible(j < lit);
        }
    }
}

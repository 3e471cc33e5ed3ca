/*
 * Builds the ladder window from a loaded scene, a rankBadge and ten cards loaded one by one into a
 * scroll view. init must set rootNode before it calls initUI, which searches that node and adds to
 * it. The stars are read while the window is built, so an open window does not follow a later
 * change.
 */
#include "popups/rankInforNode.h"

#include <algorithm>
#include <string>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_atlas.h"
#include "lobby/ranked_start.h"
#include "popups/rankBadge.h"

namespace {

constexpr int kTitles = 10;

// A card without this label, or with another kind of node under the name, is left as it is.
void setDigits(engine::Node* card, const char* name, int value) {
    if (auto* const label = dynamic_cast<engine::ui::TextAtlas*>(card->getChildByName(name))) {
        label->setString(std::to_string(value));
    }
}

}  // namespace

// The top title's card counts to its own start: the ladder has no stars beyond it.
const int rankInforNode::startStars[10] = {0, 9, 21, 41, 61, 86, 111, 141, 171, 201};
// Must stay in step with startStars: each entry but the last is the start of the next title.
const int rankInforNode::nextStars[10] = {9, 21, 41, 61, 86, 111, 141, 171, 201, 201};

rankInforNode* rankInforNode::create() {
    return engine::createWithInit<rankInforNode>();
}

bool rankInforNode::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/rankInforNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "closeBtn",
                             [this](engine::ui::Widget*) { closeAndRemove(); });
    UIUtils::initButtonClick(rootNode, "start", [](engine::ui::Widget*) { startRankedMatch(); });
    initUI();
    return true;
}

void rankInforNode::initUI() {
    if (rankBadge* const badge = rankBadge::create()) {
        if (engine::Node* const place = UIUtils::seekNodeByName(rootNode, "badgePosNode")) {
            badge->setPosition(place->getPosition());
        }
        rootNode->addChild(badge);
    }
    auto* const scroll =
        dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(rootNode, "ScrollView_1"));
    if (scroll == nullptr) {
        engine::log("rankInforNode: no ScrollView_1, no title cards");
        return;
    }
    const int stars = starNumberArray[0];
    for (int i = 0; i < kTitles; ++i) {
        engine::Node* const card = engine::ui::SceneLoader::load("skyRove/rankInforDi.csb");
        if (card == nullptr) {
            return;
        }
        // Card 0 stands at x 100 and card 9 at x 1990.
        card->setPosition(100 + 210 * i, 125);
        // Capped at the card's own goal: with 30 stars, cards 0 and 1 show 9 and 21, and the cards
        // from 2 on show 30, even where the title starts higher.
        setDigits(card, "nowLabel", std::min(stars, nextStars[i]));
        setDigits(card, "aimLabel", startStars[i]);
        setDigits(card, "nextLabel", nextStars[i]);
        if (auto* const picture = dynamic_cast<engine::Sprite*>(card->getChildByName("badge"))) {
            picture->setTexture("skyRove/resources/rankNode/" + std::to_string(i) + ".png");
        }
        scroll->addChild(card);
    }
}

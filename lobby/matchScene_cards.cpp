// The waiting panel, the matched players' panel with its banners and vs badge, and the cards.
#include <string>

#include "common/TestCircleHead.h"
#include "common/TestHttpSprite.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/sprite.h"
#include "engine/ui/layout.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text.h"
#include "lobby/matchScene.h"

namespace {

// Equals the 600 and 100 of the two slide-in moves in runBanner; change them together, or the
// banners miss their resting place.
constexpr float kBannerSlide = 700;
constexpr float kBannerOut = 900;
constexpr float kAvatarSize = 100;
constexpr float kAvatarRadius = 40;
const engine::Vec2 kAvatarPosition(-2, 52);

engine::Sprite* spriteIn(engine::Node* root, const std::string& name) {
    return dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(root, name));
}

// Slots at or past the table's player count have no card.
int cardCount() {
    // Clamped to 0 .. 4 because the result bounds the index into seatPositions: 2 players give
    // slots 0 and 1, a value of 6 gives four cards and a negative one none.
    return flyPeople < 0 ? 0 : (flyPeople > 4 ? 4 : flyPeople);
}

}  // namespace

void matchScene::showWaitNode() {
    matchStartNode->setVisible(false);
    waitNode->setVisible(true);
    // An endless pulse between 1.1 and 0.9 of full scale, one second per round.
    if (engine::Sprite* const ring = spriteIn(waitNode, "quan2")) {
        ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 0.9f))));
    }
    for (int slot = 0; slot < cardCount(); ++slot) {
        initMatchInfor(slot, true, waitNode, seatPositions[slot]);
    }
}

void matchScene::showMatchSuccess() {
    matchStartNode->setVisible(true);
    waitNode->setVisible(false);
    engine::Sprite* const blue = spriteIn(matchStartNode, "lan");
    engine::Sprite* const yellow = spriteIn(matchStartNode, "huang");
    // Must be set before runBanner, which takes its badge from this field.
    vsSprite = spriteIn(matchStartNode, "vs");
    for (int slot = 0; slot < cardCount(); ++slot) {
        initMatchInfor(slot, false, matchStartNode, seatPositions[slot]);
    }
    // The banners slide in from opposite sides, meet under the badge for 0.4 s and fly out.
    if (blue != nullptr) {
        // The banners lie at their meeting point in the scene file, so they stay transparent until
        // runBanner has moved them to the side.
        blue->setOpacity(0);
        // Just one banner carries the badge, otherwise it would be shown and scaled twice.
        runBanner(blue, 1, true);
    }
    if (yellow != nullptr) {
        yellow->setOpacity(0);
        runBanner(yellow, -1, false);
    }
}

// The moves are relative to where the banner lies. With direction 1 and a start at x = 0 it jumps
// to -700, slides to -100 in the first second and slowly to 0 in the second, waits 0.4 s and
// leaves for 900. Direction -1 mirrors this.
void matchScene::runBanner(engine::Node* banner, float direction, bool withBadge) {
    // A local copy, so the callbacks keep the badge they were made with and do not read the field
    // later.
    engine::Sprite* const badge = vsSprite;
    auto* const opaque = engine::CallFunc::create([banner] { banner->setOpacity(255); });
    auto* const showBadge = engine::CallFunc::create([badge, withBadge] {
        if (!withBadge || badge == nullptr) {
            return;
        }
        badge->setVisible(true);
        if (badge->isVisible()) {
            badge->runAction(engine::ScaleTo::create(0.2f, 1.5f));
        }
    });
    auto* const hideBadge = engine::CallFunc::create([badge, withBadge] {
        if (withBadge && badge != nullptr) {
            badge->setVisible(false);
        }
    });
    // The tiny duration makes the first move a jump, and opaque follows it so that the jump is not
    // seen.
    banner->runAction(engine::Sequence::create(
        engine::MoveBy::create(0.0001f, engine::Vec2(-kBannerSlide * direction, 0)), opaque,
        engine::MoveBy::create(1.0f, engine::Vec2(600 * direction, 0)),
        engine::MoveBy::create(1.0f, engine::Vec2(100 * direction, 0)), showBadge,
        engine::DelayTime::create(0.4f), hideBadge,
        engine::MoveBy::create(0.2f, engine::Vec2(kBannerOut * direction, 0))));
}

void matchScene::initMatchInfor(int slot, bool waiting, engine::Node* parent,
                                const engine::Vec2& position) {
    // The slot indexes the four-entry player arrays further down.
    if (slot < 0 || slot > 3 || parent == nullptr) {
        return;
    }
    engine::Node* const card = engine::ui::SceneLoader::load("skyRove/matchInfor.csb");
    if (card == nullptr) {
        engine::log("matchScene: no card file");
        return;
    }
    card->setPosition(position);
    parent->addChild(card);
    engine::Sprite* const leftFrame = spriteIn(card, "0");
    engine::Sprite* const rightFrame = spriteIn(card, "1");
    // Slot 0 is the own player, marked by a different frame picture and the head item chosen in
    // selectHead.
    if (slot == 0) {
        if (leftFrame != nullptr) {
            leftFrame->setTexture("skyRove/match/match_7.png");
        }
        if (engine::Sprite* const headItem = spriteIn(card, "t")) {
            headItem->setTexture("skyRove/resources/goodsIcon/t" + std::to_string(selectHead) +
                                 ".png");
        }
    }
    // The card file holds a frame for either side. The choice must agree with seatPositions, where
    // slots 0 and 3 have x = -200.
    const bool onLeft = slot == 0 || slot == 3;
    if (leftFrame != nullptr) {
        leftFrame->setVisible(onLeft);
    }
    if (rightFrame != nullptr) {
        rightFrame->setVisible(!onLeft);
    }
    // Stops before any player data is shown: the slots already hold the prepared opponents, who
    // must not appear while the search is on.
    if (waiting) {
        return;
    }
    if (TestHttpSprite* const avatar = TestHttpSprite::create()) {
        avatar->downloadImage("headIcon", avatarUrlArray[slot], kAvatarSize);
        if (TestCircleHead* const head = TestCircleHead::create(kAvatarRadius, avatar)) {
            head->setPosition(kAvatarPosition);
            card->addChild(head);
        }
    }
    // In an online match this shows whatever the slot holds when the card is built, so the arrays
    // must be filled before showMatchSuccess.
    if (auto* const name = dynamic_cast<engine::ui::Text*>(UIUtils::seekNodeByName(card, "name"))) {
        name->setString(nickNameArray[slot]);
    }
}

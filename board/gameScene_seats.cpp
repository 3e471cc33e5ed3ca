// Planes of the match, this player's touches on them, and the four player heads with badges.
#include <array>
#include <string>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "common/TestCircleHead.h"
#include "common/TestHttpSprite.h"
#include "common/globals.h"
#include "common/rank_ladder.h"
#include "engine/armature/armature_display.h"
#include "engine/armature/armature_factory.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"

namespace {

constexpr float kHeadPictureSize = 100;
constexpr float kHeadRadius = 40;

// Both ends are checked because the per-seat tables and arrays below are indexed 0 to 3, while a
// seat not yet known is passed around as a negative number.
bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

// Writes the text only if the named child exists and is a Text; otherwise the head stays as the
// scene file drew it. The head itself must not be null, which refreshHead checks before calling.
void setText(engine::Node* head, const std::string& child, const std::string& text) {
    if (auto* const label = dynamic_cast<engine::ui::Text*>(head->getChildByName(child))) {
        label->setString(text);
    }
}

}  // namespace

// Mode 0 gives 2 planes a seat, so indexes 0 to 7; other modes give 4, so 0 to 15. All four seats
// are always walked, even with two players, so that an index stands for the same start point in
// either kind of match.
void gameScene::initChess() {
    const bool fast = flyMode == 0;
    const int planesPerSeat = fast ? 2 : 4;
    const bool withSideSeats = flyPeople == 4;
    for (int index = 0; index < 4 * planesPerSeat; ++index) {
        createSkyRoveByValue(index, planesPerSeat, withSideSeats);
    }
}

void gameScene::createSkyRoveByValue(int index, int planesPerSeat, bool withSideSeats) {
    // Integer division turns the running index into a seat: with 4 planes a seat, index 9 gives
    // seat 2; with 2 a seat, index 5 also gives seat 2. A count of zero or less becomes seat -1,
    // which the next check refuses and which avoids a division by zero.
    const int seat = planesPerSeat > 0 ? index / planesPerSeat : -1;
    // The index needs its own test, as -1 / 4 truncates to 0 and would pass for a valid seat.
    if (index < 0 || !isSeat(seat) || chessNode == nullptr) {
        engine::log("gameScene: no plane %d with %d a seat", index, planesPerSeat);
        return;
    }
    chess* const plane = chess::create();
    if (plane == nullptr) {
        return;
    }
    chessNode->addChild(plane);
    // Every created plane goes into allPlanes, including those that leave this method early below;
    // boutPlanes holds only planes that take part.
    allPlanes.pushBack(plane);
    plane->setPosition(chessPos::getInstance()->startPos(index));
    plane->setScale(flyMode == 0 ? 1.0f : 0.6f);
    plane->chessIndex = index;

    // Side seats of a two-player match stay empty: their planes wait unseen in the hangar.
    if (seat == 1 || seat == 3) {
        if (!withSideSeats) {
            return;
        }
    }
    plane->bout = seat;
    if (engine::Node* const role = plane->getChildByName("role")) {
        role->setVisible(true);
    }
    plane->setRoleSpriteFrame(seat, seat);
    // The tag numbers the planes within their seat in creation order. Messages such as
    // sendMoveFinish name a plane by this tag, so changing the creation order changes which plane
    // a message means.
    plane->setTag(planeTagCounter[seat]++);
    boutPlanes[seat].pushBack(plane);
    // This needs myBout to be settled already, so seatStep runs decisionPlayerBout before
    // initChess. The list is set again at each own plane and is complete after the last one.
    if (seat == myBout) {
        myPlanes = boutPlanes[seat];
    }
}

// Listeners are added only for the planes in myPlanes at this moment, so it has to run after
// initChess.
void gameScene::touchEventListener() {
    engine::Input* const input = engine::Director::getInstance()->getInput();
    for (chess* const plane : myPlanes) {
        engine::TouchListener* const listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onBegan = [this, plane](const engine::Touch& touch) {
            return touchPlaneBegan(touch, plane);
        };
        input->addListener(listener, plane);
    }
}

bool gameScene::touchPlaneBegan(const engine::Touch& touch, chess* plane) {
    // The touch is brought into the plane's own coordinates, where its scale of 1.0 or 0.6 is
    // already undone, so the unscaled content size is the right bound.
    const engine::Vec2 local = plane->convertToNodeSpace(touch.getLocation());
    const engine::Size& size = plane->getContentSize();
    if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height) {
        // Returning false leaves the touch to other listeners; returning true claims it, and the
        // swallowing set in touchEventListener then keeps it from them.
        return false;
    }
    // The previous choice is cleared first, so touchPlaneChosen starts without a leftover plane or
    // tag.
    chosenPlane = nullptr;
    chosenTag = -1;
    touchPlaneChosen(plane);
    return true;
}

void gameScene::changeChessSkin() {
    for (chess* const plane : allPlanes) {
        plane->setRoleSpriteFrame(plane->bout, plane->bout);
    }
}

// A result other than null also proves that the seat is 0 to 3, so callers may index the per-seat
// tables with it.
engine::Node* gameScene::headOf(int seat) const {
    if (!isSeat(seat) || rootNode == nullptr) {
        return nullptr;
    }
    return rootNode->getChildByName("head" + std::to_string(seat));
}

// Adds a flag and one round picture per head and removes none, so a second call would stack
// another set on top. It needs myBout and otherBout settled, as they decide which player data each
// head shows.
void gameScene::refreshHead() {
    engine::armature::Factory* const factory = engine::armature::Factory::getInstance();
    factory->loadSkeletonData("skyRove/dragonBones/qizhi/NewProject_ske.json", "NewProject");
    factory->loadAtlasData("skyRove/dragonBones/qizhi/NewProject_tex.json", "NewProject");
    if (engine::armature::ArmatureDisplay* const flag =
            factory->buildArmatureDisplay("Armature", "NewProject")) {
        flag->play("newAnimation", -1);
        if (isSeat(myBout)) {
            flag->setPosition(flagPointTable[myBout]);
        }
        flag->setScale(0.75f);
        if (headNode != nullptr) {
            headNode->addChild(flag);
        }
    }

    // Slot 0 is this player, 1 the online opponent or the computer opponent of a two-player
    // match; further seats take the next free slots in seat order.
    int nextSlot = computer != 0 ? 1 : 2;
    for (int seat = 0; seat < 4; ++seat) {
        engine::Node* const head = headOf(seat);
        if (head == nullptr) {
            continue;
        }
        int slot = -1;
        // A frame of -1 means the head keeps its present picture; this is the case for seats that
        // draw from nextSlot.
        int frame = -1;
        if (seat == myBout) {
            slot = 0;
            frame = selectHead;
        } else if (seat == otherBout) {
            slot = 1;
            frame = otherHead;
        } else if (flyPeople == 4) {
            slot = nextSlot++;
        } else if (seat == 1 || seat == 3) {
            head->setVisible(false);
            continue;
        } else {
            slot = 1;
            frame = otherHead;
        }
        // The player arrays are read up to slot 3. Slot 4 comes up when no seat equals myBout in a
        // four-seat computer match, since all four seats then draw from 1 upwards.
        if (slot > 3) {
            engine::log("gameScene: no player slot left for seat %d", seat);
            continue;
        }

        setText(head, "name", nickNameArray[slot]);
        setText(head, "rank", getRankStringByStar(starNumberArray[slot]).first);
        if (frame >= 0) {
            if (auto* const picture = dynamic_cast<engine::Sprite*>(head->getChildByName("t"))) {
                picture->setTexture("skyRove/resources/goodsIcon/t" + std::to_string(frame) +
                                    ".png");
            }
        }
        TestHttpSprite* const avatar = TestHttpSprite::create();
        if (avatar == nullptr) {
            continue;
        }
        avatar->downloadImage("headIcon", avatarUrlArray[slot], kHeadPictureSize);
        if (TestCircleHead* const circle = TestCircleHead::create(kHeadRadius, avatar)) {
            circle->setPosition(headBadgeTable[seat]);
            head->addChild(circle);
        }
    }
}

// The badge lands on the same point as the round picture from refreshHead and is added to the same
// head.
void gameScene::addHeadBadge(int seat, const std::string& picture) {
    engine::Node* const head = headOf(seat);
    if (head == nullptr) {
        engine::log("gameScene: no head for seat %d", seat);
        return;
    }
    if (engine::Sprite* const badge = engine::Sprite::create(picture)) {
        badge->setPosition(headBadgeTable[seat]);
        head->addChild(badge);
    }
}

// The place is the number of seats whose state is 1. With two such seats the badge is rank_2.png;
// with none the number is raised to 1, so the file name never asks for rank_0.png.
void gameScene::finishFunc(int seat) {
    int home = 0;
    for (const int state : boutState) {
        if (state == 1) {
            ++home;
        }
    }
    addHeadBadge(seat, "skyRove/resources/rank_" + std::to_string(home < 1 ? 1 : home) + ".png");
}

void gameScene::offLineFunc(int seat) {
    addHeadBadge(seat, "skyRove/game/offline.png");
}

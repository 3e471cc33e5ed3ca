// Throwable items: the target, the panel, throws and purchases, the throw's flight, and the
// throws other seats answer with.
#include <array>
#include <string>

#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "common/GameInfor.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_server.h"
#include "common/local_data.h"
#include "engine/actions.h"
#include "engine/armature/armature_display.h"
#include "engine/armature/armature_factory.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"

namespace {

// Number of item kinds. The item index, 0 to 4, is shared by kPackSize, kItemPicture, the enum,
// itemCount and the names of the panel's child nodes, so a new kind or another order has to be
// carried through all of them.
constexpr int kItems = 5;
constexpr int kPackPrice = 10;
// Units in one pack by item index, each pack at kPackPrice: 10 buys 30 eggs but only 15 bricks.
constexpr std::array<int, kItems> kPackSize = {30, 20, 20, 15, 15};
constexpr std::array<const char*, kItems> kItemPicture = {"egg.png", "hua.png", "tuohai.png",
                                                          "zuiba.png", "zhuant.png"};
// Local key that counts openings of the panel, up to three, for the hint in onBtnShowInteract.
constexpr const char* kShownCountKey = "show_interact_count";
constexpr const char* kNotEnough = "道具数量不足,点击道具下方按钮购买";
constexpr const char* kNoTarget = "点击头像选择发送对象";

enum item { egg = 0, flower = 1, slipper = 2, mouth = 3, brick = 4 };

bool isSeat(int seat) {
    return seat >= 0 && seat < 4;
}

bool isItem(int index) {
    return index >= 0 && index < kItems;
}

// Goods id of an item as reported to the server, for example "a2" for the slipper.
std::string goodsId(int index) {
    return "a" + std::to_string(index);
}

// A spend or a purchase of board goods, confirmed by the server.
void reportGoods(const std::string& id, int num) {
    PropInfo goods;
    goods.id = id;
    goods.num = num;
    changePropToServer(goods, 17, 1, "", true);
}

// The skeletal animation met at the target, playing and hidden until the item arrives.
engine::armature::ArmatureDisplay* arrivalAnimation(int index) {
    // Slipper and brick keep this default. The mouth would get it too, but useHudongProp returns
    // before asking for its animation.
    const char* name = "NewProject_2";
    const char* folder = "boom";
    if (index == egg) {
        name = "jidan";
        folder = "egg";
    } else if (index == flower) {
        name = "flower";
        folder = "flower";
    }
    const std::string base = std::string("skyRove/game/interact/") + folder + "/" + name;
    engine::armature::Factory* const factory = engine::armature::Factory::getInstance();
    // Loaded each time: another file carries the data name "NewProject_2" too.
    factory->loadSkeletonData(base + "_ske.json", name);
    factory->loadAtlasData(base + "_tex.json", name);
    engine::armature::ArmatureDisplay* const display =
        factory->buildArmatureDisplay("Armature", name);
    if (display != nullptr) {
        display->play("newAnimation", -1);
        display->setName("interactAnimation");
    }
    return display;
}

}  // namespace

// Seeds the social draws and wires the buttons. Loop indices are captured by value, so each
// handler keeps its own seat or item. Without an item panel, the dialog, meme and head buttons
// still work, as they are wired before the null check.
void gameScene::initSocialUI() {
    // From the clock's second, like the die: one seed repeats a match.
    socialDraw.seed(
        static_cast<unsigned>(engine::Director::getInstance()->getClock().wallSeconds()));
    UIUtils::initButtonClick(rootNode, "dialog", [this](engine::ui::Widget*) { touchDialog(); });
    for (int k = 0; k < 4; ++k) {
        UIUtils::initButtonClick(DialogNode, "logBtn" + std::to_string(k),
                                 [this, k](engine::ui::Widget*) { touchWhLog(k); });
    }
    UIUtils::initButtonClick(rootNode, "meme",
                             [this](engine::ui::Widget*) { touchEmontionNode(); });
    for (int seat = 0; seat < 4; ++seat) {
        if (headBtn[seat] != nullptr) {
            headBtn[seat]->addClickEventListener(
                [this, seat](engine::ui::Widget*) { onBtnSelectHead(seat); });
        }
    }
    if (interactNode == nullptr) {
        return;
    }
    UIUtils::initButtonClick(interactNode, "close",
                             [this](engine::ui::Widget*) { onBtnCloseInteract(); });
    // Direct children only: the die has children "0" to "5" too.
    for (int i = 0; i < kItems; ++i) {
        engine::Node* const holder = interactNode->getChildByName(std::to_string(i));
        if (holder == nullptr) {
            continue;
        }
        UIUtils::initButtonClick(holder, "goods",
                                 [this, i](engine::ui::Widget*) { onBtnSelectInteract(i); });
        UIUtils::initButtonClick(holder, "buy",
                                 [this, i](engine::ui::Widget*) { onBtnBuyInteract(i); });
    }
}

void gameScene::onBtnSelectHead(int seat) {
    // No target can be picked at this player's own seat, during this player's own turn, or at a
    // seat that has finished or is out.
    if (!isSeat(seat) || seat == myBout || nowBout == myBout || boutState[seat] != 0) {
        return;
    }
    if (s2 != nullptr && rootNode != nullptr) {
        if (engine::Node* const head = rootNode->getChildByName("head" + std::to_string(seat))) {
            s2->setPosition(head->getPosition());
        }
        s2->setVisible(true);
    }
    itemTarget = seat;
    // A newly picked target starts from zero, which lets the next throw count as the first one in
    // sendInfor and draw answers again.
    throwCount = 0;
    // Picking another head while the panel is open changes only the target; the panel is not
    // reopened, so the selected item stays.
    if (interactNode != nullptr && !interactNode->isVisible()) {
        onBtnShowInteract();
    }
}

// Opens the panel with the egg selected. During this player's own turn it closes the panel
// instead, which also clears the target.
void gameScene::onBtnShowInteract() {
    if (nowBout == myBout) {
        closeInteract();
        return;
    }
    if (interactNode == nullptr) {
        return;
    }
    interactNode->setVisible(true);
    interactNode->setOpacity(0);
    interactNode->setScale(0.01f);
    interactNode->setOpacity(255);
    interactNode->runAction(engine::ScaleTo::create(0.3f, 1.0f));
    selectedItem = 0;
    engine::Node* const first = interactNode->getChildByName("0");
    if (s1 != nullptr && first != nullptr) {
        s1->setPositionX(first->getPositionX());
    }
    const int shown = getDataFromLocal(kShownCountKey);
    // The hint appears on the first three openings: stored counts 0, 1 and 2 become 1, 2 and 3,
    // and from 3 on nothing more is written.
    if (shown < 3) {
        setDataToLocal(kShownCountKey, shown + 1);
        if (newPlayer != nullptr && !newPlayer->isVisible()) {
            newPlayer->setVisible(true);
        }
    }
    refreshInteractNumber();
    // The pulse started by onBtnSelectInteract repeats forever, so one left from an earlier
    // opening is stopped here.
    for (int i = 0; i < kItems; ++i) {
        engine::Node* const holder = interactNode->getChildByName(std::to_string(i));
        if (engine::Node* const buy = holder != nullptr ? holder->getChildByName("buy") : nullptr) {
            buy->stopAllActions();
        }
    }
}

// Shared by the close button and by the paths that find it is this player's turn. Setting
// itemTarget to -1 means no target, so a head has to be picked again before the next throw.
void gameScene::closeInteract() {
    throwCount = 0;
    if (interactNode != nullptr) {
        interactNode->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.3f), engine::Hide::create()));
    }
    if (newPlayer != nullptr && newPlayer->isVisible()) {
        newPlayer->setVisible(false);
    }
    if (s2 != nullptr) {
        s2->setVisible(false);
    }
    itemTarget = -1;
}

void gameScene::onBtnCloseInteract() {
    closeInteract();
}

void gameScene::refreshInteractNumber() {
    if (interactNode == nullptr) {
        return;
    }
    for (int i = 0; i < kItems; ++i) {
        engine::Node* const holder = interactNode->getChildByName(std::to_string(i));
        engine::Node* const goods = holder != nullptr ? holder->getChildByName("goods") : nullptr;
        auto* const number = goods != nullptr
                                 ? dynamic_cast<engine::ui::Text*>(goods->getChildByName("number"))
                                 : nullptr;
        if (number != nullptr) {
            const size_t at = static_cast<size_t>(i);
            // Free eggs are kept apart from owned ones but shown as one sum: 3 owned and 2 free
            // read as 5.
            number->setString(std::to_string(itemCount[at] + (i == egg ? free_egg : 0)));
        }
    }
}

// A tap both selects and throws. Stock is checked before the target, so an empty item brings the
// shortage toast and the pulsing buy button even when no head is picked.
void gameScene::onBtnSelectInteract(int index) {
    if (!isItem(index) || interactNode == nullptr) {
        return;
    }
    selectedItem = index;
    engine::Node* const holder = interactNode->getChildByName(std::to_string(index));
    if (s1 != nullptr && holder != nullptr) {
        s1->setPositionX(holder->getPositionX());
    }
    // One free egg is enough to throw when itemCount for the egg is 0.
    const bool freeEgg = index == egg && free_egg >= 1;
    if (!freeEgg && itemCount[static_cast<size_t>(index)] <= 0) {
        showAllToast(kNotEnough);
        if (engine::Node* const buy = holder != nullptr ? holder->getChildByName("buy") : nullptr) {
            // One pulse at a time, however often the item is tapped.
            buy->stopAllActions();
            buy->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.25f, 1.0f),
                engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.25f, 1.0f),
                engine::DelayTime::create(2.0f))));
        }
        return;
    }
    if (itemTarget == -1) {
        showAllToast(kNoTarget);
        return;
    }
    onBtnSendInteract();
}

void gameScene::onBtnSendInteract() {
    // Tested again here because the turn can pass to this player while the panel is still open.
    if (nowBout == myBout) {
        closeInteract();
        return;
    }
    if (itemTarget == -1) {
        showAllToast(kNoTarget);
        return;
    }
    // An index out of range falls back to the egg, so the array access below stays within its five
    // entries.
    const int index = isItem(selectedItem) ? selectedItem : egg;
    // A reference, so that the decrement below changes itemCount itself.
    int& owned = itemCount[static_cast<size_t>(index)];
    // Free eggs go before owned ones. They are saved locally and not reported to the server, so
    // the number is refreshed right here, with no confirmation to wait for.
    if (index == egg && free_egg > 0) {
        free_egg -= 1;
        setDataToLocal("free_egg", free_egg);
        sendInfor(index, itemTarget, myBout);
        refreshInteractNumber();
    } else if (owned > 0) {
        // Taken off before the report, so a quick second tap already sees the lower count: with
        // one left, it gets the shortage toast.
        owned -= 1;
        // The count on show follows the server's confirmation.
        reportGoods(goodsId(index), -1);
        sendInfor(index, itemTarget, myBout);
    } else {
        showAllToast(kNotEnough);
    }
}

// Adds one pack and sends two reports, the goods gained and the price paid. For item 3 that is 15
// of "a3", then -10 of "bn".
void gameScene::onBtnBuyInteract(int index) {
    if (!isItem(index)) {
        return;
    }
    if (coinNumber < kPackPrice) {
        showAllToast("钻石不足,无法购买");
        return;
    }
    showAllToast("购买成功");
    engine::Node* const holder =
        interactNode != nullptr ? interactNode->getChildByName(std::to_string(index)) : nullptr;
    if (engine::Node* const buy = holder != nullptr ? holder->getChildByName("buy") : nullptr) {
        // Stopping the pulse can leave the button anywhere up to 1.2 times its size, so the scale
        // is set back to 1.
        buy->stopAllActions();
        buy->setScale(1.0f);
    }
    const int size = kPackSize[static_cast<size_t>(index)];
    itemCount[static_cast<size_t>(index)] += size;
    reportGoods(goodsId(index), size);
    reportGoods("bn", -kPackPrice);
}

// Tells the other side and plays the flight here. Received throws go straight to useHudongProp
// instead, since passing them through this method would send them out again.
void gameScene::relayThrow(int index, int target, int thrower) {
    GameInfor info;
    info.m_type = index;
    info.m_obj = target;
    info.m_user = thrower;
    sendGameMessage("interact", info);
    useHudongProp(index, target, thrower);
}

// Sends one throw of this player and, on the first at a target, may schedule throws back. With
// throwCount at 0 the draws below are made; at any other value the throw is only counted.
void gameScene::sendInfor(int index, int target, int thrower) {
    relayThrow(index, target, thrower);
    if (throwCount != 0) {
        throwCount += 1;
        return;
    }
    // Only the first throw at a target may bring throws back.
    if (socialDraw.next() > 0.3) {
        // A draw below 0.4 answers with an egg; otherwise a second draw picks one of the other
        // kinds, so 0.5 gives 1 + 2 = 3, the mouth. The number of draws differs by branch, and an
        // added draw would shift every later result from the same seed.
        const int answer =
            socialDraw.next() < 0.4 ? egg : 1 + static_cast<int>(4 * socialDraw.next());
        // For draws from 0 up to but not including 1 this gives one to four throws: 0.6 gives 1 +
        // 2 = 3, started after 4.4, 4.8 and 5.2 seconds.
        const int throws = 1 + static_cast<int>(4 * socialDraw.next());
        if (nowBout != target) {
            for (int j = 1; j <= throws; ++j) {
                runAction(engine::Sequence::create(
                    engine::DelayTime::create(4.0f + 0.4f * static_cast<float>(j)),
                    engine::CallFunc::create([this, answer, target, thrower]() {
                        aiBeatFunc(answer, target, thrower);
                    })));
            }
        }
    }
    throwCount += 1;
}

// Runs when a delayed answer falls due, so the turn is tested at that moment: answers still
// waiting are dropped if the answering seat is then on turn. Roles are swapped against sendInfor,
// as the seat that was hit is now the thrower.
void gameScene::aiBeatFunc(int index, int answerer, int target) {
    // Only computer seats throw back.
    if (nowBout == answerer || answerer == otherBout || answerer == myBout) {
        return;
    }
    relayThrow(index, target, answerer);
}

// Lets a seat throw a burst at another with the given probability: at 0.7, a draw of 0.8 ends it
// here. Otherwise one to five items of a single kind follow, the first after 4.3 seconds and the
// rest 0.3 seconds apart.
void gameScene::aiUseInteract(int target, int thrower, float probability) {
    if (static_cast<float>(socialDraw.next()) > probability) {
        return;
    }
    const int index = socialDraw.next() > 0.7 ? slipper : egg;
    const int throws = 1 + static_cast<int>(5 * socialDraw.next());
    for (int j = 1; j <= throws; ++j) {
        runAction(
            engine::Sequence::create(engine::DelayTime::create(4.0f + 0.3f * static_cast<float>(j)),
                                     engine::CallFunc::create([this, index, target, thrower]() {
                                         // Tested for each item as it falls due, so a burst breaks
                                         // off once the thrower's own turn has come.
                                         if (nowBout == thrower) {
                                             return;
                                         }
                                         relayThrow(index, target, thrower);
                                     })));
    }
}

void gameScene::getInteractInfor(const GameInfor& message) {
    // These fields come from a message and serve as array indices further on, so a bad item or
    // seat is logged and dropped.
    if (!isItem(message.m_type) || !isSeat(message.m_obj) || !isSeat(message.m_user)) {
        engine::log("interact ignored: item %d from seat %d at seat %d", message.m_type,
                    message.m_user, message.m_obj);
        return;
    }
    useHudongProp(message.m_type, message.m_obj, message.m_user);
}

// Draws one throw, whether made here or received, and changes no counts. The picture grows at the
// thrower's point for 0.5 seconds, starts moving at 0.55 and arrives at 1.55; the timings of the
// arrival effects are built on that last figure.
void gameScene::useHudongProp(int index, int target, int thrower) {
    if (!isItem(index) || !isSeat(target) || !isSeat(thrower) || rootNode == nullptr) {
        return;
    }
    engine::Sprite* const picture = engine::Sprite::create(
        std::string("skyRove/game/interact/") + kItemPicture[static_cast<size_t>(index)]);
    if (picture == nullptr) {
        return;
    }
    const engine::Vec2 from = itemPointTable[static_cast<size_t>(thrower)];
    const engine::Vec2 to = itemPointTable[static_cast<size_t>(target)];
    picture->setName("interactItem");
    picture->setPosition(from);
    picture->setOpacity(0);
    rootNode->addChild(picture);
    picture->setScale(0.01f);
    picture->setOpacity(255);
    picture->runAction(engine::ScaleTo::create(0.5f, 1.0f));

    // The mouth needs no skeletal animation: the picture itself swells and fades for 1.5 seconds
    // after arrival and removes itself at 3.05.
    if (index == mouth) {
        playEffect("music/throw2");
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.55f), engine::MoveTo::create(1.0f, to),
            engine::CallFunc::create([this]() { playEffect("music/qin"); }),
            engine::Spawn::create(engine::FadeOut::create(1.5f),
                                  engine::ScaleTo::create(1.5f, 2.0f)),
            engine::RemoveSelf::create()));
        return;
    }

    // May be null. The picture still flies then, and each later use of the animation checks for
    // it.
    engine::armature::ArmatureDisplay* const animation = arrivalAnimation(index);
    if (animation != nullptr) {
        animation->setPosition(to);
        animation->setScale(0.5f);
        animation->setVisible(false);
        rootNode->addChild(animation);
    }
    if (index == flower) {
        playEffect("music/throw2");
        picture->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.55f), engine::MoveTo::create(1.0f, to),
            engine::CallFunc::create([animation, to]() {
                if (animation != nullptr) {
                    animation->setPosition(to);
                    animation->setVisible(true);
                }
            }),
            engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
        if (animation != nullptr) {
            // This delay equals the picture's 0.55 + 1.0 seconds, so the fade starts as the
            // picture's callback reveals the animation. It is removed at 3.05, well after that
            // callback has used the pointer.
            animation->runAction(
                engine::Sequence::create(engine::DelayTime::create(1.55f),
                                         engine::Spawn::create(engine::FadeOut::create(1.5f),
                                                               engine::ScaleTo::create(1.5f, 1.0f)),
                                         engine::RemoveSelf::create()));
        }
        return;
    }

    // Egg, slipper and brick spin on their way.
    playEffect("music/throw1");
    const char* const hit = index == egg ? "music/egg" : "music/pa";
    picture->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.55f),
                                 engine::Spawn::create(engine::MoveTo::create(1.0f, to),
                                                       engine::RotateTo::create(1.0f, 1080)),
                                 engine::CallFunc::create([this, animation, hit]() {
                                     if (animation != nullptr) {
                                         animation->setVisible(true);
                                     }
                                     playEffect(hit);
                                 }),
                                 engine::FadeOut::create(0.5f), engine::RemoveSelf::create()));
    if (animation != nullptr) {
        // Removal at 2.1 seconds leaves the hit on show for about 0.55. The delay must stay above
        // 1.55, because the picture's callback uses the raw animation pointer on arrival and the
        // node has to be alive then.
        animation->runAction(engine::Sequence::create(engine::DelayTime::create(2.1f),
                                                      engine::RemoveSelf::create()));
    }
}

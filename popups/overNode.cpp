/*
 * Shows the result of a match and settles its stars. init binds buttons and observers, so it comes
 * before initUI, which picks the win or lose panel, books the stars through showStar and draws the
 * players and the badge. Star changes go to starNumberArray[0] at once and to the server through
 * report, and the badge is then replaced. Videos, confirmed goods and rematch messages arrive
 * later as notifications, until removeObservers ends them. The button state doubles as the record
 * of which video rewards are still open.
 */
#include "popups/overNode.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/PropInfo.h"
#include "common/TestCircleHead.h"
#include "common/TestHttpSprite.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/goods_server.h"
#include "common/host_calls.h"
#include "common/local_data.h"
#include "common/show_toast.h"
#include "engine/actions.h"
#include "engine/armature/armature_display.h"
#include "engine/armature/armature_factory.h"
#include "engine/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "lobby/HallScene.h"
#include "lobby/start_matchmaking.h"
#include "popups/luckyLayer.h"
#include "popups/rankBadge.h"
#include "popups/rematchOffer.h"

namespace {

// Must stay longer than the 0.3 s shrink in hideBadge: that shrink ends by removing all children
// of the badge node, which would take a new badge with it if showBadge had already run.
constexpr float kBadgeStep = 0.4f;
constexpr float kSoundDelay = 1.0f;
constexpr float kCardFlight = 1.5f;
constexpr float kComputerAnswer = 3.0f;

TestWebSocket* client() {
    return TestWebSocket::getInstance();
}

// Disabling is more than looks: live reads the enabled flag, so a dimmed button also stops paying
// for a video that is reported later.
void dim(engine::ui::Button* button) {
    if (button != nullptr) {
        button->setBright(false);
        button->setEnabled(false);
        button->setTouchEnabled(false);
    }
}

bool live(const engine::ui::Button* button) {
    return button != nullptr && button->isEnabled();
}

}  // namespace

overNode* overNode::create() {
    return engine::createWithInit<overNode>();
}

overNode::~overNode() {
    removeObservers();
}

// Reached from onBtnBack, onExit and the destructor, whichever comes first; the later calls find
// nothing left to remove.
void overNode::removeObservers() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void overNode::onExit() {
    // The observers are added in init and not on entering the stage, so a panel that has left it
    // stays deaf even if it is added again.
    removeObservers();
    popupManager::onExit();
}

bool overNode::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/overNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "back", [this](engine::ui::Widget*) { onBtnBack(); });
    againBtn = UIUtils::initButtonClick(rootNode, "againBtn",
                                        [this](engine::ui::Widget*) { onBtnAgain(); });
    change = UIUtils::initButtonClick(rootNode, "change",
                                      [this](engine::ui::Widget*) { onBtnChange(); });
    addStar = UIUtils::initButtonClick(rootNode, "addStar",
                                       [this](engine::ui::Widget*) { onBtnAddStar(); });
    unReduce = UIUtils::initButtonClick(rootNode, "unReduce",
                                        [this](engine::ui::Widget*) { onBtnUnReduce(); });
    // Both buttons lead to a rewarded video and get the effect that marks such offers.
    for (engine::ui::Button* const button : {addStar, unReduce}) {
        if (button != nullptr) {
            UIUtils::adTipEffect(button);
        }
    }
    tow = UIUtils::seekNodeByName(rootNode, "tow");
    four = UIUtils::seekNodeByName(rootNode, "four");
    win = UIUtils::seekNodeByName(rootNode, "win");
    lose = UIUtils::seekNodeByName(rootNode, "lose");
    badgeNode = UIUtils::seekNodeByName(rootNode, "badgeNode");
    number = dynamic_cast<engine::ui::Text*>(UIUtils::seekNodeByName(rootNode, "number"));
    // The flying card is looked up inside the lose panel, so it is null when that panel is
    // missing.
    particle = lose != nullptr ? lose->getChildByName("Particle_1") : nullptr;
    s4 = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "s4"));

    // A skin lent for this match goes back, and the player is offered to buy it.
    luckyLayer::handBackLentSkin();

    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    centre->addObserver(
        this, [this](void*) { on_adOk(); }, "videoOk");
    // The board has stopped listening: confirmed goods changes (the spent card among them) are
    // applied here, or the inventory would be wrong until the next login.
    centre->addObserver(
        this,
        [](void* payload) {
            // Goods cards post the same name without any goods; there is nothing to add then, as
            // they have changed the inventory themselves.
            if (payload != nullptr) {
                addProNumber(*static_cast<const PropInfo*>(payload));
            }
        },
        "changeProp");
    // A rematch message matters only between two real players. Against the computer, onBtnAgain
    // makes up the answer itself.
    if (computer == 0 && flyPeople == 2) {
        // The board has dropped its observers by now: the rematch is answered here.
        centre->addObserver(
            this, [this](void*) { getPlayerAgainInfor(); }, "playAgain");
        centre->addObserver(
            this,
            [this](void* payload) {
                if (payload != nullptr) {
                    getAccpetInfor(*static_cast<const GameInfor*>(payload));
                }
            },
            "accpetInfor");
    }
    return true;
}

void overNode::initUI(const overData& data) {
    xGetInsert(0);
    isWin = data.isWin;
    // Exactly 1 is a win and any other value a loss; showStar makes the same test.
    if (isWin == 1) {
        showWin();
    } else {
        showLose();
    }
    showStar();
    showPlayers(data.playerCount, data.place);
    showBadge();
}

void overNode::showPlayers(int playerCount, int place) {
    if (playerCount == 2) {
        if (tow != nullptr) {
            tow->setVisible(true);
        }
        if (four != nullptr) {
            four->setVisible(false);
        }
        // Slot numbers are shared by the "head0" and "head1" nodes and the global avatar and
        // nickname arrays. A missing head skips its slot without stopping the other.
        for (int slot = 0; slot < 2 && tow != nullptr; ++slot) {
            engine::Node* const head = tow->getChildByName("head" + std::to_string(slot));
            if (head == nullptr) {
                continue;
            }
            if (TestHttpSprite* const avatar = TestHttpSprite::create()) {
                avatar->downloadImage("headIcon", avatarUrlArray[slot], 100);
                if (TestCircleHead* const circle = TestCircleHead::create(40, avatar)) {
                    circle->setPosition(head->getPosition());
                    head->addChild(circle);
                }
            }
            if (auto* const name = dynamic_cast<engine::ui::Text*>(head->getChildByName("name"))) {
                name->setString(nickNameArray[slot]);
            }
        }
        return;
    }
    if (tow != nullptr) {
        tow->setVisible(false);
    }
    if (four != nullptr) {
        four->setVisible(true);
        // The medals are children named "1" to "4"; a place of 0 is shown as 1 and a place of 7 as
        // 4.
        const int shown = std::clamp(place, 1, 4);
        if (engine::Node* const medal = four->getChildByName(std::to_string(shown))) {
            medal->setVisible(true);
        }
    }
    // There is no rematch outside a two-player match, so the button goes and the change button
    // moves to x 0.
    if (againBtn != nullptr) {
        againBtn->setVisible(false);
    }
    if (change != nullptr) {
        change->setPositionX(0);
    }
}

void overNode::playTitle(engine::Node* panel, const std::string& folder,
                         const std::string& dataName) {
    engine::Node* const place = panel != nullptr ? panel->getChildByName("titlePos") : nullptr;
    if (place == nullptr) {
        return;
    }
    engine::armature::Factory* const factory = engine::armature::Factory::getInstance();
    // For the win panel this gives "skyRove/dragonBones/win/NewProject_1", to which the skeleton
    // and atlas suffixes are added.
    const std::string base = "skyRove/dragonBones/" + folder + "/" + dataName;
    // Skeleton and atlas are registered under the same name, and both must be loaded before the
    // display is built from that name.
    factory->loadSkeletonData(base + "_ske.json", dataName);
    factory->loadAtlasData(base + "_tex.json", dataName);
    if (engine::armature::ArmatureDisplay* const title =
            factory->buildArmatureDisplay("Armature", dataName)) {
        title->play("newAnimation", -1);
        title->setPosition(0, 0);
        title->setScale(1);
        place->addChild(title);
    }
}

void overNode::showWin() {
    if (win != nullptr) {
        win->setVisible(true);
    }
    if (lose != nullptr) {
        lose->setVisible(false);
    }
    playTitle(win, "win", "NewProject_1");
    // Only a win raises this locally stored count; showLose has no counterpart.
    setDataToLocal("day_win", getDataFromLocal("day_win") + 1);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kSoundDelay),
                                 engine::CallFunc::create([this] { playEffect("music/win"); })));
}

void overNode::showLose() {
    if (lose != nullptr) {
        lose->setVisible(true);
    }
    if (win != nullptr) {
        win->setVisible(false);
    }
    playTitle(lose, "lose", "NewProject_2");
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kSoundDelay),
                                 engine::CallFunc::create([this] { playEffect("music/lose"); })));
}

void overNode::playEffect(const std::string& name) {
    engine::AudioEngine::getInstance()->playEffect("skyRove/" + name + ".mp3", false, 1.0f, 0.0f,
                                                   1.0f);
}

void overNode::report(int type) {
    // Without a client nothing is sent, but the stars already changed on this device stay changed.
    if (TestWebSocket* const ws = client()) {
        ws->sendGameOverMsg(type);
    }
}

void overNode::showStar() {
    if (isWin == 1) {
        // Modes 1 and 2 pay three stars and the others one. The first argument is the type the
        // server is told, so amount and type have to be changed together.
        switch (flyMode) {
            case 1:
                showAddStarFunc(23, 3);
                break;
            case 2:
                showAddStarFunc(25, 3);
                break;
            default:
                showAddStarFunc(2, 1);
                break;
        }
        return;
    }
    // The loss types mirror the win types: mode 1 reports 24, mode 2 reports 26 and any other mode
    // 1.
    const int lossType = flyMode == 1 ? 24 : flyMode == 2 ? 26 : 1;
    // Looked up with find, as indexing the map would add an empty "s4" entry for a player who owns
    // none.
    const auto owned = propMap.find("s4");
    const int cards = owned != propMap.end() ? owned->second.num : 0;
    if (number != nullptr) {
        number->setString(std::to_string(cards));
    }
    // Without a card the star is taken. With one the stars stay as they are, and the loss is still
    // reported below.
    if (cards < 1) {
        if (s4 != nullptr) {
            s4->setVisible(false);
        }
        hideAddStarFunc(lossType);
        return;
    }
    // The card has already kept the star, so the video that would give it back is closed.
    unReduleStarBtnFunc();
    if (particle != nullptr) {
        particle->setVisible(true);
        particle->runAction(
            engine::Sequence::create(engine::MoveTo::create(kCardFlight, engine::Vec2(0, -130)),
                                     engine::CallFunc::create([this, cards] {
                                         // Runs once the card has landed, 1.5 s later. The count
                                         // was captured at the start, so 3 cards read 2 here even
                                         // though the inventory itself changes only when the
                                         // server confirms and "changeProp" arrives.
                                         particle->setVisible(false);
                                         if (number != nullptr) {
                                             number->setString(std::to_string(cards - 1));
                                         }
                                         PropInfo spent;
                                         spent.id = "s4";
                                         // A negative amount takes goods away: this spends one
                                         // card.
                                         spent.num = -1;
                                         changePropToServer(spent, 17, 1, "", true);
                                     })));
    }
    report(lossType);
}

void overNode::showAddStarFunc(int type, int n) {
    // Used for wins and for videos alike. The count is raised before the badge is replaced, so the
    // new badge is built after the change.
    starNumberArray[0] += n;
    report(type);
    repopBadge();
}

void overNode::hideAddStarFunc(int type) {
    // Stars do not go below 0: at 0 nothing is taken, the badge stays and the addStar button is
    // dimmed. From 2 the count goes to 1 and the badge is replaced. The loss is reported in both
    // cases.
    if (starNumberArray[0] < 1) {
        addStarBtnFunc();
    } else {
        starNumberArray[0] -= 1;
        repopBadge();
    }
    report(type);
}

void overNode::repopBadge() {
    // The old badge starts to shrink at 0.4 s and is gone at 0.7 s, and the new one appears at 0.8
    // s. A badge drawn by initUI at the same moment has finished growing at 0.31 s, before the
    // shrink begins.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kBadgeStep), engine::CallFunc::create([this] { hideBadge(); }),
        engine::DelayTime::create(kBadgeStep), engine::CallFunc::create([this] { showBadge(); })));
}

void overNode::showBadge() {
    if (badgeNode == nullptr) {
        return;
    }
    rankBadge* const badge = rankBadge::create();
    if (badge == nullptr) {
        return;
    }
    badgeNode->addChild(badge);
    // Invisible until it has been scaled down to a tenth, otherwise the badge would flash at full
    // size before growing.
    badge->setOpacity(0);
    badge->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.01f, 0.1f),
                                 engine::CallFunc::create([badge] { badge->setOpacity(255); }),
                                 engine::ScaleTo::create(0.3f, 1.0f)));
}

void overNode::hideBadge() {
    // On an empty node there is nothing to shrink, and front would have no element to return.
    if (badgeNode == nullptr || badgeNode->getChildrenCount() == 0) {
        return;
    }
    // Only the first child is animated, but the callback clears the whole node, leaving it empty
    // for showBadge.
    engine::Node* const first = badgeNode->getChildren().front();
    engine::Node* const holder = badgeNode;
    first->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, 0.1f),
        engine::CallFunc::create([holder] { holder->removeAllChildren(); })));
}

void overNode::addStarBtnFunc() {
    dim(addStar);
}

void overNode::unReduleStarBtnFunc() {
    dim(unReduce);
}

void overNode::onBtnBack() {
    // The new lobby applies confirmations from its creation on; this panel stops now, not when
    // the scene is replaced.
    removeObservers();
    if (TestWebSocket* const ws = client()) {
        // The desk is left before the scene is replaced; without a client the player still gets to
        // the lobby.
        ws->sendExitDesk();
    }
    if (engine::Scene* const lobby = HallScene::createScene()) {
        engine::Director::getInstance()->replaceScene(lobby);
    }
}

void overNode::onBtnChange() {
    if (TestWebSocket* const ws = client()) {
        ws->sendExitDesk();
    }
    // Unlike the two rematch paths, this one does not set isGameAgain: it leaves the desk and
    // looks for a new match.
    startMatchmaking();
}

void overNode::onBtnAgain() {
    if (againBtn != nullptr) {
        againBtn->setBright(false);
        // Touch goes off at the first tap, so a second tap cannot send another request while the
        // first waits for its answer.
        againBtn->setTouchEnabled(false);
    }
    if (computer != 0) {
        showToastNode("等待对方同意中", 10);
        rand();
        // Where rand reaches 2147483647, r runs from 0 to just under 1, so the computer accepts
        // about half of the time. The answer is drawn at the tap and revealed after three seconds.
        const double r = rand() / 2147483648.0;
        runAction(engine::Sequence::create(engine::DelayTime::create(kComputerAnswer),
                                           engine::CallFunc::create([r] {
                                               if (r > 0.5) {
                                                   isGameAgain = true;
                                                   startMatchmaking();
                                               } else {
                                                   showToastNode("对方拒绝了您的邀请", 5);
                                               }
                                           })));
        return;
    }
    showToastNode("等待对方同意中", 30);
    // Set before the message goes out; getAccpetInfor drops any answer that arrives while this is
    // false.
    rematchAsked = true;
    if (TestWebSocket* const ws = client()) {
        ws->sendGameMsg("action", 103, "playAgain", GameInfor());
    }
}

void overNode::onBtnAddStar() {
    // Both video buttons share the "videoOk" notification, so the purpose is stored first and
    // on_adOk tells them apart by it: 15 here, 16 for unReduce.
    xAdBackType = 15;
    xGetRedioAd("videoOk");
}

void overNode::onBtnUnReduce() {
    xAdBackType = 16;
    xGetRedioAd("videoOk");
}

void overNode::on_adOk() {
    // A video may be reported twice and the purpose is never reset: each button pays once.
    if (xAdBackType == 15 && live(addStar)) {
        showAddStarFunc(3, 1);
        addStarBtnFunc();
    } else if (xAdBackType == 16 && live(unReduce)) {
        // showStar may have dimmed this button already because a card was spent; the video then
        // pays nothing.
        showAddStarFunc(4, 1);
        unReduleStarBtnFunc();
    }
}

void overNode::getPlayerAgainInfor() {
    // Above the panel, as the board would show it.
    showRematchOffer(getParent() != nullptr ? getParent() : this);
}

void overNode::getAccpetInfor(const GameInfor& message) {
    if (!rematchAsked) {
        // Only an answer to this player's own request may open a rematch.
        engine::log("overNode: accpetInfor without a rematch asked for, ignored");
        return;
    }
    // One request takes one answer: a repeated message finds the flag down and is ignored.
    rematchAsked = false;
    // Any type other than 0 accepts, and 0 refuses. Acceptance takes the same steps as the
    // computer's, after telling the server.
    if (message.type != 0) {
        if (TestWebSocket* const ws = client()) {
            ws->sendAgainMsg();
        }
        isGameAgain = true;
        startMatchmaking();
        return;
    }
    showToastNode("对方拒绝了您的邀请", 10);
}

// Scene-file wiring, spinner, your-turn banner, dialogs, toasts, sounds and the turn timer.
#include <string>
#include <vector>

#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "common/show_toast.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "engine/trail.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text_atlas.h"
#include "lobby/ruleLayer.h"
#include "popups/bagLayer.h"

namespace {

constexpr float kToastSeconds = 1.5f;
constexpr const char* kPropDotKey = "prop_dot";

// Gives null both when the node is missing and when it has another type, so members filled through
// it have to be checked before use.
template <typename T>
T* seek(engine::Node* parent, const std::string& name) {
    return dynamic_cast<T*>(UIUtils::seekNodeByName(parent, name));
}

const char* boardPicture(int mode) {
    switch (mode) {
        case 0:
            return "skyRove/game/qipan.png";
        case 2:
            return "skyRove/game/qipan1.png";
        default:
            return "skyRove/game/qipan2.png";
    }
}

}  // namespace

// Fills the node members and wires the buttons. Order counts: timerNode is found before its bar
// and label, interactNode before s1, and chessNode before the trail is attached to it.
void gameScene::initUI() {
    qipan = seek<engine::Sprite>(rootNode, "qipan");
    if (qipan != nullptr) {
        qipan->setTexture(boardPicture(flyMode));
    }
    diceUnTouch1 = UIUtils::seekNodeByName(rootNode, "diceUnTouch1");
    chessNode = UIUtils::seekNodeByName(rootNode, "chessNode");
    dice = seek<engine::ui::Button>(rootNode, "dice");
    diceBtn = seek<engine::ui::Button>(rootNode, "diceBtn");
    timerNode = UIUtils::seekNodeByName(rootNode, "loadingNode");
    timerBar = seek<engine::ui::LoadingBar>(timerNode, "LoadingBar");
    timeLabel = seek<engine::ui::TextAtlas>(timerNode, "timeLabel");
    newPlayer = seek<engine::Sprite>(rootNode, "newPlayer");
    DialogNode = seek<engine::ui::ImageView>(rootNode, "DialogNode");
    logNode = seek<engine::ui::ImageView>(rootNode, "logNode");
    emotionNode = seek<engine::ui::ImageView>(rootNode, "emotionNode");
    emontionLog = seek<engine::Sprite>(rootNode, "emontionLog");
    interactNode = UIUtils::seekNodeByName(rootNode, "interactNode");
    s1 = seek<engine::Sprite>(interactNode, "s1");
    s2 = seek<engine::Sprite>(rootNode, "s2");
    propbg = seek<engine::Sprite>(rootNode, "propbg");
    propDot = seek<engine::Sprite>(rootNode, "propDot");
    escNode = UIUtils::seekNodeByName(rootNode, "escNode");
    winTipNode = UIUtils::seekNodeByName(rootNode, "winTipNode");
    plzTipNode = UIUtils::seekNodeByName(rootNode, "plzTipNode");
    headNode = UIUtils::seekNodeByName(rootNode, "headNode");

    for (int seat = 0; seat < 4; ++seat) {
        headBtn[seat] = seek<engine::ui::Button>(rootNode, "headBtn" + std::to_string(seat));
    }
    // Seats 1 and 3 are empty in a two-player match, where refreshHead hides their heads as well.
    if (flyPeople == 2) {
        setShown(headBtn[1], false);
        setShown(headBtn[3], false);
    }

    UIUtils::initButtonClick(rootNode, "diceBtn", [this](engine::ui::Widget*) { onDice(); });
    UIUtils::initButtonClick(rootNode, "back", [this](engine::ui::Widget*) { showEscNode(); });
    UIUtils::initButtonClick(rootNode, "skinBtn",
                             [this](engine::ui::Widget*) { bagLayer::openOn(this, 1); });
    UIUtils::initButtonClick(rootNode, "rule",
                             [](engine::ui::Widget*) { ruleLayer::openOnRunningScene(1, "", ""); });

    // The dot goes after 4 stored taps at loading, but only at the 5th tap while the board is
    // open. With 3 stored, the dot shows; the next tap stores 4 and leaves it; the next board then
    // starts without it.
    if (getDataFromLocal(kPropDotKey) > 3) {
        setShown(propDot, false);
    }
    UIUtils::initButtonClick(rootNode, "propBtn", [this](engine::ui::Widget*) {
        setShown(propbg, true);
        const int taps = getDataFromLocal(kPropDotKey) + 1;
        setDataToLocal(kPropDotKey, taps);
        if (taps > 4) {
            setShown(propDot, false);
        }
    });
    for (const char* close : {"closeProp1", "closeProp2"}) {
        UIUtils::initButtonClick(rootNode, close,
                                 [this](engine::ui::Widget*) { setShown(propbg, false); });
    }
    // The position in this array is the prop kind, so the order must match propRules::kindOf, and
    // kKinds must not grow past 4 without another handler here.
    void (gameScene::*const propHandlers[4])() = {
        &gameScene::onBtnPropAgain, &gameScene::onBtnPropFly, &gameScene::onBtnPropWudi,
        &gameScene::onBtnPropRoadblock};
    for (int kind = 0; kind < propRules::kKinds; ++kind) {
        // Copied into the lambda by value, since the lambda runs long after this loop and its
        // local array are gone.
        const auto handler = propHandlers[kind];
        propButtons[kind] =
            UIUtils::initButtonClick(rootNode, propRules::kindOf(kind).button,
                                     [this, handler](engine::ui::Widget*) { (this->*handler)(); });
    }
    sendPropNode = UIUtils::seekNodeByName(rootNode, "sendPropNode");
    rfreshPropNumer();

    engine::Trail* const streak = engine::Trail::create(1.0f, 10.0f, 20.0f, engine::Color3B::WHITE,
                                                        "skyRove/game/streak.png");
    streakNode = streak;
    if (streak != nullptr && chessNode != nullptr) {
        streak->setPosition(36, 0);
        streak->setName("m_streak");
        // Layer 1 puts the trail above planes of waiting seats, which changeChessZIndex places in
        // layer 0.
        chessNode->addChild(streak, 1);
        streak->setVisible(false);
    }
}

void gameScene::showWaiting() {
    if (waitingNode == nullptr) {
        return;
    }
    waitingNode->setVisible(true);
    if (engine::Node* const spinner = waitingNode->getChildByName("waiting")) {
        // An earlier spin is stopped first; two running at once would add up and turn the picture
        // twice as fast.
        spinner->stopAllActions();
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
    }
    // A computer match hides the spinner after the same second that gameStart waits before
    // seatStep. Online it stays until gameStart hides it.
    if (computer != 0) {
        runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f),
            engine::CallFunc::create([this]() { waitingNode->setVisible(false); })));
    }
}

void gameScene::showPlzAction(int) {
    // The moves below are relative, so a second start while one is running would mix two sets of
    // steps; the flag keeps the banner to one run at a time.
    if (bannerShowing != 0 || plzTipNode == nullptr) {
        return;
    }
    engine::Node* const left = plzTipNode->getChildByName("left");
    engine::Node* const right = plzTipNode->getChildByName("right");
    if (left == nullptr || right == nullptr) {
        return;
    }
    plzTipNode->setVisible(true);
    playEffect("music/forYou");
    left->setOpacity(0);
    right->setOpacity(0);
    bannerShowing = 1;

    // Slides in from one side and out at the other, then jumps back to its resting place.
    const auto slide = [](engine::Node* sprite, float side, engine::Action* last) {
        // With side 1 the offsets are -700, +600, +100, +900 and -900, which add up to 0, so the
        // node ends where it began. Changing one step means adjusting another, or the banner
        // drifts with each showing. A side of -1 mirrors the path.
        std::vector<engine::Action*> steps = {
            engine::MoveBy::create(0.0001f, engine::Vec2(-700 * side, 0)),
            engine::CallFunc::create([sprite]() { sprite->setOpacity(255); }),
            engine::MoveBy::create(1.0f, engine::Vec2(600 * side, 0)),
            engine::MoveBy::create(1.0f, engine::Vec2(100 * side, 0)),
            engine::MoveBy::create(0.2f, engine::Vec2(900 * side, 0)),
            engine::CallFunc::create([sprite]() { sprite->setOpacity(0); }),
            engine::MoveBy::create(0.0001f, engine::Vec2(-900 * side, 0)),
        };
        if (last != nullptr) {
            steps.push_back(last);
        }
        sprite->runAction(engine::Sequence::create(steps));
    };
    // Both halves take equally long, about 2.2 s, so one closing callback, on the left half, hides
    // the node and frees the flag for both.
    slide(left, 1, engine::CallFunc::create([this]() {
              plzTipNode->setVisible(false);
              bannerShowing = 0;
          }));
    slide(right, -1, nullptr);
}

// Only the "sure" button ends the match, through showGameOver after hiding the dialog; "esc" just
// closes it.
void gameScene::showEscNode() {
    setShown(escNode, true);
    UIUtils::initButtonClick(escNode, "esc",
                             [this](engine::ui::Widget*) { setShown(escNode, false); });
    UIUtils::initButtonClick(escNode, "sure", [this](engine::ui::Widget*) {
        setShown(escNode, false);
        showGameOver(true, 0.5f);
    });
}

void gameScene::showWinTipNode() {
    setShown(winTipNode, true);
    UIUtils::initButtonClick(winTipNode, "sure", [this](engine::ui::Widget*) {
        setShown(winTipNode, false);
        showWin(true);
    });
}

// Stays silent during turns of seats that are neither this player's nor the online opponent's.
// showAllToast ignores whose turn it is and stops only once the game is over.
void gameScene::showToast(const std::string& text) {
    if (nowBout == myBout || nowBout == otherBout) {
        showToastNode(text, kToastSeconds);
    }
}

void gameScene::showAllToast(const std::string& text) {
    if (gameOverFlag == 0) {
        showToastNode(text, kToastSeconds);
    }
}

void gameScene::playEffect(const std::string& name) {
    if (gameOverFlag != 0) {
        return;
    }
    engine::AudioEngine* const audio = engine::AudioEngine::getInstance();
    // The step sound cuts off effects still playing, so quick steps do not pile up.
    if (name == "music/moveOne") {
        audio->stopAllEffects();
    }
    audio->playEffect("skyRove/" + name + ".mp3", false, 1.0f, 0.0f, 1.0f);
}

// Gives the new turn a full clock without the pulse of updateNewLoading. The bar is not set here
// and follows at the next update tick.
void gameScene::refreshOffLine() {
    timeLeft = kTurnSeconds;
    if (timeLabel != nullptr) {
        // Fixed text, so it has to be changed together with kTurnSeconds, here and in
        // updateNewLoading.
        timeLabel->setString("30");
    }
    timerRunning = 1;
}

// Restarts the clock in full view: the timer pulses twice in 0.4 s and ends at scale 1.0, and the
// bar jumps to 100. It always leaves timerRunning at 1, so a caller that wants the clock stopped
// must clear it afterwards.
void gameScene::updateNewLoading() {
    timerRunning = 1;
    if (timerNode != nullptr) {
        timerNode->runAction(engine::Sequence::create(
            engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f),
            engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f)));
    }
    timeLeft = kTurnSeconds;
    if (timeLabel != nullptr) {
        timeLabel->setString("30");
    }
    if (timerBar != nullptr) {
        timerBar->setPercent(timeLeft * 100 / kTurnSeconds);
    }
}

// Covers the dice and restarts the clock for another roll. takeExtraThrow and playerActionFinish
// both call refreshBoutTip afterwards, which takes the cover away again on this player's turn.
void gameScene::showThrow() {
    if (tutorialDone == 0) {
        setShown(newPlayer, true);
    }
    setShown(diceUnTouch1, true);
    updateNewLoading();
}

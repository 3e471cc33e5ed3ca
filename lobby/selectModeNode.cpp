/*
 * Runs the setup panel where a player picks difficulty, mode and player count before matchmaking.
 * Button handlers write the choice to globals such as flyMode and flyhard and to the matching
 * queue code, then redraw one of two sub-panels. The start button joins the difficulty and player
 * codes into modeType. It then either opens the skin offer, whose "enterGame" notification leads
 * back to enterGame, or starts matchmaking at once. Both routes pass through claimStart, so one
 * panel starts the search at most once.
 */
#include "lobby/selectModeNode.h"

#include <cstdlib>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/node_helpers.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "lobby/ruleLayer.h"
#include "lobby/start_matchmaking.h"
#include "popups/luckyLayer.h"

namespace {

// Sizes the tables below and bounds knownMode, so another mode needs an entry in each table.
constexpr int kModes = 3;
// By flyMode: 0 fast, 1 classic, 2 Ludo.
const char* const kTwoPlayerCodes[kModes] = {"dd", "ff", "hh"};
const char* const kFourPlayerCodes[kModes] = {"ee", "gg", "ii"};
const char* const kTitles[kModes] = {"new.png", "jingdian.png", "new.png"};
const char* const kSubtitles[kModes] = {"jusu1.png", "jingdian1.png", "ludo1.png"};
// The pictures the board itself shows for each rule set.
const char* const kBoards[kModes] = {"qipan.png", "qipan2.png", "qipan1.png"};

// flyMode is a global, so its value is checked here before it indexes a table.
bool knownMode(int mode) {
    return mode >= 0 && mode < kModes;
}

// A sprite the scene file lacks is skipped; the panel still works without that picture.
void setPicture(engine::Sprite* sprite, const std::string& picture) {
    if (sprite != nullptr) {
        sprite->setTexture(picture);
    }
}

// The two panels repeat their button names, so each is wired from its own direct children.
void bindChild(engine::Node* panel, const std::string& name,
               const engine::ui::Widget::ClickCallback& callback) {
    auto* const button =
        panel != nullptr ? dynamic_cast<engine::ui::Button*>(panel->getChildByName(name)) : nullptr;
    // Also reached when the child exists but is not a Button. The panel goes on without that one
    // button.
    if (button == nullptr) {
        engine::log("selectModeNode: no button %s", name.c_str());
        return;
    }
    button->addClickEventListener(callback);
}

// Lights the dot whose number equals the global flyhard: with flyhard 1, dot1 shows while dot0 and
// dot2 hide.
void showDots(engine::Node* panel) {
    for (int i = 0; i < 3; ++i) {
        setShown(panel->getChildByName("dot" + std::to_string(i)), i == flyhard);
    }
}

// A look-up that adds nothing: absent means not owned.
const PropInfo* ownedEntry(const std::string& id) {
    const auto found = propMap.find(id);
    return found != propMap.end() ? &found->second : nullptr;
}

// Skins 1 to 4 count by their number; skin 5 by its duration.
bool ownsSkin() {
    for (const char* const id : {"p1", "p2", "p3", "p4"}) {
        const PropInfo* const entry = ownedEntry(id);
        if (entry != nullptr && entry->num != 0) {
            return true;
        }
    }
    const PropInfo* const p5 = ownedEntry("p5");
    return p5 != nullptr && p5->day != 0;
}

}  // namespace

selectModeNode* selectModeNode::create() {
    return engine::createWithInit<selectModeNode>();
}

selectModeNode::~selectModeNode() {
    removeObservers();
}

// Stops listening once the panel leaves the scene, so a later "enterGame" cannot reach it. The
// destructor repeats this for a panel that never entered one.
void selectModeNode::onExit() {
    removeObservers();
    popupManager::onExit();
}

void selectModeNode::removeObservers() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool selectModeNode::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/selectModeNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    titleSprite = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "title"));
    subtitleSprite = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "title1"));
    boardSprite = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "qipan"));
    normalNode = UIUtils::seekNodeByName(rootNode, "normalNode");
    normalNode1 = UIUtils::seekNodeByName(rootNode, "normalNode1");
    // The refresh methods use both sub-panels without a null check, so init fails here; the three
    // sprites may stay null.
    if (normalNode == nullptr || normalNode1 == nullptr) {
        engine::log("selectModeNode: the scene file lacks normalNode or normalNode1");
        return false;
    }

    UIUtils::initButtonClick(rootNode, "back", [this](engine::ui::Widget*) { closeAndRemove(); });
    UIUtils::initButtonClick(rootNode, "start", [this](engine::ui::Widget*) { onBtnEnterGame(); });
    UIUtils::initButtonClick(rootNode, "rule", [this](engine::ui::Widget*) { onBtnRule(); });
    for (int i = 0; i < 3; ++i) {
        const std::string name = "hard_" + std::to_string(i);
        // The index is captured by value, so each button keeps its own number after the loop moves
        // on.
        bindChild(normalNode, name, [this, i](engine::ui::Widget*) { onBtnHard(i); });
        bindChild(normalNode1, name, [this, i](engine::ui::Widget*) { onBtnHard2(i); });
    }
    bindChild(normalNode, "2", [this](engine::ui::Widget*) { onBtnPeople(2); });
    bindChild(normalNode, "4", [this](engine::ui::Widget*) { onBtnPeople(4); });
    bindChild(normalNode1, "ludo", [this](engine::ui::Widget*) { onBtnLudoMode(); });
    bindChild(normalNode1, "jisu", [this](engine::ui::Widget*) { onBtnfastMode(); });

    // Needs the nodes found above, since it already redraws a sub-panel.
    initUI();
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](void*) { enterGame(); }, "enterGame");
    return true;
}

// Must run before peopleCode is taken from codes, or the previous mode's code would be queued.
// Mode 1 gives codes[3] = "ff" and codes[4] = "gg"; an unknown mode leaves both as they were.
void selectModeNode::setPlayerCodes(int mode) {
    if (!knownMode(mode)) {
        engine::log("selectModeNode: no queue codes for flyMode %d", mode);
        return;
    }
    codes[3] = kTwoPlayerCodes[mode];
    codes[4] = kFourPlayerCodes[mode];
}

void selectModeNode::initUI() {
    codes[0] = "aa";
    codes[1] = "bb";
    codes[2] = "cc";
    hardCode = codes[0];
    setPlayerCodes(flyMode);
    flyhard = 0;
    refreshCommonUI();
    // Only classic keeps its mode and player count. Any other value goes to the Ludo tab: opening
    // with flyMode 0 ends with flyMode 2, flyPeople 4 and peopleCode "ii".
    if (flyMode == 1) {
        refreshNormalUI();
    } else {
        onBtnLudoMode();
    }
    // Read last, because onBtnLudoMode may have replaced both the codes and flyPeople.
    peopleCode = flyPeople == 2 ? codes[3] : codes[4];
}

void selectModeNode::onBtnHard(int i) {
    hardCode = codes[i];
    flyhard = i;
    refreshNormalUI();
}

void selectModeNode::onBtnHard2(int i) {
    hardCode = codes[i];
    flyhard = i;
    refreshNormalUI1();
}

// Serves the classic sub-panel alone. Any n other than 2 selects the four-player code.
void selectModeNode::onBtnPeople(int n) {
    peopleCode = n == 2 ? codes[3] : codes[4];
    flyPeople = n;
    refreshNormalUI();
}

// The fast tab is always for four players, so codes[4], here "ee", is taken right after the codes
// are switched.
void selectModeNode::onBtnfastMode() {
    flyMode = 0;
    flyPeople = 4;
    skyRoveNumber = 2;
    setPlayerCodes(flyMode);
    peopleCode = codes[4];
    refreshNormalUI1();
}

void selectModeNode::onBtnLudoMode() {
    flyMode = 2;
    skyRoveNumber = 4;
    flyPeople = 4;
    setPlayerCodes(flyMode);
    peopleCode = codes[4];
    refreshNormalUI1();
}

// Leaves the title and board pictures alone, because the classic handlers that call it do not
// change flyMode.
void selectModeNode::refreshNormalUI() {
    normalNode->setVisible(true);
    normalNode1->setVisible(false);
    showDots(normalNode);
    setShown(normalNode->getChildByName("people0"), flyPeople == 2);
    setShown(normalNode->getChildByName("people2"), flyPeople != 2);
}

// Unlike the classic redraw, this one also renews the pictures, since its tabs switch flyMode. The
// people0 and people2 nodes mark the tab here: people0 for Ludo, people2 otherwise.
void selectModeNode::refreshNormalUI1() {
    normalNode->setVisible(false);
    normalNode1->setVisible(true);
    refreshCommonUI();
    setShown(normalNode1->getChildByName("people0"), flyMode == 2);
    setShown(normalNode1->getChildByName("people2"), flyMode != 2);
    showDots(normalNode1);
}

void selectModeNode::refreshCommonUI() {
    if (knownMode(flyMode)) {
        setPicture(titleSprite, std::string("skyRove/popup/select/") + kTitles[flyMode]);
    }
    refreshMapByValue(flyMode);
}

void selectModeNode::refreshMapByValue(int mode) {
    if (!knownMode(mode)) {
        engine::log("selectModeNode: no pictures for flyMode %d", mode);
        return;
    }
    setPicture(subtitleSprite, std::string("skyRove/popup/select/") + kSubtitles[mode]);
    setPicture(boardSprite, std::string("skyRove/game/") + kBoards[mode]);
}

void selectModeNode::onBtnRule() {
    ruleLayer::openOnRunningScene(0, hardCode, peopleCode);
}

void selectModeNode::onBtnEnterGame() {
    // Difficulty comes first: hard_1 with two classic players gives "bb" + "ff" = "bbff". It is
    // set before the offer opens, because enterGame does not build it again.
    modeType = hardCode + peopleCode;
    if (!ownsSkin() && useTempCount == 0) {
        // The remainder is 0 to kSkinCount - 1, so ts lies between 1 and kSkinCount.
        ts = rand() % luckyLayer::kSkinCount + 1;
        // The panel stays beneath the offer; its "enterGame" leads on.
        if (luckyLayer::openOnRunningScene(0) != nullptr) {
            return;
        }
    }
    // Reached without an offer, or when its window could not be opened. The early return above
    // leaves the start unclaimed, so enterGame can still claim it.
    if (claimStart()) {
        startMatchmaking();
    }
}

// Claims before the delay begins, so a second "enterGame" or a press on start within that time
// does nothing.
void selectModeNode::enterGame() {
    if (!claimStart()) {
        return;
    }
    // On the panel itself: a panel removed within the second starts nothing.
    runAction(engine::Sequence::create(engine::DelayTime::create(kEnterDelay),
                                       engine::CallFunc::create([] { startMatchmaking(); })));
}

bool selectModeNode::claimStart() {
    if (startPending) {
        engine::log("selectModeNode: matchmaking already on its way");
        return false;
    }
    startPending = true;
    return true;
}

// The lobby's figures, its sixteen buttons and the daily counters.
#include <string>

#include "common/PropInfo.h"
#include "common/TestCircleHead.h"
#include "common/TestHttpSprite.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "common/show_toast.h"
#include "common/time_helpers.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "lobby/HallScene.h"
#include "lobby/name_library.h"
#include "lobby/selectModeNode.h"
#include "lobby/setLayer.h"
#include "popups/bagLayer.h"
#include "popups/getFreeJewelLayer.h"
#include "popups/getJewelLayer.h"
#include "popups/rankBadge.h"
#include "popups/rankInforNode.h"
#include "popups/rankListLayer.h"
#include "popups/recordLayer.h"
#include "popups/signLayer.h"
#include "popups/storeLayer.h"
#include "popups/taskLayer.h"

namespace {

// Each entry is both a node name under rootNode and a string that dealWithClick compares with, so
// a new button needs an entry here and a branch there.
const char* const kButtons[] = {"packet",  "store",   "skin",    "zhanji",  "more",  "task",
                                "paihang", "jindian", "new",     "friend",  "share", "setBtn",
                                "add",     "sign",    "freeBtn", "badgeBtn"};

const char* const kComingSoon = "敬请期待~";

}  // namespace

// Needs rootNode to be set, since it uses it at once. The parts shared with later refreshes (jewel
// figure, dots) sit in their own methods, so changePropFunc can repeat them without wiring the
// buttons again.
void HallScene::initUI() {
    for (const char* const name : kButtons) {
        UIUtils::initButtonClick(rootNode, name,
                                 [this](engine::ui::Widget* sender) { dealWithClick(sender); });
    }
    // The names go into nameLibrary now so that setComputerInfor can draw from them when the
    // matchmaking screen opens.
    getJsonData("skyRove/name.json");

    // Index 0 of the player arrays is the own player; setComputerInfor later fills 1 to 3 and
    // leaves this one alone.
    if (engine::Node* const headFrame = rootNode->getChildByName("head_di")) {
        TestHttpSprite* const avatar = TestHttpSprite::create();
        if (avatar != nullptr) {
            avatar->downloadImage("headIcon", avatarUrlArray[0], 120);
            if (TestCircleHead* const head = TestCircleHead::create(50, avatar)) {
                head->setPosition(58, 68);
                headFrame->addChild(head);
            }
        }
    }
    setText(rootNode, "Text_1", nickNameArray[0]);

    addBadge();
    refreshBn();
    refreshDot();

    const int today = getDay();
    // Any difference counts as a new day, also a stored day later than today. The reset has to
    // come before the reads below: on a new day free_egg is then read as 30 and both counters show
    // 0.
    if (getDataFromLocal("local_day") != today) {
        setDataToLocal("local_day", today);
        setDataToLocal("free_egg", 30);
        setDataToLocal("day_win", 0);
        setDataToLocal("day_defaut", 0);
    }
    free_egg = getDataFromLocal("free_egg");
    if (useTempCount > 0) {
        // The lent skin was never taken into a match: the trial ends here.
        useTempCount = 0;
        tempSkin = 0;
        // The selection falls back to 0 along with the trial, so the lent skin does not stay
        // selected.
        selectSkin = 0;
    }
    setText(rootNode, "winText", std::to_string(getDataFromLocal("day_win")));
    setText(rootNode, "winText1", std::to_string(getDataFromLocal("day_defaut")));
}

void HallScene::comingSoon() {
    showToastNode(kComingSoon, 3);
}

// One handler serves all the buttons and tells them apart by node name. A name without a branch
// does nothing.
void HallScene::dealWithClick(engine::ui::Widget* sender) {
    if (sender == nullptr) {
        return;
    }
    const std::string& name = sender->getName();
    if (name == "packet") {
        bagLayer::openOn(this, 0);
    } else if (name == "store") {
        storeLayer::openOn(this, 0);
    } else if (name == "skin") {
        // The skin button opens the same window as the store button; just the second argument
        // differs, 1 instead of 0.
        storeLayer::openOn(this, 1);
    } else if (name == "zhanji") {
        addWindow(recordLayer::create());
    } else if (name == "more" || name == "friend") {
        showToastNode(kComingSoon, 3);
    } else if (name == "task") {
        addWindow(taskLayer::create());
    } else if (name == "paihang") {
        addWindow(rankListLayer::create());
    } else if (name == "jindian") {
        engine::log("jignidna");
        // The mode globals are set before the panel opens, so they already describe this choice
        // when it is built. flyMode 1 selects the "jindian_" pages in ruleLayer, 2 the "ludo_"
        // ones, and flyPeople limits the seat cards on the matchmaking screen.
        flyPeople = 4;
        flyMode = 1;
        skyRoveNumber = 4;
        createSelect();
    } else if (name == "new") {
        flyMode = 2;
        skyRoveNumber = 4;
        flyPeople = 4;
        createSelect();
    } else if (name == "share") {
        showToastNode(kComingSoon, 1.5f);
    } else if (name == "setBtn") {
        addWindow(setLayer::create());
    } else if (name == "add") {
        engine::log("add");
        addWindow(getJewelLayer::create());
    } else if (name == "sign") {
        addWindow(signLayer::create());
    } else if (name == "freeBtn") {
        addWindow(getFreeJewelLayer::create());
    } else if (name == "badgeBtn") {
        addWindow(rankInforNode::create());
    }
}

void HallScene::addWindow(engine::Node* window) {
    // A window whose set-up failed is null: nothing is added.
    if (window != nullptr) {
        addChild(window);
    }
}

void HallScene::createSelect() {
    addWindow(selectModeNode::create());
}

// Copies coinNumber into the label. A node that is missing or of another type comes out of the
// cast as null and is left alone.
void HallScene::refreshBn() {
    auto* const jewels =
        dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(rootNode, "jewelLabel"));
    if (jewels != nullptr) {
        jewels->setString(std::to_string(coinNumber));
    }
}

// The dots mirror globals and keep no state of their own, so this must run again after
// canSignToday or completeTaskNumber changes.
void HallScene::refreshDot() {
    if (engine::Node* const dot = UIUtils::seekNodeByName(rootNode, "signDot")) {
        dot->setVisible(ckData.canSignToday != 0);
    }
    if (engine::Node* const dot = UIUtils::seekNodeByName(rootNode, "taskDot")) {
        dot->setVisible(completeTaskNumber > 0);
    }
}

void HallScene::addBadge() {
    engine::Node* const place = UIUtils::seekNodeByName(rootNode, "badgeBtn");
    rankBadge* const badge = rankBadge::create();
    if (badge == nullptr) {
        return;
    }
    if (place != nullptr) {
        // The position is relative to the button's parent, while the badge goes under rootNode;
        // the two line up as long as that parent adds no offset or scale. Without the button the
        // badge keeps its default position.
        badge->setPosition(place->getPosition());
    }
    rootNode->addChild(badge);
}

// The two forms of the notification part here: a confirmed PropInfo is passed to addProNumber and
// nothing is redrawn in this method, while a bare one redraws the figures after kRefreshDelay.
void HallScene::changePropFunc(void* object) {
    if (object != nullptr) {
        // The cast is unchecked, so a sender may pass nothing but a PropInfo or null.
        const PropInfo confirmed = *static_cast<const PropInfo*>(object);
        addProNumber(confirmed);
        return;
    }
    // Several bare notifications within the second each queue a refresh. That does no harm, as the
    // values are read when the refresh runs, not when it is queued.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRefreshDelay),
                                       engine::CallFunc::create([this] {
                                           refreshBn();
                                           refreshDot();
                                       })));
}

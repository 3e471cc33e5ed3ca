/*
 * Shows the rule pictures for the current flyMode and can lead from there into matchmaking. An
 * opener goes through openOnRunningScene, which creates the window, adds it to the scene and then
 * calls initUI; init just finds the nodes, and initUI decides what is visible. The tick lives in
 * isTip until the start button stores it under the key of the rule set, where the next initUI
 * reads it.
 */
#include "lobby/ruleLayer.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "lobby/start_matchmaking.h"

namespace {

struct RulePages {
    const char* prefix;
    int count;
};

// By flyMode: 0 fast, 1 classic, 2 Ludo. Only Ludo fills page "3".
const RulePages kPages[] = {{"jisu_", 3}, {"jindian_", 3}, {"ludo_", 4}};
// Must match the number of rows in kPages, as showPages checks flyMode against it before indexing.
constexpr int kModes = 3;
constexpr int kMostPages = 4;

}  // namespace

// One flag for each rule set: mode 2 gives "is_tip_down2", so hiding the tip for one leaves the
// others as they are.
std::string ruleLayer::tipKey(int mode) {
    return "is_tip_down" + std::to_string(mode);
}

ruleLayer* ruleLayer::openOnRunningScene(int viewOnly, const std::string& hardCode,
                                         const std::string& peopleCode) {
    engine::Scene* const running = engine::Director::getInstance()->getRunningScene();
    ruleLayer* const window = running != nullptr ? create() : nullptr;
    if (window == nullptr) {
        engine::log("ruleLayer: no rules window to show");
        return nullptr;
    }
    running->addChild(window);
    window->initUI(viewOnly, hardCode, peopleCode);
    return window;
}

ruleLayer* ruleLayer::create() {
    return engine::createWithInit<ruleLayer>();
}

bool ruleLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const rootNode = loadWindow("skyRove/ruleNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "back", [this](engine::ui::Widget*) { closeAndRemove(); });
    // These two are kept in fields because initUI may have to hide them.
    start = UIUtils::initButtonClick(rootNode, "start",
                                     [this](engine::ui::Widget*) { onBtnEnterGame(); });
    tipBtn =
        UIUtils::initButtonClick(rootNode, "tipBtn", [this](engine::ui::Widget*) { onBtnTip(); });
    gou = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(rootNode, "gou"));
    PageView_1 =
        dynamic_cast<engine::ui::PageView*>(UIUtils::seekNodeByName(rootNode, "PageView_1"));
    return true;
}

void ruleLayer::initUI(int look, const std::string& hard, const std::string& people) {
    hardCode = hard;
    peopleCode = people;
    isTip = false;
    setShown(gou, false);
    viewOnly = look;
    if (viewOnly == 1) {
        setShown(start, false);
        setShown(tipBtn, false);
    }
    showPages();
    // Read after the viewOnly check and able only to hide, so it never brings back a button that
    // viewing mode removed.
    if (getDataFromLocal(tipKey(flyMode)) != 0) {
        setShown(tipBtn, false);
    }
}

void ruleLayer::showPages() {
    // flyMode is a shared global used as an array index below, so a value outside 0 .. 2 leaves
    // the pages as the scene file has them.
    if (flyMode < 0 || flyMode >= kModes) {
        engine::log("ruleLayer: no rule pages for flyMode %d", flyMode);
        return;
    }
    if (PageView_1 == nullptr) {
        engine::log("ruleLayer: the scene file lacks PageView_1");
        return;
    }
    const RulePages& pages = kPages[flyMode];
    for (int i = 0; i < pages.count; ++i) {
        const std::string name = std::to_string(i);
        auto* const page = dynamic_cast<engine::ui::Layout*>(PageView_1->getChildByName(name));
        if (page != nullptr) {
            // The page number names both the node and the picture: flyMode 2 and page 3 give
            // "skyRove/popup/rule/ludo_3.png".
            page->setBackGroundImage(std::string("skyRove/popup/rule/") + pages.prefix + name +
                                     ".png");
        }
    }
    // The last page, "3", is shown for a set of four pictures and hidden for a set of three, which
    // would leave it without one.
    setShown(PageView_1->getChildByName(std::to_string(kMostPages - 1)), pages.count == kMostPages);
}

// Changes the tick in memory and on screen; nothing is stored yet.
void ruleLayer::onBtnTip() {
    isTip = !isTip;
    setShown(gou, isTip);
}

void ruleLayer::onBtnEnterGame() {
    // The flag is written on starting, so leaving by the back button discards the tick. It is
    // never cleared here: starting without a tick leaves a stored flag alone.
    if (isTip) {
        setDataToLocal(tipKey(flyMode), 1);
    }
    // The two codes are joined without a separator, hard code first, and must be in modeType
    // before matchmaking starts.
    modeType = hardCode + peopleCode;
    startMatchmaking();
}

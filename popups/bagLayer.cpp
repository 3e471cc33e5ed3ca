/*
 * Keeps one shared bag window with four tabs of owned goods and a panel describing the selected
 * one. openOn fetches or makes the window, updateUI resets it, and showMode switches tabs, letting
 * createGoods fill each tab on its first visit. Selecting a cell runs through
 * bagCellNode::onBtnTouch, which calls back into setSelectNode, hideAllPropNode and showPropInfo.
 * The use button then equips whatever showPropInfo displayed last.
 */
#include "popups/bagLayer.h"

#include <cctype>
#include <ctime>

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_catalogue.h"
#include "common/goods_icon.h"
#include "common/local_data.h"
#include "common/node_helpers.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "popups/bagCellNode.h"

namespace {

// The current window, or null. Both the destructor and backSequence clear it, each only if it
// still points to their own object.
bagLayer* instance = nullptr;

// Indexed by tab, like kViews and the tab constants below, so the orders must match. Adding "_1"
// gives the node shown in place of the button while its tab is open.
const char* const kTabButtons[bagLayer::kTabCount] = {"propBtn", "skinBtn", "headBtn",
                                                      "biaoqingBtn"};
const char* const kViews[bagLayer::kTabCount] = {"scrollview_prop", "scrollview_skin",
                                                 "scrollview_head", "scrollview_biaoqing"};
constexpr int kPropsTab = 0;
constexpr int kSkinsTab = 1;
constexpr int kHeadsTab = 2;
constexpr int kEmotionsTab = 3;
constexpr float kBoardTipY = -61;

// Owned goods of the tab's kind with something left.
bool qualifies(const std::string& id, int tab) {
    const auto found = propMap.find(id);
    // Goods types start at 1 and tabs at 0: the skins tab, 1, takes type 2.
    return found != propMap.end() && found->second.type == tab + 1 && found->second.num > 0;
}

// Scales for the description panel, separate from those of the grid cells: "p1" gives 0.35, "t3"
// 0.5, "s4" 0.7 and "s1" 0.8.
float panelIconScale(const std::string& id) {
    if (id.size() == 2 && id[0] == 'p' && id[1] >= '0' && id[1] <= '4') {
        return 0.35f;
    }
    if (id.size() == 2 && id[0] == 't' && id[1] >= '0' && id[1] <= '6') {
        return 0.5f;
    }
    return id == "s4" ? 0.7f : 0.8f;
}

// The local date on which a timed goods runs out.
std::string endDateText(int64_t expireMs) {
    // Milliseconds become whole seconds: 86400000 gives 86400, one day after the epoch. The date
    // then depends on the device's time zone.
    const std::time_t seconds = static_cast<std::time_t>(expireMs / 1000);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return "";
    }
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return std::string("有效期至 ") + date;
}

}  // namespace

// Returns the pointer itself by reference. It can still be null when creation fails, and the next
// call then tries again.
bagLayer*& bagLayer::getInstance() {
    if (instance == nullptr) {
        instance = create();
    }
    return instance;
}

// Unlike getInstance, this never creates a window, so null simply means that no bag exists.
bagLayer* bagLayer::existing() {
    return instance;
}

bagLayer* bagLayer::openOn(engine::Node* parent, int mode) {
    bagLayer* const bag = getInstance();
    if (bag == nullptr || parent == nullptr) {
        engine::log("bag: no bag window to show");
        return nullptr;
    }
    // A bag that already has a parent stays there and is only refreshed, since a node can have
    // just one parent.
    if (bag->getParent() == nullptr) {
        parent->addChild(bag);
    }
    bag->updateUI(mode);
    return bag;
}

bagLayer* bagLayer::create() {
    return engine::createWithInit<bagLayer>();
}

bagLayer::~bagLayer() {
    for (auto& cells : tabCells) {
        cells.clear();
    }
    // A window made after this one was let go holds the pointer now.
    if (instance == this) {
        instance = nullptr;
    }
}

bool bagLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/bagNode.csb");
    if (rootNode == nullptr) {
        return false;
    }
    UIUtils::initButtonClick(rootNode, "backBtn", [this](engine::ui::Widget*) { backSequence(); });
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::string button = kTabButtons[tab];
        // Each tab owns two neighbouring slots, the open-tab node first and its button second: tab
        // 2 uses slots 4 and 5.
        tabWidgets[2 * tab] = UIUtils::seekNodeByName(rootNode, button + "_1");
        tabWidgets[2 * tab + 1] = UIUtils::initButtonClick(
            rootNode, button, [this, tab](engine::ui::Widget*) { showMode(tab); });
        tabViews[tab] =
            dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(rootNode, kViews[tab]));
    }
    UIUtils::initButtonClick(rootNode, "useBtn", [this](engine::ui::Widget*) { onTouchUseBtn(); });
    return true;
}

// Starts the window afresh. Mode 0 opens the full bag on the props tab; any other mode opens on
// the skins tab with the second title.
void bagLayer::updateUI(int mode) {
    uiMode = mode;
    // The selections point at cells that clearCells is about to remove, so they are dropped first.
    // Clearing tabBuilt makes each tab read the owned goods again on its next visit.
    selectedCells.fill(nullptr);
    tabBuilt.fill(0);
    clearCells();
    const bool full = mode == 0;
    setShown(UIUtils::seekNodeByName(rootNode, "title_1"), full);
    setShown(UIUtils::seekNodeByName(rootNode, "title_2"), !full);
    showMode(full ? kPropsTab : kSkinsTab);
}

void bagLayer::clearCells() {
    for (auto& cells : tabCells) {
        for (bagCellNode* const cell : cells) {
            cell->removeFromParent(true);
        }
        cells.clear();
    }
}

void bagLayer::showMode(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        engine::log("bag: no tab %d", tab);
        return;
    }
    currentTab = tab;
    // Mode 1 offers no way to change tabs, so all eight tab nodes are hidden.
    if (uiMode == 1) {
        for (engine::Node* const widget : tabWidgets) {
            setShown(widget, false);
        }
    } else {
        for (int t = 0; t < kTabCount; ++t) {
            setShown(tabWidgets[2 * t], t == tab);
            setShown(tabWidgets[2 * t + 1], t != tab);
        }
    }
    for (int t = 0; t < kTabCount; ++t) {
        setShown(tabViews[t], t == tab);
    }
    // A tab that was already filled is not filled again, which would double its cells; createGoods
    // then only restores its selection. Goods gained in the meantime appear after the next
    // updateUI.
    if (tabBuilt[tab] != 0) {
        engine::log("tag2 %d", tab);
        createGoods(tab, false);
    } else {
        engine::log("tag1 %d", tab);
        createGoods(tab, true);
        tabBuilt[tab] = 1;
    }
}

// Three columns, 170 apart, filled row by row downwards: n = 4 is column 1 of row 1, at (255,
// 245).
engine::Vec2 bagLayer::slotPosition(int n) {
    return engine::Vec2(85.0f + 170.0f * static_cast<float>(n % 3),
                        415.0f - 170.0f * static_cast<float>(n / 3));
}

bagCellNode* bagLayer::addCell(int tab, const std::string& id, int count, int64_t time) {
    engine::ui::ScrollView* const view = tabViews[tab];
    bagCellNode* const cell = view != nullptr ? bagCellNode::create() : nullptr;
    if (cell == nullptr) {
        engine::log("bag: no cell for %s", id.c_str());
        return nullptr;
    }
    // The number of cells already in the tab is the new cell's slot, so the position must be taken
    // before pushBack.
    cell->setPosition(slotPosition(static_cast<int>(tabCells[tab].size())));
    view->addChild(cell);
    cell->initUI(tab, id, count, time);
    tabCells[tab].pushBack(cell);
    // One cell is enough to make the empty-bag hint wrong.
    setShown(rootNode->getChildByName("tip"), false);
    return cell;
}

// With build set, fills the tab from propIdArray, whose order decides the order of the cells. In
// either case it ends by selecting the remembered cell or hiding the panel.
void bagLayer::createGoods(int tab, bool build) {
    if (tab < 0 || tab >= kTabCount) {
        return;
    }
    if (build && !propMap.empty()) {
        const bool hasDefault = tab == kSkinsTab || tab == kHeadsTab;
        // Means something only for skins and heads; the uses below are guarded by hasDefault.
        const int equipped = tab == kSkinsTab ? selectSkin : selectHead;
        if (hasDefault) {
            // The default skin or head, number 0, comes first, but only if something in the tab
            // qualifies. Otherwise the tab gets no default cell.
            bool any = false;
            for (const std::string& id : propIdArray) {
                any = any || qualifies(id, tab);
            }
            if (any) {
                engine::log("index = %d", tab);
                bagCellNode* const cell = addCell(tab, tab == kSkinsTab ? "p0" : "t0", 1, 0);
                if (equipped == 0 && cell != nullptr) {
                    selectedCells[tab] = cell;
                }
            }
        }
        const std::string equippedId =
            (tab == kSkinsTab ? "p" : "t") + to_string_platform(equipped);
        for (const std::string& id : propIdArray) {
            // The default skin already has its cell from above, so "p0" is passed over here.
            if (!qualifies(id, tab) || (tab == kSkinsTab && id == "p0")) {
                continue;
            }
            // qualifies has just found this id, so the look-up cannot fail.
            const PropInfo& goods = propMap.find(id)->second;
            bagCellNode* const cell = addCell(tab, id, goods.num, goods.expire);
            if (cell == nullptr) {
                continue;
            }
            const bool first = selectedCells[tab] == nullptr;
            // Props select their first cell. In the emotions tab each cell replaces the one
            // before, so the last wins. Skins and heads select the equipped one: selectSkin 3
            // matches "p3".
            if ((tab == kPropsTab && first) || tab == kEmotionsTab ||
                (hasDefault && id == equippedId)) {
                selectedCells[tab] = cell;
            }
        }
    }

    engine::Node* const tip = rootNode->getChildByName("tip");
    // addCell hides the hint, so one still visible means that no cell has been added.
    if (tip != nullptr && tip->isVisible() && uiMode == 1) {
        tip->setPositionY(kBoardTipY);
        setShown(UIUtils::seekNodeByName(rootNode, "bag_0"), false);
    }
    engine::Node* const panel = UIUtils::seekNodeByName(rootNode, "describeNode");
    if (selectedCells[tab] != nullptr) {
        setShown(panel, true);
        // Goes through the touch handler so that frame, remembered cell and panel change together.
        selectedCells[tab]->onBtnTouch();
    } else {
        setShown(panel, false);
    }
}

void bagLayer::showPropInfo(int tab, const std::string& id, int count, int64_t time) {
    // Remembered for onTouchUseBtn, which equips this id.
    shownId = id;
    engine::Node* const panel = UIUtils::seekNodeByName(rootNode, "describeNode");
    setShown(panel, true);
    const PropConstInfo info = getPropInfoById(id);
    if (auto* const icon = dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(panel, "icon"))) {
        icon->setTexture(setGoodsIcon(info.propId));
        icon->setScale(panelIconScale(id));
    }
    setText(panel, "name", info.propName);
    setText(panel, "describeLabel", info.propDescription);

    engine::Node* const number = UIUtils::seekNodeByName(panel, "numberLabel");
    engine::Node* const timeNode = UIUtils::seekNodeByName(panel, "timeNode");
    // A nonzero time replaces the count with the end date; 0 means untimed goods.
    if (time != 0) {
        setShown(number, false);
        setShown(timeNode, true);
        setText(timeNode, "timeLabel", endDateText(time));
    } else {
        setShown(number, true);
        setText(panel, "numberLabel", to_string_platform(count));
        setShown(timeNode, false);
    }
    // Outside the props tab the count stays hidden for untimed goods too, overriding the branch
    // above.
    if (tab != kPropsTab) {
        setShown(number, false);
    }

    // The letter keeps skins and heads apart, so both can be compared without asking for the tab.
    const bool equipped =
        id == "p" + to_string_platform(selectSkin) || id == "t" + to_string_platform(selectHead);
    const bool inUse = tab == kPropsTab || equipped;
    setShown(UIUtils::seekNodeByName(panel, "useBtn"), !inUse);
    setShown(UIUtils::seekNodeByName(panel, "useing"), inUse);
}

void bagLayer::onTouchUseBtn() {
    setShown(UIUtils::seekNodeByName(rootNode, "useBtn"), false);
    setShown(UIUtils::seekNodeByName(rootNode, "useing"), true);
    // Props and emotions have no equipped number to store; for them only the button changes.
    if (currentTab != kSkinsTab && currentTab != kHeadsTab) {
        return;
    }
    // The cast matters because isdigit is undefined for negative char values.
    if (shownId.size() < 2 || std::isdigit(static_cast<unsigned char>(shownId[1])) == 0) {
        engine::log("bag: goods %s has no number to equip", shownId.c_str());
        return;
    }
    // The digit after the letter is the number: "p3" gives '3' - '0' = 3.
    const int number = shownId[1] - '0';
    if (currentTab == kSkinsTab) {
        selectSkin = number;
        setDataToLocal("selectSkin", number);
        if (inGameScene) {
            // Posted after the global and the stored value are set, so a listener reading
            // selectSkin gets the new number.
            engine::NotificationCenter::getInstance()->postNotification("changeSkin");
        }
    } else {
        selectHead = number;
        setDataToLocal("selectHead", number);
    }
}

// Remembers the cell per tab, so coming back to a tab restores what was selected there.
void bagLayer::setSelectNode(int tab, bagCellNode* cell) {
    if (tab >= 0 && tab < kTabCount) {
        selectedCells[tab] = cell;
    }
}

// Clears the frames of one tab only; the other tabs keep theirs while hidden.
void bagLayer::hideAllPropNode(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        return;
    }
    for (bagCellNode* const cell : tabCells[tab]) {
        engine::Node* const root = cell->getChildByName("Node");
        setShown(root != nullptr ? root->getChildByName("select") : nullptr, false);
    }
}

// Lets go of the shared pointer without waiting for the destructor, so the next openOn builds a
// new window instead of reusing the closed one. The comparison protects a newer window that may
// already be registered.
void bagLayer::backSequence() {
    closeAndRemove([this] {
        if (instance == this) {
            instance = nullptr;
        }
    });
}

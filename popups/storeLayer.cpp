/*
 * Runs the single shop window and fills its tabs from server replies. openOn fetches or makes the
 * window, and updateUI leads to onSelectMode, which shows a tab and sends a request tagged
 * "store". The reply comes back through the notification centre to showMode, which builds one card
 * per offer in the view of currentTab, the only link between request and reply. Prop and skin
 * cards are also entered in cardTable, so that they can later be found by row and brought to the
 * front.
 */
#include "popups/storeLayer.h"

#include <vector>

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/reply_log_text.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/scroll_view.h"
#include "popups/goodsNode_emotion.h"
#include "popups/goodsNode_head.h"
#include "popups/goodsNode_prop.h"
#include "popups/goodsNode_skin.h"

namespace {

// The one shop window, or null. The destructor and backSequence both clear it, after which
// getInstance makes a new one.
storeLayer* instance = nullptr;

// The tab number indexes this table and the three below, as well as views and highlights, so they
// all have to keep the same order.
const char* const kTabButtons[storeLayer::kTabCount] = {"propBtn", "skinBtn", "headBtn",
                                                        "emoticonBtn"};
const char* const kViews[storeLayer::kTabCount] = {"scrollview_prop", "scrollview_skin",
                                                   "scrollview_head", "scrollview_emoticon"};
// Sent as the request's type: tab 1 asks for "&type=32".
const int kTabCodes[storeLayer::kTabCount] = {31, 32, 33, 34};
// The most cards each tab takes; the same limits guard the four init functions.
const int kTabRows[storeLayer::kTabCount] = {storeLayer::kLineCards, storeLayer::kSkinSlots,
                                             storeLayer::kSingleCards, storeLayer::kSingleCards};

// A card of the row in its tab's view; null (no card) when the scene file has no such view.
template <typename Card>
Card* makeCard(engine::ui::ScrollView* view, const GoodsInfo& row, int i) {
    // Without a view no card is made at all, so none is left without a parent.
    Card* const card = view != nullptr ? Card::create() : nullptr;
    if (card == nullptr) {
        return nullptr;
    }
    view->addChild(card);
    card->updataUI(row, i);
    return card;
}

}  // namespace

// Returns the pointer itself by reference. When create fails it stays null, and the next call
// tries again.
storeLayer*& storeLayer::getInstance() {
    if (instance == nullptr) {
        instance = create();
    }
    return instance;
}

storeLayer* storeLayer::existing() {
    return instance;
}

storeLayer* storeLayer::openOn(engine::Node* parent, int tab) {
    storeLayer* const shop = getInstance();
    if (shop == nullptr || parent == nullptr) {
        engine::log("store: no shop window to show");
        return nullptr;
    }
    if (shop->getParent() == nullptr) {
        // Adding comes before updateUI: onEnter registers the observer that takes the reply to the
        // request updateUI sends.
        parent->addChild(shop);
    }
    shop->updateUI(tab);
    return shop;
}

storeLayer* storeLayer::create() {
    return engine::createWithInit<storeLayer>();
}

storeLayer::~storeLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // backSequence may already have cleared the pointer and a newer window taken its place; the
    // old window's destructor must not clear that one.
    if (instance == this) {
        instance = nullptr;
    }
}

// The observer lives from onEnter to onExit, so a window outside the scene builds no cards. The
// payload points to the reply text.
void storeLayer::onEnter() {
    popupManager::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(
        this,
        [this](void* payload) {
            if (payload != nullptr) {
                showMode(*static_cast<const std::string*>(payload));
            }
        },
        "store");
}

void storeLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    popupManager::onExit();
}

bool storeLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    engine::Node* const root = engine::ui::SceneLoader::load("skyRove/storeNode.csb");
    if (root == nullptr) {
        engine::log("store: no scene file");
        return false;
    }
    root->setScale(0.72f);
    addChild(root);
    appear();

    UIUtils::initButtonClick(root, "backBtn", [this](engine::ui::Widget*) { backSequence(); });
    cardTable.fill(nullptr);
    for (int tab = 0; tab < kTabCount; ++tab) {
        const std::string button = kTabButtons[tab];
        // The highlight image is named after its button, "propBtn_1" for "propBtn". A node that is
        // missing or of another type leaves null here, which the users of both arrays check for.
        highlights[tab] =
            dynamic_cast<engine::ui::ImageView*>(UIUtils::seekNodeByName(root, button + "_1"));
        UIUtils::initButtonClick(root, button,
                                 [this, tab](engine::ui::Widget*) { onSelectMode(tab); });
        views[tab] =
            dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(root, kViews[tab]));
    }
    return true;
}

void storeLayer::updateUI(int mode) {
    if (mode == 0) {
        if (highlights[0] != nullptr) {
            highlights[0]->setVisible(true);
        }
        onSelectMode(0);
    } else {
        onSelectMode(1);
    }
}

void storeLayer::onSelectMode(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        engine::log("store: no tab %d", tab);
        return;
    }
    // Set before the request goes out, because showMode reads it when the reply arrives.
    currentTab = tab;
    for (int t = 0; t < kTabCount; ++t) {
        if (views[t] != nullptr) {
            views[t]->setVisible(t == tab);
        }
        if (highlights[t] != nullptr) {
            highlights[t]->setVisible(t == tab);
        }
    }
    TestHttp::getInstance()->sendData(
        reqDomain + "get_bean_shop?" + "&type=" + to_string_platform(kTabCodes[tab]), "store",
        nullptr);
}

void storeLayer::showMode(const std::string& replyText) {
    TestJson* const json = TestJson::getInstance();
    // The parser is a shared object that holds one text at a time, so the text is set right before
    // the list is read from it.
    json->setGameJsonStr(replyText);
    const std::vector<GoodsInfo> list = json->getArrayByKey_2("shopList");
    engine::log("jsonStr %s", replyTextForLog(replyText).c_str());
    // An empty list leaves the tab unfilled, so choosing the tab again can still fill it.
    if (list.empty()) {
        return;
    }
    const int tab = currentTab;
    engine::ui::ScrollView* const view = views[tab];
    // Children in the container mean the tab was filled earlier. Each tab choice sends a request,
    // and without this check going back to a tab would add its cards a second time.
    if (view == nullptr || view->getInnerContainer()->getChildrenCount() > 0) {
        return;
    }
    const int rows = static_cast<int>(list.size());
    if (rows > kTabRows[tab]) {
        engine::log("store: tab %d shows %d of %d offers, the rest are left out", tab,
                    kTabRows[tab], rows);
    }
    // With 10 offers on tab 2, rows 0 to 7 become cards and the log says 8 of 10.
    for (int i = 0; i < rows && i < kTabRows[tab]; ++i) {
        switch (tab) {
            case 0:
                initPropPrefab(list[i], i);
                break;
            case 1:
                initSkinPreefab(list[i], i);
                break;
            case 2:
                initHeadPrefab(list[i], i);
                break;
            // This is tab 3, since onSelectMode lets only 0 to 3 into currentTab.
            default:
                initEmotionPrefab(list[i], i);
                break;
        }
    }
}

void storeLayer::initPropPrefab(const GoodsInfo& row, int i) {
    if (i >= 0 && i < kLineCards) {
        cardTable[i] = makeCard<goodsNode_prop>(views[0], row, i);
    }
}

void storeLayer::initSkinPreefab(const GoodsInfo& row, int i) {
    if (i >= 0 && i < kSkinSlots) {
        // Skin rows follow the prop rows: skin row 3 goes to slot 18. The slot holds null when no
        // card could be made.
        cardTable[kLineCards + i] = makeCard<goodsNode_skin>(views[1], row, i);
    }
}

// Head and emotion cards are not entered in cardTable, so cardAt cannot find them.
void storeLayer::initHeadPrefab(const GoodsInfo& row, int i) {
    if (i >= 0 && i < kSingleCards) {
        makeCard<goodsNode_head>(views[2], row, i);
    }
}

void storeLayer::initEmotionPrefab(const GoodsInfo& row, int i) {
    if (i >= 0 && i < kSingleCards) {
        makeCard<goodsNode_emotion>(views[3], row, i);
    }
}

void storeLayer::changePropIndex(int k) {
    // The limit is the number of prop rows, not the table size: an index of 15 would reach the
    // first skin card.
    if (k < 0 || k >= kLineCards) {
        return;
    }
    if (engine::Node* const card = cardAt(k)) {
        card->setLocalZOrder(10);
    }
}

void storeLayer::changeSkinIndex(int k) {
    if (k < 0 || k >= kSkinSlots) {
        return;
    }
    if (engine::Node* const card = cardAt(kLineCards + k)) {
        card->setLocalZOrder(10);
    }
}

engine::Node* storeLayer::cardAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(cardTable.size())) {
        return nullptr;
    }
    return cardTable[slot];
}

engine::ui::ScrollView* storeLayer::getView(int tab) const {
    return tab >= 0 && tab < kTabCount ? views[tab] : nullptr;
}

// Until closeAndRemove runs the callback, getInstance still returns this window. Afterwards the
// next opening makes a new one with empty tabs.
void storeLayer::backSequence() {
    closeAndRemove([this] {
        if (instance == this) {
            instance = nullptr;
        }
    });
}

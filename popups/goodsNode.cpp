/*
 * Drives one shop card, from filling it to handing over what was bought. updataUI copies the offer
 * into the card and registers observers under names built from the card's own name; dealWithClick
 * sends the purchase or video request with that same name, and the answer comes back through
 * buyGoodCallBack or on_adOk. Both end in grant, which changes the inventory and tells the other
 * listeners. Diamonds (coinNumber) and video counters are globals shared with the rest of the
 * game, while the differences between card kinds come from the kind table.
 */
#include "popups/goodsNode.h"

#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_catalogue.h"
#include "common/goods_icon.h"
#include "common/goods_inventory.h"
#include "common/goods_server.h"
#include "common/host_calls.h"
#include "common/show_toast.h"
#include "common/text_helpers.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/text.h"
#include "popups/getJewelLayer.h"
#include "popups/storeLayer.h"

goodsNode::goodsNode(const goodsNodeKind& kind) : kind(kind) {}

goodsNode::~goodsNode() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool goodsNode::init() {
    if (!Node::init()) {
        return false;
    }
    rootNode = engine::ui::SceneLoader::load(kind.sceneFile);
    // A missing scene file is not a failure: the card exists without a root, and updataUI then
    // stores the offer but draws nothing and registers no observers.
    if (rootNode == nullptr) {
        engine::log("goods card: no scene file %s", kind.sceneFile);
        return true;
    }
    addChild(rootNode);
    return true;
}

void goodsNode::updataUI(const GoodsInfo& row, int i) {
    // The name has to be set before anything below, because both notification names end in it. Row
    // 4 of the props becomes "prop_104".
    setName(kind.namePrefix + to_string_platform(i + kind.nameOffset));
    goodsId = row.id;
    price = row.b;
    videoNeed = row.p;
    rowIndex = i;
    if (rootNode == nullptr) {
        return;
    }
    const int line = kind.threeOptions ? i / 3 : i;
    rootNode->setPosition(kind.x, kind.firstY - kLineHeight * static_cast<float>(line));

    const int* const counter = counterOfRow();
    for (const PropInfo& entry : row.is) {
        // A later entry overwrites an earlier one, so the card shows and grants the last goods of
        // the row.
        grantInfo = entry;
        const PropConstInfo info = getPropInfoById(entry.id);
        setText("title_label", info.propName);
        setText("describeLabel", info.propDescription);
        setText("coinLabel", to_string_platform(price));
        showCounter(counter != nullptr ? *counter : 0);
        iconId = info.propId;
        engine::Node* const icon = UIUtils::seekNodeByName(rootNode, "propIcon");
        // The icon may be an image widget or a plain sprite, depending on the scene file; they
        // take a texture through different calls.
        if (auto* const image = dynamic_cast<engine::ui::ImageView*>(icon)) {
            image->loadTexture(setGoodsIcon(iconId));
        } else if (auto* const sprite = dynamic_cast<engine::Sprite*>(icon)) {
            sprite->setTexture(setGoodsIcon(iconId));
        }
    }
    if (row.is.empty()) {
        // Nothing to show or grant: the card stays blank rather than showing the file's texts.
        engine::log("goods card %s: offer %s grants no goods", getName().c_str(), row.id.c_str());
        for (const char* label : {"title_label", "describeLabel", "coinLabel", "moneyLabel"}) {
            setText(label, "");
        }
    }

    if (engine::Node* const discount = UIUtils::seekNodeByName(rootNode, "discountNode")) {
        discount->setVisible(i % 3 == 2);
    }
    const auto click = [this](engine::ui::Widget* sender) { dealWithClick(sender); };
    UIUtils::initButtonClick(rootNode, "coinBtn", click);
    if (kind.counter != nullptr) {
        UIUtils::initButtonClick(rootNode, "adBtn", click);
    }
    if (kind.threeOptions) {
        for (int k = 0; k < 3; ++k) {
            const std::string option = "gou" + to_string_platform(k);
            engine::Node* const button = UIUtils::seekNodeByName(rootNode, option);
            if (engine::Node* const tick = UIUtils::seekNodeByName(button, "gou")) {
                // Every card of a line has its own three option buttons and ticks its own place:
                // row 4 ticks "gou1".
                tick->setVisible(k == i % 3);
            }
            UIUtils::initButtonClick(rootNode, option, click);
        }
    }

    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    center->addObserver(
        this, [this](void*) { buyGoodCallBack(); }, buyNotification());
    if (kind.counter != nullptr) {
        center->addObserver(
            this, [this](void*) { on_adOk(); }, videoNotification());
    }
}

void goodsNode::dealWithClick(engine::ui::Widget* sender) {
    if (sender == nullptr) {
        return;
    }
    const std::string& name = sender->getName();
    if (name == "gou0" || name == "gou1" || name == "gou2") {
        // The digit is the fourth character, so "gou2" gives option 2.
        onBtnSelect(name[3] - '0');
    } else if (name == "coinBtn") {
        // Having exactly the price is enough. With fewer diamonds no purchase is sent, and the
        // window for earning some opens instead.
        if (coinNumber < price) {
            engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
            getJewelLayer* const offer = getJewelLayer::create();
            if (scene != nullptr && offer != nullptr) {
                scene->addChild(offer, 999);
            }
        } else {
            buyGoodsByCoin(goodsId, buyNotification());
        }
    } else if (name == "adBtn") {
        xGetRedioAd(videoNotification());
    }
}

void goodsNode::onBtnSelect(int k) {
    const int own = rowIndex % 3;
    if (k == own) {
        engine::log("touch my self %d", k);
        return;
    }
    // Row of the chosen option in the same line: from row 4 (own place 1), option 2 gives 4 - 1 +
    // 2 = 5.
    const int j = rowIndex - own + k;
    storeLayer* const shop = storeLayer::existing();
    // A kind with offset -1 is not in the shop's table. The table is indexed by offset + row,
    // while the change calls below take the row alone.
    if (shop == nullptr || kind.tableOffset < 0 || shop->cardAt(kind.tableOffset + j) == nullptr) {
        return;
    }
    setLocalZOrder(-1);
    if (kind.tableOffset == 0) {
        shop->changePropIndex(j);
    } else {
        shop->changeSkinIndex(j);
    }
}

void goodsNode::buyGoodCallBack() {
    // The diamonds go down here, on confirmation, and not at the click. grant posts "changeProp"
    // itself when it succeeds, so one post goes out either way.
    coinNumber -= price;
    if (!grant()) {
        // The diamonds changed all the same.
        engine::NotificationCenter::getInstance()->postNotification("changeProp");
    }
}

void goodsNode::on_adOk() {
    int* const counter = counterOfRow();
    if (counter == nullptr) {
        return;
    }
    // Raised before the test: with videoNeed 3 and a counter at 2, this video grants the goods.
    const int count = ++*counter;
    if (count == videoNeed) {
        grant();
    } else {
        showCounter(count);
    }
}

int* goodsNode::counterOfRow() const {
    // Null for a kind without videos and for a row outside the counter array; updataUI then shows
    // 0 and on_adOk ignores the video.
    if (kind.counter == nullptr || rowIndex < 0 ||
        static_cast<std::size_t>(rowIndex) >= kind.counterSize) {
        return nullptr;
    }
    return kind.counter + rowIndex;
}

void goodsNode::setText(const std::string& widget, const std::string& text) const {
    if (auto* const label =
            dynamic_cast<engine::ui::Text*>(UIUtils::seekNodeByName(rootNode, widget))) {
        label->setString(text);
    }
}

void goodsNode::showCounter(int count) const {
    setText("moneyLabel", to_string_platform(count) + "/" + to_string_platform(videoNeed));
}

bool goodsNode::grant() {
    // The id is still empty when no goods entry was ever copied into the card.
    if (grantInfo.id.empty()) {
        engine::log("goods card %s: nothing to grant", getName().c_str());
        return false;
    }
    // The inventory changes before the post, so listeners already find the new amount.
    addProNumber(grantInfo);
    engine::NotificationCenter::getInstance()->postNotification("changeProp");
    UIUtils::toBong(iconId);
    showToastNode(kind.successToast, 3);
    return true;
}

#pragma once

#include <cstddef>
#include <string>

#include "common/GoodsInfo.h"
#include "common/PropInfo.h"
#include "engine/node.h"

namespace engine::ui {
class Widget;
}

// What sets the four kinds of goods card apart.
struct goodsNodeKind {
    const char* sceneFile;
    const char* namePrefix;  // the card's name is the prefix + (row + nameOffset)
    int nameOffset;
    float x;
    float firstY;       // y of the first line
    bool threeOptions;  // rows in lines of three with the option buttons "gou0".."gou2"
    int tableOffset;    // first slot of the shop's card table, -1 when not entered
    int* counter;       // video counters by row; null: no videos (skins)
    std::size_t counterSize;
    const char* successToast;
};

// One offer of the shop inside its tab: sold for diamonds and, for every kind but skins, for a
// number of rewarded videos counted by row position.
class goodsNode : public engine::Node {
public:
    static constexpr float kLineHeight = 330;

    ~goodsNode() override;
    // Loads the kind's scene file; a missing file leaves an empty card.
    bool init() override;

    // Fills, places and names the card, binds its buttons and starts listening for its own
    // purchase and video notifications.
    void updataUI(const GoodsInfo& row, int i);
    void dealWithClick(engine::ui::Widget* sender);
    // Brings option k of the card's line to the front.
    void onBtnSelect(int k);
    // A purchase with diamonds was confirmed (the reply body is not read).
    void buyGoodCallBack();
    // A rewarded video for this card was watched to the end.
    void on_adOk();

    engine::Node* rootNode = nullptr;
    int price = 0;
    int videoNeed = 0;
    int rowIndex = 0;
    std::string goodsId;
    PropInfo grantInfo;
    std::string iconId;

protected:
    explicit goodsNode(const goodsNodeKind& kind);

private:
    std::string buyNotification() const { return "byGoodsByCoin" + getName(); }
    std::string videoNotification() const { return "videoOk" + getName(); }
    int* counterOfRow() const;
    void setText(const std::string& widget, const std::string& text) const;
    void showCounter(int count) const;
    // The goods of the row to the inventory, with the burst and the kind's toast; false when
    // the row grants nothing.
    bool grant();

    const goodsNodeKind& kind;
};

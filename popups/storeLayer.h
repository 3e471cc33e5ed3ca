#pragma once

#include <array>
#include <string>

#include "common/GoodsInfo.h"
#include "common/popupManager.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The shop: four tabs (props, skins, heads, emotion packs), each filled once per window from the
// server's list; the goods cards sell. At most one shop window exists at a time.
class storeLayer : public popupManager {
public:
    static constexpr int kTabCount = 4;
    // Card table: prop rows in slots 0-14, skin rows in slots 15-29.
    static constexpr int kLineCards = 15;
    static constexpr int kSkinSlots = 15;
    // The video counters of head and emotion cards hold 8 rows.
    static constexpr int kSingleCards = 8;

    // The window, made (not added anywhere) when there is none; empty when its set-up fails.
    static storeLayer*& getInstance();
    // The window if one exists; never makes one.
    static storeLayer* existing();
    // How every opener shows the shop: adds the window to parent unless it already has a
    // parent (a tap during its slide-out must not add it twice), then shows the tab
    // (updateUI). Null, with nothing added, when the window cannot be set up.
    static storeLayer* openOn(engine::Node* parent, int tab);

    static storeLayer* create();
    ~storeLayer() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    // 0 the props tab, anything else the skins tab.
    void updateUI(int mode);
    // Shows one tab and asks the server for its list.
    void onSelectMode(int tab);
    // A "store" reply: builds its cards into the tab current now, once per window.
    void showMode(const std::string& replyText);

    void initPropPrefab(const GoodsInfo& row, int i);
    void initSkinPreefab(const GoodsInfo& row, int i);
    void initHeadPrefab(const GoodsInfo& row, int i);
    void initEmotionPrefab(const GoodsInfo& row, int i);

    // Brings the card of prop row k (skin row k) to the front.
    void changePropIndex(int k);
    void changeSkinIndex(int k);

    int getCurrentTab() const { return currentTab; }
    // The card in a slot of the card table, null when empty or out of range.
    engine::Node* cardAt(int slot) const;
    engine::ui::ScrollView* getView(int tab) const;

private:
    void backSequence();

    int currentTab = 0;
    std::array<engine::ui::ScrollView*, kTabCount> views{};
    std::array<engine::ui::ImageView*, kTabCount> highlights{};
    std::array<engine::Node*, kLineCards + kSkinSlots> cardTable{};
};

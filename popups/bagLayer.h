#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/popupManager.h"
#include "engine/base/ref_vector.h"

namespace engine::ui {
class ScrollView;
}

class bagCellNode;

// The bag: the goods the player owns in four tabs (props, skins, heads, emotion packs), the
// panel of the selected goods, and the use button that equips a skin or a head. The lobby shows
// it whole, the board with its skins only. At most one bag window exists at a time.
class bagLayer : public popupManager {
public:
    static constexpr int kTabCount = 4;

    // The window, made (not added anywhere) when there is none; empty when its set-up fails.
    static bagLayer*& getInstance();
    // The window if one exists; never makes one.
    static bagLayer* existing();
    // How the lobby (mode 0) and the board (mode 1) show the bag: the window is added to
    // parent unless it has a parent already, then started in the mode. Null, with nothing
    // added, when the window cannot be set up.
    static bagLayer* openOn(engine::Node* parent, int mode);

    static bagLayer* create();
    ~bagLayer() override;
    bool init() override;

    // 0 the full bag, anything else its skins only.
    void updateUI(int mode);
    void showMode(int tab);
    void createGoods(int tab, bool build);
    // time: the goods' end of validity in ms since the epoch, 0 for untimed goods.
    void showPropInfo(int tab, const std::string& id, int count, int64_t time);
    void onTouchUseBtn();
    void setSelectNode(int tab, bagCellNode* cell);
    void hideAllPropNode(int tab);

    // Where slot n of a tab lies in its view.
    static engine::Vec2 slotPosition(int n);

    int getCurrentTab() const { return currentTab; }
    int getMode() const { return uiMode; }
    const engine::RefVector<bagCellNode>& cellsOf(int tab) const { return tabCells[tab]; }
    bagCellNode* selectedOf(int tab) const { return selectedCells[tab]; }
    engine::ui::ScrollView* viewOf(int tab) const { return tabViews[tab]; }
    const std::string& getShownId() const { return shownId; }

    engine::Node* rootNode = nullptr;

private:
    void backSequence();
    // One cell of the tab at its next slot.
    bagCellNode* addCell(int tab, const std::string& id, int count, int64_t time);
    // Drops the cells built by an earlier start of the window.
    void clearCells();

    int uiMode = 0;
    int currentTab = 0;
    std::array<engine::RefVector<bagCellNode>, kTabCount> tabCells;
    std::array<bagCellNode*, kTabCount> selectedCells{};
    std::array<int, kTabCount> tabBuilt{};
    // "propBtn_1", "propBtn", "skinBtn_1", "skinBtn", ...: each tab's look, then its button.
    std::array<engine::Node*, 2 * kTabCount> tabWidgets{};
    std::array<engine::ui::ScrollView*, kTabCount> tabViews{};
    std::string shownId;
};

#pragma once

#include <cstdint>
#include <string>

#include "engine/node.h"

class bagLayer;

// One cell of a bag tab's grid: the goods icon, for props their count, and the selection frame.
class bagCellNode : public engine::Node {
public:
    static bagCellNode* create();
    ~bagCellNode() override;
    // Loads the cell's scene file; false when it cannot be loaded.
    bool init() override;

    // time: the goods' end of validity in ms since the epoch, 0 for untimed goods.
    void initUI(int tab, const std::string& id, int count, int64_t time);
    // Selects this cell in its tab and shows its goods in the bag's panel.
    void onBtnTouch();

    engine::Node* rootNode = nullptr;
    int cellTab = 0;
    std::string cellId;
    int cellCount = 0;
    int64_t cellTime = 0;

private:
    // The bag window this cell lies in; null while it lies in none.
    bagLayer* owner() const;
};

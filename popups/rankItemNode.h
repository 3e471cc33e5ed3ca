#pragma once

#include "common/RankInfo.h"
#include "engine/ui/table_view_cell.h"

// One row of the rank list: place, avatar, name, stars and title, from "skyRove/rankCellNode.csb".
class rankItemNode : public engine::ui::TableViewCell {
public:
    // Null when the row's scene file cannot be loaded.
    static rankItemNode* create();
    bool init() override;

    void setData(const RankInfo& info);

    engine::Node* rootNode = nullptr;
};

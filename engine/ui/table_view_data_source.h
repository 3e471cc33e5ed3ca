#pragma once

#include <cstddef>

#include "engine/base/geometry.h"

namespace engine::ui {

class TableView;
class TableViewCell;

// What a table view asks of its rows.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, size_t idx) = 0;
    // The cell for row idx: a cell from table->dequeueCell() refilled, or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t idx) = 0;
};

}  // namespace engine::ui

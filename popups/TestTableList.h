#pragma once

#include <cstdint>
#include <vector>

#include "common/RankInfo.h"
#include "engine/node.h"
#include "engine/ui/table_view_data_source.h"
#include "engine/ui/table_view_delegate.h"

namespace engine::ui {
class TableView;
}

// The rank list's table: a 750 x 750 vertical table view filled top-down with one rankItemNode
// per row, serving as the view's data source and delegate. Cells are never reused.
class TestTableList : public engine::Node,
                      public engine::ui::TableViewDataSource,
                      public engine::ui::TableViewDelegate {
public:
    static constexpr float kCellWidth = 750;
    static constexpr float kCellHeight = 127;
    static constexpr int64_t kPostInterval = 3000;  // ms of getTime() between two posts

    static TestTableList* create();
    ~TestTableList() override;

    // Makes the table view and adds it.
    void initView();
    // Copies the rows and reloads; without keepOffset the content offset becomes
    // (0, -127 x count).
    void setData(const std::vector<RankInfo>& rows, int count, bool keepOffset);

    size_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, size_t idx) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, size_t idx) override;

    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    // Pulled past the last row: "scrollToBottom", at most once per kPostInterval.
    void scrollViewDidScroll(engine::ui::TableView* table) override;
    void scrollViewDidZoom(engine::ui::TableView* table) override;

    engine::ui::TableView* getTableView() const { return tableView; }
    const std::vector<RankInfo>& getRows() const { return rows; }

private:
    engine::ui::TableView* tableView = nullptr;
    std::vector<RankInfo> rows;
    int64_t lastPostTime = 0;
};

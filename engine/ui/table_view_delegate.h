#pragma once

namespace engine::ui {

class TableView;
class TableViewCell;

// What a table view tells about touches and scrolling; every call does nothing by default.
class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A tap on a cell (a touch that began and ended on it without dragging).
    virtual void tableCellTouched(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // After every change of the content offset.
    virtual void scrollViewDidScroll(TableView* /*table*/) {}
    virtual void scrollViewDidZoom(TableView* /*table*/) {}
};

}  // namespace engine::ui

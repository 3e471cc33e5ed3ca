/*
 * Measures a data source's rows into a list of running heights and keeps cells just for the rows
 * that cross the view. reloadData() recycles the cells on show, measures again and restores the
 * scrolled distance. A container move reported to onInnerContainerMoved() runs updateCells(),
 * which queues the cells that left in freed_ and asks the data source for the rows that came in.
 */
#include "engine/ui/table_view.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A touch that travels further than this is a drag, not a tap on a cell.
constexpr float kTapTravel = 10;

}  // namespace

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return createWithInit<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init()) {
        return false;
    }
    dataSource_ = dataSource;
    setContentSize(viewSize);
    setDirection(Direction::Vertical);
    reloadData();
    return true;
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (fillOrder_ != order) {
        fillOrder_ = order;
        reloadData();
    }
}

void TableView::reloadData() {
    const float viewHeight = getContentSize().height;
    const float oldHeight = getInnerContainerSize().height;
    // Distance from the container's top edge to the view's: with a view of 100, a container of 300
    // and y = -150 it is 50. If the rows then measure 500, y becomes 50 + 100 - 500 = -350, again
    // 50 from the top.
    const float fromTop = oldHeight + getContentOffset().y - viewHeight;

    while (!used_.empty()) {
        moveCellOutOfSight(used_.at(0));
    }
    layOutRows();

    const float height = getInnerContainerSize().height;
    const float scrolled = std::clamp(fromTop, 0.0f, std::max(0.0f, height - viewHeight));
    moveInnerContainer(Vec2(0, scrolled + viewHeight - height));
}

void TableView::layOutRows() {
    // Starts with 0 and gains one entry per row, so heights 40 and 60 give {0, 40, 100}. Negative
    // heights count as 0, which keeps the list from decreasing.
    rowTops_.assign(1, 0.0f);
    float width = getContentSize().width;
    const size_t count = dataSource_ != nullptr ? dataSource_->numberOfCellsInTableView(this) : 0;
    for (size_t i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        rowTops_.push_back(rowTops_.back() + std::max(0.0f, size.height));
        width = std::max(width, size.width);
    }
    // At least as tall as the view, so a few top-down rows hang from the view's top edge.
    getInnerContainer()->setContentSize(
        Size(width, std::max(getContentSize().height, rowTops_.back())));
}

// With rowTops_ {0, 40, 100} in a container of 300, row 1 starts at 300 - 100 = 200 top-down and
// at 40 bottom-up.
float TableView::rowBottom(size_t idx) const {
    if (fillOrder_ == FillOrder::TopDown) {
        return getInnerContainerSize().height - rowTops_[idx + 1];
    }
    return rowTops_[idx];
}

void TableView::setContentOffset(const Vec2& offset, bool /*animated*/) {
    moveInnerContainer(offset);
}

void TableView::onInnerContainerMoved() {
    updateCells();
    ScrollView::onInnerContainerMoved();
    if (delegate_ != nullptr) {
        delegate_->scrollViewDidScroll(this);
    }
}

void TableView::updateCells() {
    // A data source call that moves the container would re-enter here while used_ is changing.
    // Before the first layout rowTops_ is empty and size() - 1 would wrap.
    if (updating_ || rowTops_.empty()) {
        return;
    }
    updating_ = true;
    const size_t count = rowTops_.size() - 1;
    const float low = -getContentOffset().y;
    const float high = low + getContentSize().height;
    auto inView = [&](size_t idx) {
        const float bottom = rowBottom(idx);
        const float top = bottom + (rowTops_[idx + 1] - rowTops_[idx]);
        return bottom < high && top > low;
    };

    // Backwards, because moveCellOutOfSight() erases from used_. The index test comes first, as
    // inView() reads rowTops_[idx + 1].
    for (size_t i = used_.size(); i-- > 0;) {
        TableViewCell* cell = used_.at(i);
        if (cell->getIdx() >= count || !inView(cell->getIdx())) {
            moveCellOutOfSight(cell);
        }
    }
    for (size_t idx = 0; idx < count && dataSource_ != nullptr; ++idx) {
        if (!inView(idx) || cellAtIndex(idx) != nullptr) {
            continue;
        }
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        if (cell == nullptr) {
            continue;
        }
        // Holds the cell while freed_ and a former parent give up their references.
        cell->retain();
        freed_.eraseObject(cell);
        cell->setIdx(idx);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(0, rowBottom(idx));
        if (cell->getParent() != getInnerContainer()) {
            if (cell->getParent() != nullptr) {
                cell->removeFromParent(false);
            }
            getInnerContainer()->addChild(cell);
        }
        if (!used_.contains(cell)) {
            used_.pushBack(cell);
        }
        cell->release();
    }
    updating_ = false;
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    cell->retain();
    used_.eraseObject(cell);
    freed_.pushBack(cell);
    cell->reset();
    if (cell->getParent() == getInnerContainer()) {
        getInnerContainer()->removeChild(cell, true);
    }
    cell->release();
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) {
        return nullptr;
    }
    // Taken from the front, the cell that has waited longest. The autoreleased reference keeps it
    // alive after the queue lets go, so the caller need not release it.
    TableViewCell* cell = freed_.at(0);
    cell->retain();
    cell->autorelease();
    freed_.erase(0);
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    for (TableViewCell* cell : used_) {
        if (cell->getIdx() == idx) {
            return cell;
        }
    }
    return nullptr;
}

std::vector<TableViewCell*> TableView::getVisibleCells() const {
    std::vector<TableViewCell*> cells(used_.begin(), used_.end());
    // used_ is in order of arrival: scrolling back can put row 2 behind rows 3 and 4.
    std::sort(cells.begin(), cells.end(), [](const TableViewCell* a, const TableViewCell* b) {
        return a->getIdx() < b->getIdx();
    });
    return cells;
}

void TableView::handleTouchEnded(const Vec2& worldPoint) {
    const bool tap = getTouchTravel() <= kTapTravel;
    ScrollView::handleTouchEnded(worldPoint);
    if (!tap || delegate_ == nullptr || rowTops_.empty()) {
        return;
    }
    const Vec2 point = getInnerContainer()->convertToNodeSpace(worldPoint);
    for (TableViewCell* cell : used_) {
        const size_t idx = cell->getIdx();
        const float bottom = rowBottom(idx);
        if (point.y >= bottom && point.y <= bottom + (rowTops_[idx + 1] - rowTops_[idx])) {
            // The delegate may reload the table, which changes used_, so the cell is held and the
            // loop ends right after the call.
            cell->retain();
            delegate_->tableCellTouched(this, cell);
            cell->release();
            return;
        }
    }
}

}  // namespace engine::ui

/*
 * Feeds ranking rows to a table view and reports when the player scrolls beyond the end. The owner
 * calls initView once and setData for each new list; the view then asks this object for count,
 * size and cells.
 */
#include "popups/TestTableList.h"

#include "common/time_helpers.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/ui/table_view.h"
#include "popups/rankItemNode.h"

TestTableList* TestTableList::create() {
    return engine::createWithInit<TestTableList>();
}

TestTableList::~TestTableList() {
    // The view outlives this part of the object as our child: it must not call back.
    if (tableView != nullptr) {
        tableView->setDataSource(nullptr);
        tableView->setDelegate(nullptr);
    }
}

void TestTableList::initView() {
    // A repeated call keeps the existing view, so there is never a second one among the children.
    if (tableView != nullptr) {
        return;
    }
    tableView = engine::ui::TableView::create(this, engine::Size(750, 750));
    if (tableView == nullptr) {
        engine::log("TestTableList: no table view");
        return;
    }
    tableView->setDirection(engine::ui::ScrollView::Direction::Vertical);
    tableView->setDelegate(this);
    tableView->setVerticalFillOrder(engine::ui::TableView::FillOrder::TopDown);
    addChild(tableView);
}

void TestTableList::setData(const std::vector<RankInfo>& newRows, int count, bool keepOffset) {
    // Stored before the reload, which reads the rows through the data source methods. Without a
    // view they are simply kept.
    rows = newRows;
    if (tableView == nullptr) {
        return;
    }
    tableView->reloadData();
    if (!keepOffset) {
        // Ten rows give an offset of -1270. The count comes from the caller and need not equal the
        // number of rows.
        tableView->setContentOffset(engine::Vec2(0, -kCellHeight * static_cast<float>(count)),
                                    false);
    }
}

size_t TestTableList::numberOfCellsInTableView(engine::ui::TableView*) {
    return rows.size();
}

engine::Size TestTableList::tableCellSizeForIndex(engine::ui::TableView*, size_t) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::ui::TableViewCell* TestTableList::tableCellAtIndex(engine::ui::TableView* table,
                                                           size_t idx) {
    // The queue hands its cell over autoreleased: leaving it is all it takes to drop it.
    if (engine::ui::TableViewCell* const offered = table->dequeueCell()) {
        offered->removeFromParent(true);
    }
    rankItemNode* const cell = rankItemNode::create();
    // An index past the rows yields a cell without data instead of reading outside the vector.
    if (cell != nullptr && idx < rows.size()) {
        cell->setData(rows[idx]);
    }
    return cell;
}

void TestTableList::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) {}

void TestTableList::scrollViewDidScroll(engine::ui::TableView* table) {
    if (table->getContentOffset().y <= 0) {
        return;
    }
    const int64_t now = getTime();
    // Scrolling reports many positions in a row; after a post at 10000, the next can go out at
    // 13000 at the earliest.
    if (now - lastPostTime < kPostInterval) {
        return;
    }
    lastPostTime = now;
    engine::NotificationCenter::getInstance()->postNotification("scrollToBottom");
}

void TestTableList::scrollViewDidZoom(engine::ui::TableView*) {}

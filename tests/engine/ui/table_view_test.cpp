/*
 * Runs a TableView against Rows, which serves as both its data source and its delegate and logs
 * what the table asks for and reports. The fixture loads 100 rows of 127 units, so the container
 * is 12700 high and the content offset runs from 750 - 12700 = -11950 at the first row to 0 at the
 * last. Tests then move the offset by call or by touch and compare the visible rows, the number of
 * cells and the logged events.
 */
#include "engine/ui/table_view.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/widget_touch.h"

namespace engine::ui {
namespace {

// Rows of 127 in a 750 x 750 view, as the rank list has them; reuses cells like a phone table.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t) override { return Size(750, 127); }
    TableViewCell* tableCellAtIndex(TableView* table, size_t idx) override {
        // A row asked for twice is listed twice, which is why the scrolling test counts through a
        // set.
        asked.push_back(idx);
        // Without reuse the offered cell is dropped, as the rank list does.
        TableViewCell* cell = table->dequeueCell();
        if (!reuse) {
            cell = nullptr;
        }
        if (cell == nullptr) {
            cell = TableViewCell::create();
            // Holds only newly created cells, so a cell handed out again from the queue does not
            // raise the count.
            made.insert(cell);
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }
    void scrollViewDidScroll(TableView* table) override {
        offsets.push_back(table->getContentOffset().y);
    }

    size_t count = 100;
    bool reuse = true;
    std::vector<size_t> asked;
    std::set<TableViewCell*> made;
    std::vector<size_t> touched;
    std::vector<float> offsets;
};

// Keeps the order of getVisibleCells, so comparing with a list checks the order of the rows as
// well as which they are.
std::vector<size_t> visibleRows(const TableView* table) {
    std::vector<size_t> rows;
    for (const TableViewCell* cell : table->getVisibleCells()) {
        rows.push_back(cell->getIdx());
    }
    return rows;
}

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        director()->runWithScene(scene_);
        table_ = TableView::create(&rows_, Size(750, 750));
        table_->setDelegate(&rows_);
        // Set before reloadData, so that the rows are laid out with row 0 at the top.
        table_->setVerticalFillOrder(TableView::FillOrder::TopDown);
        scene_->addChild(table_);
        table_->reloadData();
        frame();
    }

    Rows rows_;
    Scene* scene_ = nullptr;
    TableView* table_ = nullptr;
};

TEST_F(TableViewTest, FillsTopDownWithOnlyTheRowsInView) {
    EXPECT_EQ(table_->getInnerContainerSize(), Size(750, 12700));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 750 - 12700);
    // 750 / 127 is about 5.9, so five rows fit whole and the sixth is cut off by the lower edge.
    EXPECT_EQ(visibleRows(table_), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 6u);
    // Row 0 sits at the top of the container, row 1 under it.
    EXPECT_FLOAT_EQ(table_->cellAtIndex(0)->getPositionY(), 12700 - 127);
    EXPECT_FLOAT_EQ(table_->cellAtIndex(1)->getPositionY(), 12700 - 254);
    EXPECT_EQ(table_->cellAtIndex(6), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheView) {
    const size_t madeAtStart = rows_.made.size();
    // Steps of 50 are shorter than a row, so no row can be jumped over, and 239 of them lead from
    // -11950 to exactly 0.
    for (float y = 750 - 12700; y <= 0; y += 50) {
        table_->setContentOffset(Vec2(0, y));
        EXPECT_LE(table_->getContainer()->getChildrenCount(), 7u);
        for (const TableViewCell* cell : table_->getVisibleCells()) {
            const float bottom = cell->getPositionY() + y;
            EXPECT_LT(bottom, 750) << cell->getIdx();
            EXPECT_GT(bottom + 127, 0) << cell->getIdx();
        }
        frame();
    }
    EXPECT_EQ(visibleRows(table_), (std::vector<size_t>{94, 95, 96, 97, 98, 99}));
    // Every row was asked for, and a handful of cells served all hundred.
    EXPECT_EQ(std::set<size_t>(rows_.asked.begin(), rows_.asked.end()).size(), 100u);
    // Six cells fill the view at rest, and a seventh is needed when rows are cut off at both
    // edges.
    EXPECT_LE(rows_.made.size(), madeAtStart + 1);
    EXPECT_FALSE(rows_.offsets.empty());
    EXPECT_FLOAT_EQ(rows_.offsets.back(), 0);
}

TEST_F(TableViewTest, CellsLeftOutOfReuseAreDroppedAtTheEndOfTheFrame) {
    rows_.reuse = false;
    // Taken after the first six cells exist, so the later difference is seven new cells less six
    // old ones.
    const size_t live = Ref::getLiveCount();
    table_->setContentOffset(Vec2(0, -6000));
    // The view covers container heights 6000 to 6750, which is 5950 to 6700 below the top: rows 46
    // to 52, the first and last in part.
    EXPECT_EQ(visibleRows(table_).size(), 7u);
    EXPECT_EQ(table_->getReusableCellCount(), 0u);
    frame();
    // Six old cells gone, seven new ones in view.
    EXPECT_EQ(Ref::getLiveCount(), live + 1);
}

TEST_F(TableViewTest, ReloadKeepsTheDistanceFromTheTopAndAFixedOffsetStays) {
    table_->setContentOffset(Vec2(0, 750 - 12700 + 254));  // two rows down
    rows_.count = 50;
    table_->reloadData();
    // Fifty rows make a container of 6350, so the top is at -5600 and the same two rows down is
    // -5346.
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 750 - 6350 + 254);
    EXPECT_EQ(visibleRows(table_).front(), 2u);

    rows_.count = 3;
    table_->reloadData();
    // Three rows need only 381 units, so the container is held at the view's height and there is
    // nothing to scroll.
    EXPECT_EQ(table_->getInnerContainerSize(), Size(750, 750));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 0);
    EXPECT_EQ(visibleRows(table_), (std::vector<size_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(table_->cellAtIndex(0)->getPositionY(), 750 - 127);

    rows_.count = 0;
    table_->reloadData();
    EXPECT_TRUE(table_->getVisibleCells().empty());
    EXPECT_EQ(table_->getContainer()->getChildrenCount(), 0u);

    // An offset set by hand is not clamped (a caller may ask for one past the rows).
    rows_.count = 100;
    table_->reloadData();
    // The view now starts at container height 12700, the upper edge of row 0, so no row reaches
    // into it.
    table_->setContentOffset(Vec2(0, -127 * 100));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, -12700);
    EXPECT_TRUE(table_->getVisibleCells().empty());
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderTheFingerAndADragDoesNot) {
    // The view spans (0, 0) to (750, 750) in the scene; row 0 is the top 127 units.
    Input::injectTouch(Vec2(300, 700));
    // 250 units below the top edge, inside row 1, which covers 127 to 254.
    Input::injectTouch(Vec2(300, 500));
    EXPECT_EQ(rows_.touched, (std::vector<size_t>{0, 1}));
    engine_test::dragTouch(Vec2(300, 300), Vec2(300, 400));
    EXPECT_EQ(rows_.touched.size(), 2u);
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 750 - 12700 + 100);
}

TEST_F(TableViewTest, PullingPastTheLastRowSpringsBackOnRelease) {
    table_->setContentOffset(Vec2(0, 0));  // the last rows in view
    // Drops the call made by setContentOffset above, so that the log holds just the pull and the
    // release.
    rows_.offsets.clear();
    Input::injectTouchBegan(Vec2(300, 300));
    Input::injectTouchMoved(Vec2(300, 500));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 200);
    EXPECT_EQ(visibleRows(table_).back(), 99u);
    // The offset is back at 0 as soon as the release returns, with no frame run in between.
    Input::injectTouchEnded(Vec2(300, 500));
    EXPECT_FLOAT_EQ(table_->getContentOffset().y, 0);
    EXPECT_EQ(rows_.offsets, (std::vector<float>{200, 0}));
}

}  // namespace
}  // namespace engine::ui

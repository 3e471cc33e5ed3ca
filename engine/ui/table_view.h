#pragma once

#include <vector>

#include "engine/base/ref_vector.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/table_view_data_source.h"
#include "engine/ui/table_view_delegate.h"

namespace engine::ui {

// A vertical list of rows served by a data source. Only the cells of the rows in view exist; a
// cell that scrolls out leaves the container and waits in a queue for dequeueCell().
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };

    // Neither the data source nor the delegate is owned.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    TableViewDelegate* getDelegate() const { return delegate_; }
    // Only vertical tables are built; other directions are kept but lay rows out vertically.
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for everything; keeps the distance scrolled from the first row.
    void reloadData();
    // A cell that left the view, or null; the caller may reuse it or drop it.
    TableViewCell* dequeueCell();
    // The cell of row idx while it is in view, else null.
    TableViewCell* cellAtIndex(size_t idx) const;

    // The container's position in the view (y from (view height - rows height) to 0).
    Vec2 getContentOffset() const { return getInnerContainerPosition(); }
    // Not clamped; animated is accepted for the caller's sake and moves at once.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getMinContainerOffset() const { return getMinInnerPosition(); }
    Vec2 getMaxContainerOffset() const { return getMaxInnerPosition(); }
    Node* getContainer() const { return getInnerContainer(); }

    // The cells in view, by row.
    std::vector<TableViewCell*> getVisibleCells() const;
    size_t getReusableCellCount() const { return freed_.size(); }

    using ScrollView::init;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);

protected:
    void onInnerContainerMoved() override;
    void handleTouchEnded(const Vec2& worldPoint) override;

private:
    void layOutRows();
    // Bottom edge of row idx in the container.
    float rowBottom(size_t idx) const;
    void updateCells();
    void moveCellOutOfSight(TableViewCell* cell);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    std::vector<float> rowTops_;  // distance of each row's top from the first row's edge; n + 1
    RefVector<TableViewCell> used_;
    RefVector<TableViewCell> freed_;
    bool updating_ = false;
};

}  // namespace engine::ui

#pragma once

#include <cstddef>

#include "engine/node.h"

namespace engine::ui {

// One row of a table view; the table places it and may hand it back for reuse.
class TableViewCell : public Node {
public:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);

    static TableViewCell* create();

    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }
    // Forgets the row it showed (the table calls it when the cell leaves the view).
    virtual void reset() { idx_ = kNoIndex; }

private:
    size_t idx_ = kNoIndex;
};

}  // namespace engine::ui

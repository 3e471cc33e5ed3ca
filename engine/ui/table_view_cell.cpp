/*
 * Creates cells that belong to no row until setIdx() is called.
 */
#include "engine/ui/table_view_cell.h"

namespace engine::ui {

TableViewCell* TableViewCell::create() {
    return createWithInit<TableViewCell>();
}

}  // namespace engine::ui

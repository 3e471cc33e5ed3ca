/*
 * Creates a layout and leaves its initialisation entirely to Widget.
 */
#include "engine/ui/layout.h"

namespace engine::ui {

Layout* Layout::create() {
    return createWithInit<Layout>();
}

bool Layout::init() {
    return Widget::init();
}

}  // namespace engine::ui

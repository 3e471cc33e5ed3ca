#include "tests/support/widget_touch.h"

#include "engine/input.h"
#include "engine/ui/widget.h"

namespace engine_test {

bool clickWidget(const engine::ui::Widget* widget) {
    if (widget == nullptr) {
        return false;
    }
    return engine::Input::injectTouch(widget->getWorldCenter());
}

void dragTouch(const engine::Vec2& from, const engine::Vec2& to, int steps) {
    engine::Input::injectTouchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine::Input::injectTouchMoved(from + (to - from) * t);
    }
    engine::Input::injectTouchEnded(to);
}

}  // namespace engine_test

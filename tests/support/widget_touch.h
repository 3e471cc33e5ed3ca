#pragma once

#include "engine/base/geometry.h"

namespace engine::ui {
class Widget;
}

namespace engine_test {

// Taps the widget's centre through the input path, as a finger would (the widget's own rules
// decide whether it is clicked). Returns whether some listener took the touch.
bool clickWidget(const engine::ui::Widget* widget);

// A finger put down at from, moved to `to` in `steps` even moves, and lifted there.
void dragTouch(const engine::Vec2& from, const engine::Vec2& to, int steps = 10);

}  // namespace engine_test

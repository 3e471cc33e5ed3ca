#pragma once

#include <string>

// Shows text in the middle of the running scene for `seconds`, then fades it out in 0.5 s. Each
// scene keeps one toast ("toastNode") and reuses it; a call while one is showing changes the text
// at once but leaves the earlier fade-out running, so that one ends the display.
void showToastNode(const std::string& text, float seconds);

#pragma once

#include <functional>

class popupManager;

// The close of a pop-up's close button: slides the window out, waits 0.5 s, runs beforeRemove
// (when given) and removes the window from its parent.
void runCloseSequence(popupManager* window, const std::function<void()>& beforeRemove = {});

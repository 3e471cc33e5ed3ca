#pragma once

#include <functional>
#include <string>

#include "engine/layer.h"

// Base of every pop-up window: slides in from below the visible area to its centre and back
// out. The window's content is laid out around its own origin.
class popupManager : public engine::Layer {
public:
    static popupManager* create();
    bool init() override;

    // From below the visible area to its centre in 0.5 s (back-in-out easing).
    void appear();
    // From the centre to below the visible area in 0.5 s (back-in easing).
    void disappear();
    void close();
    // The window's scene file (laid out for 750 x 1334) scaled into the design space, added and
    // slid in; null with a log line when the file cannot be loaded.
    engine::Node* loadWindow(const std::string& sceneFile);
    // What a window's close button does: close, then 0.5 s later beforeRemove (when given) and
    // off its parent.
    void closeAndRemove(const std::function<void()>& beforeRemove = {});
};

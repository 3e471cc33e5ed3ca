#pragma once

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
};

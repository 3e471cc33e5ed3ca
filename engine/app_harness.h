#pragma once

#include "engine/application.h"
#include "engine/base/geometry.h"

namespace engine {

// Plays the phone's part after the library is loaded: makes the surface with the attributes the
// application asks for, then launches it; sends it to the background and back.
class AppHarness {
public:
    // Asks for the GL context attributes, makes the surface with that frame size in pixels and
    // calls the launch. False when there is no application or its launch fails.
    static bool createSurface(const Size& frameSize);
    static void enterBackground();
    static void enterForeground();

    // What the application asked for at the last createSurface().
    static const GLContextAttrs& getContextAttrs();
};

}  // namespace engine

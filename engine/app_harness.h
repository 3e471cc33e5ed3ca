#pragma once

#include "engine/application.h"
#include "engine/base/geometry.h"

namespace engine {

// Plays the phone's part after the library is loaded: makes the surface with the attributes the
// application asks for, then launches it; sends it to the background and back.
class AppHarness {
public:
    // The platform loads the game's library and runs its load hook (onLibraryLoaded; passed in,
    // since the engine does not link against the game).
    static void loadLibrary(void (*loadHook)());
    // Asks for the GL context attributes, makes the surface with that frame size in pixels and
    // calls the launch. False when there is no application or its launch fails.
    static bool createSurface(const Size& frameSize);
    static void enterBackground();
    static void enterForeground();
    // Runs frames until `seconds` have gone by on the engine clock, or the engine ends. A real
    // clock is paced by the animation interval; a virtual one runs flat out. Returns the frames
    // run (a stopped loop still counts its empty frames).
    static long runFor(double seconds);

    // What the application asked for at the last createSurface().
    static const GLContextAttrs& getContextAttrs();
};

}  // namespace engine

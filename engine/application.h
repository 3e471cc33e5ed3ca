#pragma once

namespace engine {

// Bits of the drawing surface the application asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The game's application object: the engine calls it while it brings the surface up and when
// the app goes to the background and back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The object made last that is still alive, or null.
    static Application* getInstance();

    // Asked before the surface is made.
    virtual GLContextAttrs initGLContextAttrs() = 0;
    // Called once the surface exists; false means the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

// Defined by the game: run once when the platform loads the game's library (JNI_OnLoad on the
// phone, the runner on the desktop).
void onLibraryLoaded();

}  // namespace engine

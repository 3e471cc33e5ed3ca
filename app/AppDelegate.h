#pragma once

#include "engine/application.h"

// The application object: brings the engine up and runs the first scene.
class AppDelegate : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "SkyRove";

    engine::GLContextAttrs initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again; nothing else happens.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

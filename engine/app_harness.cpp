#include "engine/app_harness.h"

#include "engine/base/log.h"
#include "engine/director.h"

namespace engine {
namespace {

GLContextAttrs& lastAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

bool AppHarness::createSurface(const Size& frameSize) {
    Application* app = Application::getInstance();
    if (app == nullptr) {
        log("AppHarness: no application object");
        return false;
    }
    lastAttrs() = app->initGLContextAttrs();
    Director::getInstance()->setSurfaceSize(frameSize);
    return app->applicationDidFinishLaunching();
}

void AppHarness::enterBackground() {
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void AppHarness::enterForeground() {
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

const GLContextAttrs& AppHarness::getContextAttrs() {
    return lastAttrs();
}

}  // namespace engine

/*
 * Plays the platform's side of the application's life by passing control to two singletons: the
 * Application for launch and background changes, the Director for frames. createSurface() stores
 * the requested context attributes in a function-local static, where getContextAttrs() reads them
 * later. runFor() then drives the main loop by frame count or by wall time, depending on the
 * Director's clock.
 */
#include "engine/app_harness.h"

#include "engine/base/log.h"
#include "engine/director.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

GLContextAttrs& lastAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void AppHarness::loadLibrary(void (*loadHook)()) {
    if (loadHook != nullptr) {
        loadHook();
    }
}

long AppHarness::runFor(double seconds) {
    Director* director = Director::getInstance();
    Clock& clock = director->getClock();
    long frames = 0;
    if (clock.isVirtual()) {
        const double step = clock.getFrameStep();
        // Adding 0.5 rounds to the nearest frame: a quotient of 59.9999 becomes 60.4999 and
        // truncates to 60, not 59.
        const long count = static_cast<long>(seconds / step + 0.5);
        for (; frames < count && !director->hasEnded(); ++frames) {
            director->mainLoop();
        }
        return frames;
    }
    using Steady = std::chrono::steady_clock;
    const Steady::time_point end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                                       std::chrono::duration<double>(seconds));
    while (Steady::now() < end && !director->hasEnded()) {
        // The deadline is taken before the frame runs, so the frame's own time counts towards the
        // interval. After an overrun sleep_until() returns at once, and the lost time is not
        // caught up.
        const Steady::time_point next =
            Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                std::chrono::duration<double>(director->getAnimationInterval()));
        director->mainLoop();
        ++frames;
        std::this_thread::sleep_until(next);
    }
    return frames;
}

bool AppHarness::createSurface(const Size& frameSize) {
    Application* app = Application::getInstance();
    if (app == nullptr) {
        log("AppHarness: no application object");
        return false;
    }
    // Attributes and surface size are set before the launch call, so launch code can already rely
    // on them.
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

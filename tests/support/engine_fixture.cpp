#include "tests/support/engine_fixture.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/log.h"
#include "engine/gl_view.h"

namespace engine_test {

void EngineTest::SetUp() {
    engine::Director::resetForTests();
    engine::setLogSink([this](const std::string& line) {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.push_back(line);
    });
    engine::Director* d = director();
    engine::GLView* view = engine::GLView::createWithFrameSize("test", engine::Size(540, 960));
    view->setDesignResolutionSize(540, 960, engine::ResolutionPolicy::FixedWidth);
    d->setOpenGLView(view);
}

void EngineTest::TearDown() {
    engine::Director::resetForTests();
    engine::setLogSink(nullptr);
}

void EngineTest::frame(float delta) {
    director()->mainLoop(delta);
}

void EngineTest::advance(double seconds) {
    const double frames = seconds / kFrame;
    const long count = static_cast<long>(std::ceil(frames - 1e-4));
    for (long i = 0; i < count; ++i) {
        frame(kFrame);
    }
}

bool EngineTest::pumpUntil(const std::function<bool()>& done, double realSecondsLimit,
                           bool wallClockPace) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    Steady::time_point last = start;
    for (;;) {
        if (done()) {
            return true;
        }
        const Steady::time_point now = Steady::now();
        if (std::chrono::duration<double>(now - start).count() > realSecondsLimit) {
            return done();
        }
        const float delta = wallClockPace ? std::chrono::duration<float>(now - last).count() : 0.0f;
        last = now;
        frame(delta);
        // Real sockets need real time; this is waiting on them, not driving the clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::string> EngineTest::logLines() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
}

bool EngineTest::logContains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    for (const std::string& line : log_) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int EngineTest::logCount(const std::string& line) const {
    std::lock_guard<std::mutex> lock(logMutex_);
    int count = 0;
    for (const std::string& l : log_) {
        count += l == line ? 1 : 0;
    }
    return count;
}

void EngineTest::clearLog() {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.clear();
}

}  // namespace engine_test

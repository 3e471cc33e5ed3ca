/*
 * Computes engine time as an offset plus elapsed steady time in real mode, and as a sum of frame
 * steps in virtual mode. setMode reads the time under the old mode and seeds the new one with it,
 * so it must do so before mode_ changes.
 */
#include "engine/clock.h"

namespace engine {

namespace {

double systemSeconds() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(Mode mode) : mode_(mode), realStart_(Steady::now()), wallAtZero_(systemSeconds()) {}

double Clock::realNow() const {
    return realOffset_ + std::chrono::duration<double>(Steady::now() - realStart_).count();
}

void Clock::setMode(Mode mode) {
    if (mode == mode_) {
        return;
    }
    const double current = now();
    if (mode == Mode::Real) {
        realStart_ = Steady::now();
        realOffset_ = current;
        lastRealTick_ = current;
    } else {
        virtualNow_ = current;
        // At engine time 12 with the system at 1000 this stores 988, and 988 + 12 gives 1000
        // again.
        wallAtZero_ = systemSeconds() - current;
    }
    mode_ = mode;
}

double Clock::now() const {
    return mode_ == Mode::Virtual ? virtualNow_ : realNow();
}

float Clock::tick(float delta) {
    if (mode_ == Mode::Virtual) {
        delta_ = delta >= 0 ? delta : frameStep_;
        virtualNow_ += delta_;
        return delta_;
    }
    const double current = realNow();
    delta_ = skipNext_ ? 0.0f : static_cast<float>(current - lastRealTick_);
    if (delta >= 0) {
        delta_ = delta;
    }
    skipNext_ = false;
    // Moved on even when the delta was skipped, so the stopped time does not turn up in a later
    // frame.
    lastRealTick_ = current;
    return delta_;
}

int64_t Clock::wallSeconds() const {
    return wallMilliseconds() / 1000;
}

int64_t Clock::wallMilliseconds() const {
    const double seconds = mode_ == Mode::Virtual ? wallAtZero_ + virtualNow_ : systemSeconds();
    return static_cast<int64_t>(seconds * 1000.0);
}

std::tm Clock::localTime() const {
    const std::time_t t = static_cast<std::time_t>(wallSeconds());
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

void Clock::setWallSeconds(int64_t secondsSinceEpoch) {
    if (mode_ == Mode::Virtual) {
        // With 5 virtual seconds gone, pinning 1000 stores 995; two seconds later the wall clock
        // reads 1002.
        wallAtZero_ = static_cast<double>(secondsSinceEpoch) - virtualNow_;
    }
}

}  // namespace engine

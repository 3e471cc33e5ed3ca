#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

namespace engine {

// The one clock behind frame deltas and the wall clock. Real mode follows the steady clock and
// the system time; virtual mode moves only when a frame ticks it (1/60 s unless told otherwise),
// and its wall clock is the start time plus the virtual time gone by.
class Clock {
public:
    enum class Mode { Real, Virtual };

    explicit Clock(Mode mode = Mode::Real);

    Mode getMode() const { return mode_; }
    bool isVirtual() const { return mode_ == Mode::Virtual; }
    // Switching mode keeps now() and wallSeconds() where they are.
    void setMode(Mode mode);

    // Seconds on the engine clock since it was made.
    double now() const;
    // Starts a frame: moves virtual time by the frame step (or by the given delta when >= 0) and
    // returns the frame's delta; real mode returns the time since the previous tick.
    float tick(float delta = -1);
    float getDelta() const { return delta_; }
    // The next real tick reports zero (after the loop was stopped).
    void skipNextDelta() { skipNext_ = true; }

    void setFrameStep(float seconds) { frameStep_ = seconds; }
    float getFrameStep() const { return frameStep_; }

    // Whole seconds since the epoch.
    int64_t wallSeconds() const;
    // Milliseconds since the epoch.
    int64_t wallMilliseconds() const;
    // Local calendar time of wallSeconds().
    std::tm localTime() const;
    // Virtual mode: where the wall clock stands now (tests pin dates with it).
    void setWallSeconds(int64_t secondsSinceEpoch);

private:
    using Steady = std::chrono::steady_clock;

    double realNow() const;

    Mode mode_;
    float frameStep_ = 1.0f / 60.0f;
    float delta_ = 0;
    bool skipNext_ = false;
    Steady::time_point realStart_;
    double realOffset_ = 0;  // engine time when real mode began
    double lastRealTick_ = 0;
    double virtualNow_ = 0;
    double wallAtZero_ = 0;  // wall seconds at engine time 0 in virtual mode
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <random>

#include "host/tap_targets.h"

namespace engine {
class Node;
}

namespace host {

// Plays this player's seat the way a person would: looks at the screen and taps. It taps the
// die button "diceBtn" while it is shown, and one of the planes that pulse when a choice is
// offered. Nothing else of the board is read or changed. The two nodes it looks at are found once
// per screen and again when a window comes or goes.
class AutoplayDriver {
public:
    // `seed` picks among pulsing planes; `restScale` is the planes' scale when they do not pulse.
    AutoplayDriver(uint32_t seed, float restScale);

    // After each frame, with engine seconds. Returns whether it tapped.
    bool step(engine::Node* boardLayer, double time);

    int getTaps() const { return taps_; }
    // Lets the nodes it keeps go (before the engine ends).
    void forgetScreen() { targets_.clear(); }
    const TapTargets& getTargets() const { return targets_; }
    int getMissedTaps() const { return missed_; }

    // A person's reaction time before a tap, and how long a tap that changed nothing waits
    // before the next try.
    static constexpr double kReaction = 0.4;
    static constexpr double kRetry = 1.0;

private:
    bool tap(const engine::Node* node);

    TapTargets targets_;
    std::minstd_rand rng_;
    float restScale_;
    double diceSeen_ = -1;
    double planesSeen_ = -1;
    double lastTap_ = -1e9;
    int taps_ = 0;
    int missed_ = 0;
};

}  // namespace host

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
// offered. Nothing else of the board is read or changed. The nodes it looks at are found once
// per screen and again when a window comes or goes.
//
// With props it also, on some of its turns before the roll, opens the prop panel ("propBtn"),
// taps one of its live buttons and closes it again ("closeProp1"); it taps a roadblock's pillar
// when pillars stand, a pulsing plane before the die (a shield waits for its plane), and "sure"
// or "esc" on a gift offer. Those choices come from a generator of its own.
class AutoplayDriver {
public:
    // `seed` picks among pulsing planes (and, with `props`, the prop choices); `restScale` is the
    // planes' scale when they do not pulse.
    AutoplayDriver(uint32_t seed, float restScale, bool props = false);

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

    // The share of turns on which it opens the prop panel, one in kPropTurnShare.
    static constexpr int kPropTurnShare = 3;

private:
    enum class Panel { Closed, Open, Used };

    bool tap(const engine::Node* node);
    bool tapAt(const engine::Node* node, double time);
    // The prop steps, ahead of the die; true when this frame belongs to them.
    bool stepProps(double time);
    bool stepPlanes(double time);
    // Waits a person's reaction since `seen` began (set now when it is below 0).
    static bool reacted(double& seen, double time);

    TapTargets targets_;
    std::minstd_rand rng_;
    std::minstd_rand propRng_;
    float restScale_;
    bool props_;
    Panel panel_ = Panel::Closed;
    bool diceDecided_ = false;  // this showing of the die was weighed for a prop
    double propSeen_ = -1;
    double diceSeen_ = -1;
    double planesSeen_ = -1;
    double lastTap_ = -1e9;
    int taps_ = 0;
    int missed_ = 0;
};

}  // namespace host

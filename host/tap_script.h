#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace host {

// Taps a node at its centre, as a finger would. Returns whether something took the touch.
bool tapNode(const engine::Node* node);

// A few taps in a row, as a person makes them: each target shown, enabled and standing still for
// a reaction time, then the tap, then the change it should bring (tapped again after a while
// when nothing changed). A step without a target only waits for its change.
class TapScript {
public:
    struct Step {
        std::string what;                       // for the log
        std::function<engine::Node*()> target;  // the node to tap, null while not there
        std::function<bool()> until;            // the change awaited after the tap (or instead)
        double timeout = 10;                    // engine seconds for the target or the change
        bool retry = true;                      // tap again after kRetry while nothing changed
        bool optional = false;  // a target that never shows (or a wait that ends) is passed over
        std::function<void(TapScript&)> then;  // after the step done (not passed over): may
                                               // put steps in front
    };
    enum class State { Busy, Done, Failed };

    static constexpr double kReaction = 0.4;
    static constexpr double kRetry = 1.0;
    static constexpr int kTries = 3;

    void add(Step step) { steps_.push_back(std::move(step)); }
    // Puts a step before every one not begun yet.
    void addNext(Step step);
    // After each frame, with engine seconds.
    State step(double time);

    bool empty() const { return steps_.empty(); }
    int getTaps() const { return taps_; }
    // What the failed step was to do.
    const std::string& getFailure() const { return failure_; }

private:
    void finish(bool passedOver);
    State fail(const char* why);

    std::deque<Step> steps_;
    std::deque<Step> next_;
    bool begun_ = false;
    double startedAt_ = 0;
    double stillSince_ = -1;
    engine::Vec2 lastCentre_;
    bool tapped_ = false;
    double tappedAt_ = 0;
    int tries_ = 0;
    int taps_ = 0;
    std::string failure_;
};

}  // namespace host

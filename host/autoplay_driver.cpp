/*
 * Plays a seat by looking at the screen each frame and tapping at most one node. step() first
 * waits out kRetry since the last tap, then with props tries the prop steps and the planes before
 * the die, and without props the die before the planes. A sub-step that returns true claims the
 * frame even if it is still waiting, so step() compares lastTap_ with the current time to tell
 * whether a tap was made.
 */
#include "host/autoplay_driver.h"

#include <cmath>
#include <vector>

#include "board/chess.h"
#include "engine/node.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "host/tap_script.h"

namespace host {
namespace {

// The prop panel's buttons, by prop kind.
constexpr const char* kPropButtons[] = {"prop_again", "prop_fly", "prop_wudi", "prop_roadblock"};

bool live(const engine::Node* node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    return widget != nullptr && widget->isVisibleOnStage() && widget->isEnabled() &&
           widget->isTouchEnabled();
}

}  // namespace

// A zero seed is replaced by 1 for either generator, because a multiplicative generator cannot
// leave state 0.
AutoplayDriver::AutoplayDriver(uint32_t seed, float restScale, bool props)
    : rng_(seed == 0 ? 1u : seed),
      // Apart from the planes' picks, so props change no plane choice of their own.
      propRng_((seed ^ 0x5eed5u) == 0 ? 1u : (seed ^ 0x5eed5u)),
      restScale_(restScale),
      props_(props) {}

bool AutoplayDriver::tap(const engine::Node* node) {
    ++taps_;
    if (!tapNode(node)) {
        ++missed_;
        return false;
    }
    return true;
}

// Returns true even for a missed tap: the attempt uses up the frame and starts the kRetry wait.
// Clearing propSeen_ gives the next prop choice a reaction time of its own.
bool AutoplayDriver::tapAt(const engine::Node* node, double time) {
    lastTap_ = time;
    propSeen_ = -1;
    tap(node);
    return true;
}

// First seen at 10.0, a target is ready from 10.4 on.
bool AutoplayDriver::reacted(double& seen, double time) {
    if (seen < 0) {
        seen = time;
    }
    return time - seen >= kReaction;
}

bool AutoplayDriver::step(engine::Node* boardLayer, double time) {
    targets_.watch(boardLayer);
    if (boardLayer == nullptr || time - lastTap_ < kRetry) {
        return false;
    }
    if (props_) {
        if (stepProps(time)) {
            // Exact comparison works because lastTap_ is a copy of this same time when a tap was
            // made in this frame.
            return time == lastTap_;
        }
        // A shield's choice pulses while the die is still shown: the plane comes first.
        if (stepPlanes(time)) {
            return time == lastTap_;
        }
    }
    auto* dice = dynamic_cast<engine::ui::Widget*>(targets_.find("diceBtn"));
    if (dice != nullptr && dice->isVisibleOnStage() && dice->isEnabled()) {
        if (diceSeen_ < 0) {
            diceSeen_ = time;
        }
        if (time - diceSeen_ >= kReaction) {
            // One draw per showing of the die, so a retried roll does not draw again. The draw
            // gives 0, 1 or 2, and 0 opens the panel if its button is live.
            if (props_ && !diceDecided_) {
                diceDecided_ = true;
                std::uniform_int_distribution<int> turn(0, kPropTurnShare - 1);
                engine::Node* const open = targets_.find("propBtn");
                if (turn(propRng_) == 0 && live(open)) {
                    panel_ = Panel::Open;
                    return tapAt(open, time);
                }
            }
            lastTap_ = time;
            tap(dice);
            return true;
        }
        return false;
    }
    // The die is gone, so its next showing gets a fresh reaction time and a fresh draw.
    diceSeen_ = -1;
    diceDecided_ = false;
    return stepPlanes(time) && time == lastTap_;
}

bool AutoplayDriver::stepPlanes(double time) {
    std::vector<const chess*> pulsing;
    if (engine::Node* board = targets_.find("chessNode")) {
        for (const engine::Node* child : board->getChildren()) {
            const auto* plane = dynamic_cast<const chess*>(child);
            // With a rest scale of 1, a plane at 1.01 counts as resting and one at 1.05 as
            // pulsing.
            if (plane != nullptr && plane->isVisibleOnStage() &&
                std::fabs(plane->getScaleX() - restScale_) > 0.02f) {
                pulsing.push_back(plane);
            }
        }
    }
    if (pulsing.empty()) {
        planesSeen_ = -1;
        return false;
    }
    if (planesSeen_ < 0) {
        planesSeen_ = time;
    }
    // Claims the frame while waiting, which keeps step() from tapping the die meanwhile.
    if (time - planesSeen_ < kReaction) {
        return true;
    }
    // The list is not empty here, so size() - 1 cannot wrap.
    std::uniform_int_distribution<size_t> pick(0, pulsing.size() - 1);
    lastTap_ = time;
    tap(pulsing[pick(rng_)]);
    return true;
}

bool AutoplayDriver::stepProps(double time) {
    // A gift offer: take it or leave it.
    engine::Node* const gift = targets_.find("sendPropNode");
    if (gift != nullptr && gift->isVisibleOnStage()) {
        if (!reacted(propSeen_, time)) {
            return true;
        }
        std::uniform_int_distribution<int> answer(0, 1);
        engine::Node* const button =
            targets_.findUnder(gift, answer(propRng_) == 0 ? "sure" : "esc");
        // Without the button the frame is not claimed, and step() goes on to planes and die.
        return button != nullptr && tapAt(button, time);
    }
    // The pillars of a roadblock: the live buttons among the planes.
    std::vector<const engine::Node*> pillars;
    if (engine::Node* board = targets_.find("chessNode")) {
        for (const engine::Node* child : board->getChildren()) {
            if (dynamic_cast<const engine::ui::Button*>(child) != nullptr && live(child)) {
                pillars.push_back(child);
            }
        }
    }
    if (!pillars.empty()) {
        if (!reacted(propSeen_, time)) {
            return true;
        }
        std::uniform_int_distribution<size_t> pick(0, pillars.size() - 1);
        return tapAt(pillars[pick(propRng_)], time);
    }
    if (panel_ == Panel::Closed) {
        return false;
    }
    if (!reacted(propSeen_, time)) {
        return true;
    }
    // Open leads to a tap on a prop and then Used; Used, or Open with no live button, falls
    // through to closing.
    if (panel_ == Panel::Open) {
        std::vector<const engine::Node*> buttons;
        for (const char* name : kPropButtons) {
            engine::Node* const button = targets_.find(name);
            if (live(button)) {
                buttons.push_back(button);
            }
        }
        if (!buttons.empty()) {
            panel_ = Panel::Used;
            std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
            return tapAt(buttons[pick(propRng_)], time);
        }
    }
    // Set before the lookup, so a missing close button cannot hold up the following frames.
    panel_ = Panel::Closed;
    engine::Node* const close = targets_.find("closeProp1");
    return close != nullptr && tapAt(close, time);
}

}  // namespace host

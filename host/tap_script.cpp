/*
 * Runs a queue of steps, one call of `step` per frame, with only the front step active. A step
 * with a target first waits for the node to be tappable and still, taps it, then waits for its
 * change; a step without one goes straight to that wait. `finish` removes the front step and puts
 * any steps queued by `addNext` ahead of the rest, while `fail` drops the whole queue.
 */
#include "host/tap_script.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/ui/widget.h"

namespace host {
namespace {

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Plain nodes have no enabled flag, so for them being visible is enough; a widget must be enabled
// too.
bool tappable(const engine::Node* node) {
    if (node == nullptr || !node->isVisibleOnStage()) {
        return false;
    }
    const auto* const widget = dynamic_cast<const engine::ui::Widget*>(node);
    return widget == nullptr || widget->isEnabled();
}

}  // namespace

bool tapNode(const engine::Node* node) {
    return engine::Input::injectTouch(centreOf(node));
}

// Kept apart until `finish` merges it, because the front of `steps_` is the step in progress and
// must not be displaced.
void TapScript::addNext(Step step) {
    next_.push_back(std::move(step));
}

// The step is moved out before `then` runs, so its callback stays alive while it changes the
// queue. A step passed over skips its `then`.
void TapScript::finish(bool passedOver) {
    Step done = std::move(steps_.front());
    steps_.pop_front();
    begun_ = false;
    if (done.then && !passedOver) {
        done.then(*this);
    }
    // Steps put in front keep their own order.
    while (!next_.empty()) {
        steps_.push_front(std::move(next_.back()));
        next_.pop_back();
    }
}

// The reason is built first, as it needs the front step. With the queue emptied, the next call of
// `step` returns Done, so the caller has to act on Failed when it comes.
TapScript::State TapScript::fail(const char* why) {
    failure_ = steps_.front().what + ": " + why;
    engine::log("skyrove: %s", failure_.c_str());
    steps_.clear();
    begun_ = false;
    return State::Failed;
}

TapScript::State TapScript::step(double time) {
    if (steps_.empty()) {
        return State::Done;
    }
    Step& s = steps_.front();
    // Timers and tries belong to one step and are reset on its first frame.
    if (!begun_) {
        begun_ = true;
        startedAt_ = time;
        stillSince_ = -1;
        tapped_ = false;
        tries_ = 0;
    }
    if (!s.target || tapped_) {
        // Without an `until` there is nothing to wait for, and a tapped step finishes on the call
        // after its tap.
        if (s.until && !s.until()) {
            const double since = tapped_ ? tappedAt_ : startedAt_;
            // A retry goes back to the targeting phase, so the node must again stand still. After
            // a tap at 2.0 the wait ends at 3.0 and the second tap comes after 3.4 at the
            // earliest. Once three taps are spent, the timeout counts from the last one.
            if (tapped_ && s.retry && tries_ < kTries && time - tappedAt_ >= kRetry) {
                tapped_ = false;
                stillSince_ = -1;
            } else if (time - since > s.timeout) {
                if (s.optional && !tapped_) {
                    engine::log("skyrove: %s: nothing came, passed over", s.what.c_str());
                    finish(true);
                    return State::Busy;
                }
                return fail(tapped_ ? "the tap changed nothing" : "it never happened");
            }
            return State::Busy;
        }
        finish(false);
        return State::Busy;
    }

    engine::Node* const node = s.target();
    if (!tappable(node)) {
        stillSince_ = -1;
        if (time - startedAt_ > s.timeout) {
            if (s.optional) {
                engine::log("skyrove: %s: not shown, passed over", s.what.c_str());
                finish(true);
                return State::Busy;
            }
            return fail("not shown");
        }
        return State::Busy;
    }
    const engine::Vec2 centre = centreOf(node);
    // Any change of the centre restarts the reaction time, so a button still sliding in is not
    // tapped at a place it is about to leave.
    if (stillSince_ < 0 || centre.x != lastCentre_.x || centre.y != lastCentre_.y) {
        stillSince_ = time;
        lastCentre_ = centre;
        return State::Busy;
    }
    if (time - stillSince_ < kReaction) {
        return State::Busy;
    }
    ++taps_;
    ++tries_;
    tapped_ = true;
    tappedAt_ = time;
    // A touch not taken is only logged; the wait for the change decides between retry and failure.
    if (!tapNode(node)) {
        engine::log("skyrove: %s: the tap was not taken", s.what.c_str());
    }
    return State::Busy;
}

}  // namespace host

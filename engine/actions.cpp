/*
 * Implements the actions that change a node over time or at one moment. IntervalAction::step()
 * turns elapsed time into a fraction and hands it to update(), while instant actions do their work
 * once in execute(). Sequence, Spawn and Repeat pass time on to the actions they hold, and unused
 * time flows back through the return value of step(). Easings bend the fraction and call the inner
 * action's update() directly, so the composites also translate a fraction back into time. start()
 * must come before any step, and stop() clears target_, which the loops check after running inner
 * actions.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/node.h"
#include "engine/progress_bar.h"

namespace engine {

namespace {

// Float frame steps never add up exactly; an action this close to its end is done.
constexpr double kTolerance = 1e-6;
constexpr float kPi = 3.14159265358979f;

// Gives up the creator's reference, so whoever wants to keep the action must retain it, as
// ActionManager does.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// t is deliberately not limited: the back easings pass values below 0 and above 1, which carry the
// result beyond either end.
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

// Interval and instant bases.

IntervalAction::IntervalAction(float duration) : duration_(std::max(0.0f, duration)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

// With a duration of 0.5 and two steps of 0.3, the first calls update(0.6) and returns 0; the
// second calls update(1) and returns the unused 0.1.
float IntervalAction::step(float dt) {
    if (target_ == nullptr || done_) {
        return dt;
    }
    elapsed_ += dt;
    const bool finished = elapsed_ + kTolerance >= duration_;
    // The last call gets exactly 1, so the end value does not depend on frame times. A duration of
    // 0 is finished at once and never reaches the division.
    update(finished ? 1.0f : static_cast<float>(elapsed_ / duration_));
    if (!finished) {
        return 0;
    }
    done_ = true;
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

float InstantAction::step(float dt) {
    if (target_ != nullptr && !done_) {
        // Marked before execute(), so that a nested step cannot run the work a second time.
        done_ = true;
        execute();
    }
    // Takes no time, so the next action of a sequence gets the whole dt.
    return dt;
}

// Moves.

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    // Read at the start, not at creation, so a move inside a sequence sets out from where the step
    // before it left the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    last_ = 0;
}

// Adds only the change since the last call, so other movements of the node are kept. With a delta
// of 100, t = 0.3 and then 0.5 adds 30 and then 20.
void MoveBy::update(float t) {
    target_->setPosition(target_->getPosition() + delta_ * (t - last_));
    last_ = t;
}

// Scales.

ScaleTo* ScaleTo::create(float duration, float scale) {
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return autoreleased(new ScaleBy(duration, scale, scale));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// The factor applies to the scale found at the start: from 0.5 with a factor of 2 the node ends at
// 1. Each update sets the scale outright, so changes made meanwhile are overwritten.
void ScaleBy::update(float t) {
    target_->setScale(lerp(startX_, startX_ * byX_, t), lerp(startY_, startY_ * byY_, t));
}

// Rotations.

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getRotation();
}

// Interpolates the plain numbers without looking for the shorter way round: from 350 to 10 the
// node turns back by 340 degrees.
void RotateTo::update(float t) {
    target_->setRotation(lerp(start_, end_, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    last_ = 0;
}

void RotateBy::update(float t) {
    target_->setRotation(target_->getRotation() + delta_ * (t - last_));
    last_ = t;
}

// Fades and blinks.

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // An easing can push the value outside the range, and the conversion to uint8_t needs it
    // within 0 to 255.
    const float value = std::clamp(lerp(start_, end_, t), 0.0f, 255.0f);
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

Blink* Blink::create(float duration, int times) {
    // At least one blink, because update() divides by times_.
    return autoreleased(new Blink(duration, std::max(1, times)));
}

void Blink::start(Node* target) {
    IntervalAction::start(target);
    originalVisible_ = target->isVisible();
}

// Each blink is a slice of the time line, hidden in its first half and visible in its second. With
// two blinks the node is hidden up to t = 0.25, visible up to 0.5, and then the same again.
void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    const float slice = 1.0f / static_cast<float>(times_);
    const float within = std::fmod(std::max(0.0f, t), slice);
    target_->setVisible(within > slice / 2);
}

// Restores the visibility found at the start, so an action cut off in a hidden phase does not
// leave the node hidden. It must happen before the base stop() clears target_.
void Blink::stop() {
    if (target_ != nullptr) {
        target_->setVisible(originalVisible_);
    }
    IntervalAction::stop();
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    return autoreleased(new ProgressTo(duration, percent));
}

void ProgressTo::start(Node* target) {
    IntervalAction::start(target);
    const auto* bar = dynamic_cast<ProgressBar*>(target);
    // On any other node the action still runs for its full duration without effect, so a sequence
    // around it keeps its timing.
    if (bar == nullptr) {
        log("ProgressTo: \"%s\" is not a progress bar", target->getName().c_str());
    }
    start_ = bar != nullptr ? bar->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) {
        bar->setPercentage(lerp(start_, end_, t));
    }
}

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

// Sequence.

namespace {

// Null entries are passed over here as well, because create() measures the list before it leaves
// them out.
float totalDuration(const std::vector<Action*>& actions) {
    float total = 0;
    for (const Action* a : actions) {
        if (a != nullptr) {
            total += a->getDuration();
        }
    }
    return total;
}

float longestDuration(const std::vector<Action*>& actions) {
    float longest = 0;
    for (const Action* a : actions) {
        if (a != nullptr) {
            longest = std::max(longest, a->getDuration());
        }
    }
    return longest;
}

}  // namespace

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    auto* sequence = new Sequence(totalDuration(actions));
    for (Action* a : actions) {
        if (a == nullptr) {
            log("Sequence: a missing step was left out");
            continue;
        }
        sequence->actions_.pushBack(a);
    }
    return autoreleased(sequence);
}

void Sequence::start(Node* target) {
    IntervalAction::start(target);
    index_ = 0;
    seek_ = 0;
    if (!actions_.empty()) {
        actions_.at(0)->start(target);
    }
}

// Feeds real time to the current step without using elapsed_ or update(). The sequence ends when
// its last step is done, not when the summed duration has passed.
float Sequence::step(float dt) {
    if (target_ == nullptr || done_) {
        return dt;
    }
    return advance(dt);
}

// Runs as many steps as dt covers. With a delay of 0.3 followed by a move, dt = 0.4 ends the
// delay, and the move starts and receives the remaining 0.1 in the same call. An empty sequence
// finishes at once and returns dt whole.
float Sequence::advance(float dt) {
    float left = dt;
    while (index_ < actions_.size()) {
        Action* current = actions_.at(index_);
        left = current->step(left);
        if (target_ == nullptr) {
            return 0;  // stopped from inside the step (the node left, or its actions were stopped)
        }
        if (!current->isDone()) {
            return 0;
        }
        ++index_;
        if (index_ < actions_.size()) {
            // Started only when its turn comes, so it reads the node's state as the previous step
            // left it.
            actions_.at(index_)->start(target_);
        }
    }
    done_ = true;
    return left;
}

void Sequence::update(float t) {
    // Under an easing: run forward to the eased point of the time line.
    const double to = static_cast<double>(t) * duration_;
    // Time only runs forward: when an easing dips back or below 0, nothing happens until it passes
    // the furthest point reached. For a duration of 2, t = 0.25, 0.2 and 0.5 advance by 0.5,
    // nothing and 0.5.
    if (to > seek_ && !done_) {
        const double by = to - seek_;
        seek_ = to;
        advance(static_cast<float>(by));
    }
    // A sequence with a total duration of 0 never passes the test above; this call runs its steps.
    if (t >= 1.0f && !done_ && target_ != nullptr) {
        advance(0);
    }
}

void Sequence::stop() {
    // Only the current step needs stopping: the ones before it are done and the ones after it have
    // not been started.
    if (target_ != nullptr && index_ < actions_.size()) {
        actions_.at(index_)->stop();
    }
    IntervalAction::stop();
}

// Spawn.

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    // As the actions run side by side, the longest one gives the duration.
    auto* spawn = new Spawn(longestDuration(actions));
    for (Action* a : actions) {
        if (a == nullptr) {
            log("Spawn: a missing action was left out");
            continue;
        }
        spawn->actions_.pushBack(a);
    }
    return autoreleased(spawn);
}

void Spawn::start(Node* target) {
    IntervalAction::start(target);
    seek_ = 0;
    for (Action* a : actions_) {
        a->start(target);
    }
}

// Gives the full dt to each unfinished action and is done once all of them are. Actions of 0.2 and
// 0.5 stepped twice by 0.3 end with elapsed_ at 0.6, and 0.1 is returned as unused.
float Spawn::step(float dt) {
    if (target_ == nullptr || done_) {
        return dt;
    }
    elapsed_ += dt;
    bool all = true;
    for (Action* a : actions_) {
        if (!a->isDone()) {
            a->step(dt);
            // An action may have removed the node or stopped this spawn; the others must not be
            // stepped after that.
            if (target_ == nullptr) {
                return 0;
            }
        }
        all = all && a->isDone();
    }
    if (!all) {
        return 0;
    }
    done_ = true;
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

// Under an easing, turns the fraction into the time since the furthest point reached and steps by
// that, forward only.
void Spawn::update(float t) {
    const double to = static_cast<double>(t) * duration_;
    if (to > seek_ && !done_) {
        const double by = to - seek_;
        seek_ = to;
        step(static_cast<float>(by));
    }
}

void Spawn::stop() {
    if (target_ != nullptr) {
        for (Action* a : actions_) {
            if (!a->isDone()) {
                a->stop();
            }
        }
    }
    IntervalAction::stop();
}

// Repeats.

Repeat* Repeat::create(Action* action, unsigned times) {
    // Checked here because the constructor already asks the action for its duration.
    if (action == nullptr) {
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(Action* action, unsigned times)
    : IntervalAction(action->getDuration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::start(Node* target) {
    IntervalAction::start(target);
    count_ = 0;
    seek_ = 0;
    inner_->start(target);
}

float Repeat::step(float dt) {
    if (target_ == nullptr || done_) {
        return dt;
    }
    // With no rounds to play it ends without stepping the inner action, although start() has bound
    // it.
    if (times_ == 0) {
        done_ = true;
        return dt;
    }
    // Time left over from one round goes into the next, so rounds do not drift with the frame
    // rate: with rounds of 0.3, dt = 0.4 ends one and puts 0.1 into the next.
    float left = dt;
    for (;;) {
        left = inner_->step(left);
        if (target_ == nullptr) {
            return 0;
        }
        if (!inner_->isDone()) {
            return 0;
        }
        ++count_;
        if (count_ >= times_) {
            done_ = true;
            return left;
        }
        // Restarting makes the inner action read the node afresh, so a repeated MoveBy carries on
        // from where the last round ended.
        inner_->start(target_);
    }
}

void Repeat::update(float t) {
    const double to = static_cast<double>(t) * duration_;
    if (to > seek_ && !done_) {
        const double by = to - seek_;
        seek_ = to;
        step(static_cast<float>(by));
    }
}

void Repeat::stop() {
    if (target_ != nullptr) {
        inner_->stop();
    }
    IntervalAction::stop();
}

RepeatForever* RepeatForever::create(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(Action* action) : inner_(action) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    inner_->start(target);
}

// Never sets done_, so only stop() ends it, and a step placed after it in a sequence is not
// reached. A long dt plays several rounds: with rounds of 0.1, dt = 0.35 completes three and
// begins a fourth.
float RepeatForever::step(float dt) {
    if (target_ == nullptr) {
        return dt;
    }
    float left = dt;
    for (;;) {
        left = inner_->step(left);
        if (target_ == nullptr || !inner_->isDone()) {
            return 0;
        }
        // Rewound before the check below, so the inner action is ready when the next frame steps
        // it.
        inner_->start(target_);
        // Something that takes no time runs once a frame, not endlessly.
        if (inner_->getDuration() <= 0 || left <= 0) {
            return 0;
        }
    }
}

void RepeatForever::stop() {
    if (target_ != nullptr) {
        inner_->stop();
    }
    Action::stop();
}

// Instant actions.

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::execute() {
    if (function_) {
        const std::function<void()> function = function_;  // it may drop this action
        function();
    }
}

Show* Show::create() {
    return autoreleased(new Show());
}

void Show::execute() {
    target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}

void Hide::execute() {
    target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::execute() {
    // This may stop the very action that is running, which is why the composites look at target_
    // again after each inner step.
    target_->removeFromParent(cleanup_);
}

// Easings.

namespace easing {

namespace {
constexpr float kOvershoot = 1.70158f;
}

// Pulls back before moving forward: at t = 0.5 the result is about -0.088, so a move first goes
// some way in the opposite direction. The ends are returned as exactly 0 and 1.
float backIn(float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// Two mirrored halves that meet at 0.5: t = 0.25 gives about -0.1 and t = 0.75 about 1.1, so the
// value goes past both ends before settling on exactly 1.
float backInOut(float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    const float s = kOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1) {
        return (u * u * ((s + 1) * u - s)) / 2;
    }
    u -= 2;
    return (u * u * ((s + 1) * u + s)) / 2 + 1;
}

// Starts slowly and gains speed without leaving 0 to 1: t = 0.5 gives about 0.29.
float sineIn(float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return 1 - std::cos(t * kPi / 2);
}

}  // namespace easing

// Reads the inner duration before anything else, so the factories below must turn a null action
// away first.
EaseAction::EaseAction(IntervalAction* inner, float (*curve)(float))
    : IntervalAction(inner->getDuration()), inner_(inner), curve_(curve) {
    inner_->retain();
}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::start(Node* target) {
    IntervalAction::start(target);
    // The inner action is never stepped, but it needs its start to have a target and the values it
    // interpolates from.
    inner_->start(target);
}

// Time is counted by the easing alone; the inner action only sees the bent fraction. A sequence or
// spawn inside turns it back into time through its own update().
void EaseAction::update(float t) {
    inner_->update(curve_(t));
}

void EaseAction::stop() {
    // The inner action is stopped first and only while bound, so one such as Blink can still
    // restore its node.
    if (target_ != nullptr) {
        inner_->stop();
    }
    IntervalAction::stop();
}

EaseBackIn* EaseBackIn::create(IntervalAction* action) {
    return action != nullptr ? autoreleased(new EaseBackIn(action)) : nullptr;
}

EaseBackInOut* EaseBackInOut::create(IntervalAction* action) {
    return action != nullptr ? autoreleased(new EaseBackInOut(action)) : nullptr;
}

EaseSineIn* EaseSineIn::create(IntervalAction* action) {
    return action != nullptr ? autoreleased(new EaseSineIn(action)) : nullptr;
}

}  // namespace engine

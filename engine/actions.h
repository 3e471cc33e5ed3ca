#pragma once

#include <functional>
#include <vector>

#include "engine/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// An action that runs over a duration. step() turns time into progress t (0..1) and calls
// update(t); the time left over once it is done goes back to the caller.
class IntervalAction : public Action {
public:
    void start(Node* target) override;
    float step(float dt) override;
    float getDuration() const override { return duration_; }
    // Applies progress t; easings may pass values a little outside 0..1.
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(float duration);

    float duration_;
    double elapsed_ = 0;
};

// An action that takes no time: it acts at its step and hands the whole step back.
class InstantAction : public Action {
public:
    float step(float dt) override;

protected:
    virtual void execute() = 0;
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void start(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& position) : IntervalAction(duration), end_(position) {}
    Vec2 start_;
    Vec2 end_;
};

// Moves by steps, so several moves on one node add up.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void start(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : IntervalAction(duration), delta_(delta) {}
    Vec2 delta_;
    float last_ = 0;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public IntervalAction {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float duration, float sx, float sy) : IntervalAction(duration), byX_(sx), byY_(sy) {}
    float startX_ = 1, startY_ = 1, byX_, byY_;
};

// Straight from the current angle to the given one: 1080 degrees from 0 is three turns.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    float start_ = 0;
    float end_;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}
    float delta_;
    float last_ = 0;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void start(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Toggles visibility `times` times over the duration; the node's visibility comes back at the end.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, int times);
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, int times) : IntervalAction(duration), times_(times) {}
    int times_;
    bool originalVisible_ = true;
};

// Moves a ProgressBar's percent to the given value.
class ProgressTo : public IntervalAction {
public:
    static ProgressTo* create(float duration, float percent);
    void start(Node* target) override;
    void update(float t) override;

private:
    ProgressTo(float duration, float percent) : IntervalAction(duration), end_(percent) {}
    float start_ = 0;
    float end_;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : IntervalAction(duration) {}
};

// One after the other; the time one step leaves over goes straight to the next.
class Sequence : public IntervalAction {
public:
    static Sequence* create(const std::vector<Action*>& actions);
    template <typename... Rest>
    static Sequence* create(Action* first, Rest*... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    void start(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    size_t getCurrentIndex() const { return index_; }

private:
    explicit Sequence(float duration) : IntervalAction(duration) {}
    float advance(float dt);

    RefVector<Action> actions_;
    size_t index_ = 0;
    double seek_ = 0;
};

// All at once; done when the longest is done.
class Spawn : public IntervalAction {
public:
    static Spawn* create(const std::vector<Action*>& actions);
    template <typename... Rest>
    static Spawn* create(Action* first, Rest*... rest) {
        return create(std::vector<Action*>{first, rest...});
    }
    void start(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(float duration) : IntervalAction(duration) {}

    RefVector<Action> actions_;
    double seek_ = 0;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(Action* action, unsigned times);
    void start(Node* target) override;
    float step(float dt) override;
    void update(float t) override;
    void stop() override;
    unsigned getDoneCount() const { return count_; }

private:
    Repeat(Action* action, unsigned times);
    ~Repeat() override;

    Action* inner_;
    unsigned times_;
    unsigned count_ = 0;
    double seek_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    void start(Node* target) override;
    float step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(Action* action);
    ~RepeatForever() override;

    Action* inner_;
};

class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> function);

protected:
    void execute() override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

class Show : public InstantAction {
public:
    static Show* create();

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();

protected:
    void execute() override;
};

// Takes the node out of its parent; safe inside the node's own running sequence.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void execute() override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

namespace easing {
float backIn(float t);
float backInOut(float t);
float sineIn(float t);
}  // namespace easing

// Runs an interval action on a reshaped time line.
class EaseAction : public IntervalAction {
public:
    void start(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    EaseAction(IntervalAction* inner, float (*curve)(float));
    ~EaseAction() override;

private:
    IntervalAction* inner_;
    float (*curve_)(float);
};

class EaseBackIn : public EaseAction {
public:
    static EaseBackIn* create(IntervalAction* action);

private:
    explicit EaseBackIn(IntervalAction* action) : EaseAction(action, easing::backIn) {}
};

class EaseBackInOut : public EaseAction {
public:
    static EaseBackInOut* create(IntervalAction* action);

private:
    explicit EaseBackInOut(IntervalAction* action) : EaseAction(action, easing::backInOut) {}
};

class EaseSineIn : public EaseAction {
public:
    static EaseSineIn* create(IntervalAction* action);

private:
    explicit EaseSineIn(IntervalAction* action) : EaseAction(action, easing::sineIn) {}
};

}  // namespace engine

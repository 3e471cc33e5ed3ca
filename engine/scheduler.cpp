#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/handover.h"

namespace engine {

namespace {
// Float frame steps never add up exactly; a timer due within this is due.
constexpr double kTolerance = 1e-6;
}  // namespace

void Scheduler::update(float dt) {
    ++frames_;
    for (const Callback& updater : system_) {
        if (updater) {
            Callback copy = updater;  // the updater may replace itself
            copy(dt);
        }
    }
    runUpdates(dt);
    runTimers(dt);
    HandOverQueue::instance().drain();
}

void Scheduler::setSystemUpdater(SystemSlot slot, Callback callback) {
    system_[static_cast<size_t>(slot)] = std::move(callback);
}

void Scheduler::removeSystemUpdater(SystemSlot slot) {
    system_[static_cast<size_t>(slot)] = {};
}

bool Scheduler::hasSystemUpdater(SystemSlot slot) const {
    return static_cast<bool>(system_[static_cast<size_t>(slot)]);
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    if (!callback) {
        return;
    }
    if (Timer* existing = findTimer(key, target)) {
        existing->callback = std::move(callback);
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.0f, interval);
    timer.delay = std::max(0.0f, delay);
    timer.repeat = repeat;
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, const void* target, float interval,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, key);
}

void Scheduler::scheduleOnce(Callback callback, const void* target, float delay,
                             const std::string& key) {
    schedule(std::move(callback), target, 0, 0, delay, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->dead = true;
        timer->callback = {};
        sweep();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) {
            timer.dead = true;
            timer.callback = {};
        }
    }
    for (Update& update : updates_) {
        if (update.target == target) {
            update.dead = true;
            update.callback = {};
        }
    }
    paused_.erase(target);
    sweep();
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_) {
        timer.dead = true;
        timer.callback = {};
    }
    for (Update& update : updates_) {
        update.dead = true;
        update.callback = {};
    }
    sweep();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback) {
    for (Update& update : updates_) {
        if (update.target == target && !update.dead) {
            update.callback = std::move(callback);
            return;
        }
    }
    updates_.push_back({target, std::move(callback), false});
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (Update& update : updates_) {
        if (update.target == target) {
            update.dead = true;
            update.callback = {};
        }
    }
    sweep();
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return paused_.count(target) != 0;
}

size_t Scheduler::getTimerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; }));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) {
    for (Timer& timer : timers_) {
        if (!timer.dead && timer.target == target && timer.key == key) {
            return &timer;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const Timer& timer : timers_) {
        if (!timer.dead && timer.target == target && timer.key == key) {
            return &timer;
        }
    }
    return nullptr;
}

void Scheduler::runUpdates(float dt) {
    inUpdates_ = true;
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (updates_[i].dead || paused_.count(updates_[i].target) != 0) {
            continue;
        }
        Callback callback = updates_[i].callback;  // the vector may grow inside
        callback(dt);
    }
    inUpdates_ = false;
    sweep();
}

void Scheduler::runTimers(float dt) {
    inTimers_ = true;
    // Timers made by a callback join at the end and start counting next frame.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = timers_[i];
        if (timer.dead || paused_.count(timer.target) != 0) {
            continue;
        }
        timer.elapsed += dt;
        const double due = (timer.fired == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed + kTolerance < due) {
            continue;
        }
        const float elapsed = static_cast<float>(timer.elapsed);
        timer.elapsed = 0;
        ++timer.fired;
        const bool last = timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat;
        Callback callback = timer.callback;  // the callback may unschedule or reschedule itself
        if (last) {
            timer.dead = true;
            timer.callback = {};
        }
        callback(elapsed);
    }
    inTimers_ = false;
    sweep();
}

void Scheduler::sweep() {
    if (inTimers_ || inUpdates_) {
        return;
    }
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
        timers_.end());
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
        updates_.end());
}

}  // namespace engine

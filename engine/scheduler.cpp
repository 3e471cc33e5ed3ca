#include "engine/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/handover.h"

namespace engine {

namespace {

// Float frame steps never add up exactly; a timer due within this is due.
constexpr double kTolerance = 1e-6;

// Drops the dead entries of `list` in one pass, keeping the order, once they make up half of it
// (or whenever there are any, when `all`); each live entry's index learns its new place.
template <typename Entry>
void compact(std::vector<Entry>& list, size_t& dead, bool all) {
    if (dead == 0 || (!all && dead * 2 < list.size())) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].dead) {
            continue;
        }
        if (kept != i) {
            list[kept] = std::move(list[i]);
            *list[kept].place = kept;
        }
        ++kept;
    }
    list.resize(kept);
    dead = 0;
}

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
    // One look-up finds the key or makes its place.
    const auto placed = timerIndex_[target].try_emplace(key, timers_.size());
    if (!placed.second) {
        Timer& existing = timers_[placed.first->second];
        existing.callback = std::move(callback);
        existing.interval = std::max(0.0f, interval);
        existing.repeat = repeat;
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.interval = std::max(0.0f, interval);
    timer.delay = std::max(0.0f, delay);
    timer.repeat = repeat;
    timer.place = &placed.first->second;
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
    const auto timers = timerIndex_.find(target);
    if (timers == timerIndex_.end()) {
        return;
    }
    const auto it = timers->second.find(key);
    if (it == timers->second.end()) {
        return;
    }
    Timer& timer = timers_[it->second];
    timers->second.erase(it);
    if (timers->second.empty()) {
        timerIndex_.erase(timers);
    }
    timer.dead = true;
    timer.callback = {};
    ++deadTimers_;
    sweep();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    const auto timers = timerIndex_.find(target);
    if (timers != timerIndex_.end()) {
        KeyIndex keys;
        keys.swap(timers->second);
        timerIndex_.erase(timers);
        for (const auto& entry : keys) {
            Timer& timer = timers_[entry.second];
            timer.dead = true;
            timer.callback = {};
            ++deadTimers_;
        }
    }
    unscheduleUpdate(target);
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
    timerIndex_.clear();
    updateIndex_.clear();
    deadTimers_ = timers_.size();
    deadUpdates_ = updates_.size();
    sweep(true);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, Callback callback) {
    const auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) {
        updates_[it->second].callback = std::move(callback);
        return;
    }
    size_t* const place = &updateIndex_.emplace(target, updates_.size()).first->second;
    updates_.push_back({target, std::move(callback), false, place});
}

void Scheduler::unscheduleUpdate(const void* target) {
    const auto it = updateIndex_.find(target);
    if (it != updateIndex_.end()) {
        killUpdate(updates_[it->second]);
        sweep();
    }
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
    return timers_.size() - deadTimers_;
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    const auto timers = timerIndex_.find(target);
    if (timers == timerIndex_.end()) {
        return nullptr;
    }
    const auto it = timers->second.find(key);
    return it != timers->second.end() ? &timers_[it->second] : nullptr;
}

void Scheduler::killTimer(Timer& timer) {
    if (timer.dead) {
        return;
    }
    timer.dead = true;
    timer.callback = {};
    ++deadTimers_;
    const auto timers = timerIndex_.find(timer.target);
    if (timers != timerIndex_.end()) {
        timers->second.erase(timer.key);
        if (timers->second.empty()) {
            timerIndex_.erase(timers);
        }
    }
}

void Scheduler::killUpdate(Update& update) {
    if (update.dead) {
        return;
    }
    update.dead = true;
    update.callback = {};
    ++deadUpdates_;
    updateIndex_.erase(update.target);
}

void Scheduler::runUpdates(float dt) {
    inUpdates_ = true;
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (updates_[i].dead || paused_.count(updates_[i].target) != 0) {
            continue;
        }
        // Held aside while it runs: the update may end or replace itself, and the vector grow.
        Callback callback = std::move(updates_[i].callback);
        updates_[i].callback = nullptr;
        callback(dt);
        if (!updates_[i].dead && !updates_[i].callback) {
            updates_[i].callback = std::move(callback);
        }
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
        // Held aside while it runs: the callback may unschedule or reschedule itself, and the
        // vector grow under it.
        Callback callback = std::move(timer.callback);
        timer.callback = nullptr;
        if (last) {
            killTimer(timer);
        }
        callback(elapsed);
        if (!timers_[i].dead && !timers_[i].callback) {
            timers_[i].callback = std::move(callback);
        }
    }
    inTimers_ = false;
    sweep();
}

void Scheduler::sweep(bool all) {
    if (inTimers_ || inUpdates_) {
        return;
    }
    compact(timers_, deadTimers_, all);
    compact(updates_, deadUpdates_, all);
}

}  // namespace engine

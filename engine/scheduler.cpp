/*
 * Drives the per-frame work and lets callbacks add or remove timers and updates while the vectors
 * holding them are being walked. Entries are addressed by index, since growth moves them. Removal
 * only marks an entry dead and takes it out of its lookup table; sweep compacts the vectors when
 * neither loop is running. A live timer is reached by its place in timers_, through its slot in
 * slots_ and through its target's linked list, and whatever adds, kills or moves timers must keep
 * all three in step.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cstdint>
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
    // With 10 entries, 4 dead ones are left alone (8 < 10) and the fifth triggers the pass.
    if (dead == 0 || (!all && dead * 2 < list.size())) {
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].dead) {
            continue;
        }
        // An entry that stays put already has the right index, and moving it onto itself could
        // lose its callback.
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
    // Updates come first, and runTimers takes its count afterwards, so a timer made by an update
    // already counts this frame's dt.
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

// Adds a timer or, when the target already has this key, changes the existing one in place. In
// that case the delay argument is ignored, and the elapsed time and the number of firings so far
// carry on.
void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    if (!callback) {
        return;
    }
    // findSlot needs a table with at least one empty slot, so the first one is made before the
    // lookup.
    if (slots_.empty()) {
        growIndex();
    }
    const size_t hash = hashOf(key, target);
    size_t slot = findSlot(key, target, hash);
    if (slots_[slot].timer != kNone) {
        Timer& existing = timers_[slots_[slot].timer];
        existing.callback = std::move(callback);
        existing.interval = std::max(0.0f, interval);
        existing.repeat = repeat;
        return;
    }
    // Keeps the table at most half full: with 16 slots the eighth timer still fits (16 > 16 is
    // false), the ninth doubles it to 32. Growth moves the slots, so the one found before is
    // looked up again.
    if ((liveTimers_ + 1) * 2 > slots_.size()) {
        growIndex();
        slot = findSlot(key, target, hash);
    }
    const auto place = static_cast<uint32_t>(timers_.size());
    // Joins the front of its target's list; the list's order does not matter.
    const auto head = firstTimerOf_.try_emplace(target, place);
    const uint32_t next = head.second ? kNone : head.first->second;
    if (next != kNone) {
        timers_[next].prevOfTarget = place;
        head.first->second = place;
    }
    // The reference is taken only now, because emplace_back may reallocate timers_.
    Timer& timer = timers_.emplace_back();
    timer.callback = std::move(callback);
    timer.target = target;
    timer.key = key;
    timer.hash = hash;
    timer.interval = std::max(0.0f, interval);
    timer.delay = std::max(0.0f, delay);
    timer.repeat = repeat;
    timer.nextOfTarget = next;
    slots_[slot] = {static_cast<uint32_t>(hash), place};
    ++liveTimers_;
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
    // Also covers the table that has not been allocated yet, which findSlot could not probe.
    if (liveTimers_ == 0) {
        return;
    }
    const size_t slot = findSlot(key, target, hashOf(key, target));
    if (slots_[slot].timer == kNone) {
        return;
    }
    killTimer(timers_[slots_[slot].timer]);
    sweep();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    const auto head = firstTimerOf_.find(target);
    if (head != firstTimerOf_.end()) {
        uint32_t next = head->second;
        while (next != kNone) {
            Timer& timer = timers_[next];
            // Read before killTimer, which clears the links. The reference and the indices hold
            // through the loop because killTimer does not compact.
            next = timer.nextOfTarget;
            killTimer(timer);
        }
    }
    unscheduleUpdate(target);
    paused_.erase(target);
    sweep();
}

// Empties the lookup tables in one go instead of killing entries one by one. System updaters and
// paused targets are left as they are. Called from a timer or an update, it leaves the dead
// entries for the sweep after that loop.
void Scheduler::unscheduleAll() {
    for (Timer& timer : timers_) {
        timer.dead = true;
        timer.callback = {};
    }
    for (Update& update : updates_) {
        update.dead = true;
        update.callback = {};
    }
    std::fill(slots_.begin(), slots_.end(), Slot());
    liveTimers_ = 0;
    firstTimerOf_.clear();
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
    // Points at the value inside updateIndex_, which a rehash does not move; compact writes the
    // new index through it.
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

size_t Scheduler::hashOf(const std::string& key, const void* target) {
    const size_t h = std::hash<std::string>()(key) ^
                     (reinterpret_cast<uintptr_t>(target) * 0x9e3779b97f4a7c15ull);
    // Multiplying an aligned pointer leaves its low bits zero, and the table is indexed by low
    // bits, so higher bits are folded down into them.
    return h ^ (h >> 29);
}

// Walks from the wanted place to a match or the first empty slot. The table must not be empty or
// full: the loop ends only because a free slot exists.
size_t Scheduler::findSlot(const std::string& key, const void* target, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    const auto low = static_cast<uint32_t>(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.timer == kNone) {
            return at;
        }
        // Comparing the stored hash bits first avoids touching the timer and its key string for
        // most mismatches.
        if (slot.hash == low) {
            const Timer& timer = timers_[slot.timer];
            if (timer.target == target && timer.key == key) {
                return at;
            }
        }
    }
}

// Closes the hole left by a removed entry, since findSlot stops at the first empty slot and would
// miss entries beyond it. With 16 slots and three entries wanting 14, they sit at 14, 15 and 0;
// erasing 14 moves the second to 14 and the third to 15.
void Scheduler::eraseSlot(size_t slot) {
    // Linear probing without tombstones: later entries of the run move back into the gap
    // unless they already sit at or after where they want to be.
    const size_t mask = slots_.size() - 1;
    size_t gap = slot;
    slots_[gap] = Slot();
    for (size_t at = (gap + 1) & mask; slots_[at].timer != kNone; at = (at + 1) & mask) {
        const size_t wanted = slots_[at].hash & mask;
        // The second form handles a run that wraps past the end of the table, where the gap has a
        // higher index than the entry.
        const bool staysPut =
            gap <= at ? (gap < wanted && wanted <= at) : (gap < wanted || wanted <= at);
        if (!staysPut) {
            slots_[gap] = slots_[at];
            slots_[at] = Slot();
            gap = at;
        }
    }
}

void Scheduler::growIndex() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), Slot());
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.timer == kNone) {
            continue;
        }
        // The stored low hash bits are enough to place an entry again, so the timers are not read.
        size_t at = slot.hash & mask;
        while (slots_[at].timer != kNone) {
            at = (at + 1) & mask;
        }
        slots_[at] = slot;
    }
}

const Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    if (liveTimers_ == 0) {
        return nullptr;
    }
    const Slot& slot = slots_[findSlot(key, target, hashOf(key, target))];
    return slot.timer != kNone ? &timers_[slot.timer] : nullptr;
}

// Takes a timer out of the table and its target's list but leaves it in timers_, so indices held
// by a running loop stay valid.
void Scheduler::killTimer(Timer& timer) {
    if (timer.dead) {
        return;
    }
    // Has to come before the timer's state is cleared, while the table still leads to it.
    const size_t slot = findSlot(timer.key, timer.target, timer.hash);
    eraseSlot(slot);
    --liveTimers_;
    if (timer.prevOfTarget != kNone) {
        timers_[timer.prevOfTarget].nextOfTarget = timer.nextOfTarget;
    } else if (timer.nextOfTarget != kNone) {
        // The timer was the head of the list, so the next one takes over; with no next one the
        // target has no timers left and its entry goes.
        firstTimerOf_[timer.target] = timer.nextOfTarget;
    } else {
        firstTimerOf_.erase(timer.target);
    }
    if (timer.nextOfTarget != kNone) {
        timers_[timer.nextOfTarget].prevOfTarget = timer.prevOfTarget;
    }
    timer.prevOfTarget = kNone;
    timer.nextOfTarget = kNone;
    timer.dead = true;
    timer.callback = {};
    ++deadTimers_;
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
    // Updates added by a callback sit past this count and first run next frame.
    const size_t count = updates_.size();
    for (size_t i = 0; i < count; ++i) {
        if (updates_[i].dead || paused_.count(updates_[i].target) != 0) {
            continue;
        }
        // Held aside while it runs: the update may end or replace itself, and the vector grow.
        Callback callback = std::move(updates_[i].callback);
        // A moved-from function has an unspecified state. Setting it to null makes an empty
        // callback mean that it was not replaced during the call.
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
        // The delay applies to the first firing only; a delay of 0 falls back to the interval.
        const double due = (timer.fired == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed + kTolerance < due) {
            continue;
        }
        const float elapsed = static_cast<float>(timer.elapsed);
        // The overshoot is dropped, not carried over: with interval 0.5 and steps of 0.2 the timer
        // fires on the third frame with about 0.6, then starts from 0.
        timer.elapsed = 0;
        ++timer.fired;
        // With repeat 2 the timer fires three times: fired reaches 3, and 3 > 2 makes that call
        // the last. With repeat 0 the first call is the last.
        const bool last = timer.repeat != REPEAT_FOREVER && timer.fired > timer.repeat;
        // Held aside while it runs: the callback may unschedule or reschedule itself, and the
        // vector grow under it.
        Callback callback = std::move(timer.callback);
        timer.callback = nullptr;
        // Killed before the call, so the callback finds its key free and can schedule it again as
        // a new timer.
        if (last) {
            killTimer(timer);
        }
        callback(elapsed);
        // Indexed afresh, since the callback may have grown timers_ and left the earlier reference
        // dangling.
        if (!timers_[i].dead && !timers_[i].callback) {
            timers_[i].callback = std::move(callback);
        }
    }
    inTimers_ = false;
    sweep();
}

void Scheduler::sweep(bool all) {
    // Compacting now would shift the entries under the indices the running loop uses; each loop
    // sweeps when it ends.
    if (inTimers_ || inUpdates_) {
        return;
    }
    compactTimers(all);
    compact(updates_, deadUpdates_, all);
}

void Scheduler::compactTimers(bool all) {
    // At three quarters dead, so that a long run of removals moves each survivor about once.
    if (deadTimers_ == 0 || (!all && deadTimers_ * 4 < timers_.size() * 3)) {
        return;
    }
    // Maps each old place to its new one, with kNone for dead timers. The links, list heads and
    // slots below are all translated through it.
    moved_.assign(timers_.size(), kNone);
    uint32_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].dead) {
            continue;
        }
        moved_[i] = kept;
        if (kept != i) {
            timers_[kept] = std::move(timers_[i]);
        }
        ++kept;
    }
    timers_.resize(kept);
    deadTimers_ = 0;
    for (Timer& timer : timers_) {
        if (timer.prevOfTarget != kNone) {
            timer.prevOfTarget = moved_[timer.prevOfTarget];
        }
        if (timer.nextOfTarget != kNone) {
            timer.nextOfTarget = moved_[timer.nextOfTarget];
        }
    }
    // killTimer moves the head on when it dies, so each head is a live timer with a new place.
    for (auto& head : firstTimerOf_) {
        head.second = moved_[head.second];
    }
    // The table keeps its size after a peak. A sparse one is not walked: each kept timer's slot
    // is found from its hash (in the order of the old places, so that a slot already given its
    // new place is never mistaken for one still holding its old place).
    if (static_cast<size_t>(kept) * 8 < slots_.size()) {
        const size_t mask = slots_.size() - 1;
        for (uint32_t old = 0; old < moved_.size(); ++old) {
            if (moved_[old] == kNone) {
                continue;
            }
            size_t at = timers_[moved_[old]].hash & mask;
            // If old places 3 and 7 become 0 and 1, the slot rewritten for 3 holds 0 when 7 is
            // looked up. A new place is never above its old one, so it cannot match a later
            // search.
            while (slots_[at].timer != old) {
                at = (at + 1) & mask;
            }
            slots_[at].timer = moved_[old];
        }
        return;
    }
    for (Slot& slot : slots_) {
        if (slot.timer != kNone) {
            slot.timer = moved_[slot.timer];
        }
    }
}

}  // namespace engine

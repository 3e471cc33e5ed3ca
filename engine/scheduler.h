#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Fixed places of the engine's own per-frame work, run in this order before any timer.
enum class SystemSlot { Actions = 0, SkeletalClock = 1 };

// Runs the engine's per-frame work: system updaters, per-frame updates, timers (named per
// target, repeating or one-shot), then the work handed over from other threads.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame of everything, in order.
    void update(float dt);

    void setSystemUpdater(SystemSlot slot, Callback callback);
    void removeSystemUpdater(SystemSlot slot);
    bool hasSystemUpdater(SystemSlot slot) const;

    // A timer fires at most once per frame, when at least `interval` has gone by since it last
    // fired (or was made), with the time that has gone by. `repeat` extra firings after the first
    // (REPEAT_FOREVER for no end); the first waits `delay` instead of `interval` when delay > 0.
    // Scheduling a key the target already has updates its callback, interval and repeat.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, const std::string& key);
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Called every frame with the frame's delta, after the system updaters and before the timers.
    void scheduleUpdate(const void* target, Callback callback);
    void unscheduleUpdate(const void* target);

    // A paused target's timers and updates wait (they do not count time) until resumed; timers
    // made for a paused target start paused.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    size_t getTimerCount() const;
    uint64_t getFrameCount() const { return frames_; }

private:
    static constexpr uint32_t kNone = 0xffffffffu;

    struct Timer {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        size_t hash = 0;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = REPEAT_FOREVER;
        unsigned fired = 0;
        // The target's other live timers, in a list through timers_.
        uint32_t prevOfTarget = kNone;
        uint32_t nextOfTarget = kNone;
        bool dead = false;
    };
    // A place of the timer index: low bits of the timer's hash (where it wants to sit) and its
    // place in timers_.
    struct Slot {
        uint32_t hash = 0;
        uint32_t timer = kNone;
    };
    struct Update {
        const void* target = nullptr;
        Callback callback;
        bool dead = false;
        size_t* place = nullptr;
    };

    // Live timers are found by target and key in an open-addressed table of places in timers_,
    // with no allocation per timer and few cache lines touched, so that a call costs the same
    // with many timers as with few. Dead timers leave the table at once and the vector when
    // enough of them have piled up, keeping the creation order.
    static size_t hashOf(const std::string& key, const void* target);
    // The slot holding the live timer, or the empty slot where it would go.
    size_t findSlot(const std::string& key, const void* target, size_t hash) const;
    void eraseSlot(size_t slot);
    void growIndex();
    // Drops dead timers from timers_ once they make up most of it (or always, when `all`).
    void compactTimers(bool all);
    const Timer* findTimer(const std::string& key, const void* target) const;
    void killTimer(Timer& timer);
    void killUpdate(Update& update);
    void runTimers(float dt);
    void runUpdates(float dt);
    // Compacts the lists once enough of each is dead (or always, when `all`).
    void sweep(bool all = false);

    std::array<Callback, 2> system_;
    std::vector<Timer> timers_;
    std::vector<Slot> slots_;  // a power of two long, at most half full
    size_t liveTimers_ = 0;
    std::unordered_map<const void*, uint32_t> firstTimerOf_;  // head of each target's list
    std::vector<uint32_t> moved_;                             // scratch of a compaction
    size_t deadTimers_ = 0;
    std::vector<Update> updates_;
    std::unordered_map<const void*, size_t> updateIndex_;
    size_t deadUpdates_ = 0;
    std::unordered_set<const void*> paused_;
    bool inTimers_ = false;
    bool inUpdates_ = false;
    uint64_t frames_ = 0;
};

}  // namespace engine

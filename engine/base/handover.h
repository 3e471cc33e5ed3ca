#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed from other threads to the engine thread, run first in, first out when the
// scheduler drains it once per frame. Safe to post from any thread.
class HandOverQueue {
public:
    // How long a waiter watches the queue before it sleeps: an answer from a local peer often
    // comes within a few tens of microseconds, sooner than a sleeping thread wakes.
    static constexpr std::chrono::microseconds kSpinBeforeSleep{50};

    static HandOverQueue& instance();

    explicit HandOverQueue(std::chrono::microseconds spinBeforeSleep = kSpinBeforeSleep);
    HandOverQueue(const HandOverQueue&) = delete;
    HandOverQueue& operator=(const HandOverQueue&) = delete;

    void post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits for the next drain.
    // Returns how many items ran.
    size_t drain();
    // Drops queued work without running it (engine shutdown, test reset).
    void clear();
    size_t size() const;
    // Blocks until some work is queued or `seconds` pass; returns whether work is queued. For a
    // loop that has nothing else to do until the next hand-over. Watches the queue for at most
    // the spin time (never past `seconds`) before it sleeps.
    bool waitForWork(double seconds) const;

private:
    using Batch = std::vector<std::function<void()>>;

    const std::chrono::microseconds spinBeforeSleep_;
    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    Batch queue_;
    // The storage of the last batch run, kept so that a steady flow allocates no new one.
    Batch spare_;
    // Whether queue_ holds anything; written under mutex_, read without it by a waiter.
    std::atomic<bool> pending_{false};
};

// Shorthand for HandOverQueue::instance().post(work).
void performInEngineThread(std::function<void()> work);

}  // namespace engine

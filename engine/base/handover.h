#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed from other threads to the engine thread, run first in, first out when the
// scheduler drains it once per frame. Safe to post from any thread.
class HandOverQueue {
public:
    static HandOverQueue& instance();

    void post(std::function<void()> work);
    // Runs what was queued before the call; work posted meanwhile waits for the next drain.
    // Returns how many items ran.
    size_t drain();
    // Blocks until work is queued or the deadline passes; returns whether work is queued. For
    // a loop that has nothing else to do until the next hand-over.
    bool waitForWork(std::chrono::steady_clock::time_point deadline);
    // Drops queued work without running it (engine shutdown, test reset).
    void clear();
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> queue_;
};

// Shorthand for HandOverQueue::instance().post(work).
void performInEngineThread(std::function<void()> work);

}  // namespace engine

#pragma once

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
    // Drops queued work without running it (engine shutdown, test reset).
    void clear();
    size_t size() const;
    // Blocks until some work is queued or `seconds` pass; returns whether work is queued. For a
    // loop that has nothing else to do until the next hand-over.
    bool waitForWork(double seconds) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

// Shorthand for HandOverQueue::instance().post(work).
void performInEngineThread(std::function<void()> work);

}  // namespace engine

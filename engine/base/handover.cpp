/*
 * Passes closures from posting threads to the one that drains. The mutex guards queue_ and spare_,
 * while pending_ mirrors whether the queue holds work so that waitForWork can poll without
 * locking. Closures run and are destroyed outside the lock, so they may post again.
 */
#include "engine/base/handover.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {

HandOverQueue& HandOverQueue::instance() {
    static HandOverQueue queue;
    return queue;
}

HandOverQueue::HandOverQueue(std::chrono::microseconds spinBeforeSleep)
    : spinBeforeSleep_(spinBeforeSleep) {}

void HandOverQueue::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
        pending_.store(true, std::memory_order_release);
    }
    posted_.notify_all();
}

size_t HandOverQueue::drain() {
    Batch batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Most frames have nothing handed over: no batch is made for them.
        if (queue_.empty()) {
            return 0;
        }
        batch.swap(queue_);
        // The queue takes over the emptied storage of an earlier batch, keeping its capacity.
        queue_.swap(spare_);
        pending_.store(false, std::memory_order_relaxed);
    }
    for (auto& work : batch) {
        // Calling an empty std::function would throw.
        if (work) {
            work();
        }
    }
    const size_t ran = batch.size();
    // Destroys the closures before the lock is taken, since their destructors may post; capacity
    // stays.
    batch.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A drain from inside a work item may have left a spare already.
        if (spare_.capacity() < batch.capacity()) {
            spare_.swap(batch);
        }
    }
    return ran;
}

void HandOverQueue::clear() {
    Batch dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The closures die with dropped, after the lock is released.
        dropped.swap(queue_);
        pending_.store(false, std::memory_order_relaxed);
    }
}

size_t HandOverQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

bool HandOverQueue::waitForWork(double seconds) const {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::duration limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // A 20 microsecond limit cuts a 50 microsecond spin to 20.
    const Clock::time_point spinEnd =
        start + std::min(limit, std::chrono::duration_cast<Clock::duration>(spinBeforeSleep_));
    do {
        if (pending_.load(std::memory_order_acquire)) {
            return true;
        }
        // Gives the core to the poster when both share it.
        std::this_thread::yield();
    } while (Clock::now() < spinEnd);
    std::unique_lock<std::mutex> lock(mutex_);
    // The deadline counts from start, so time spent spinning is not added.
    return posted_.wait_until(lock, start + limit, [this] { return !queue_.empty(); });
}

void performInEngineThread(std::function<void()> work) {
    HandOverQueue::instance().post(std::move(work));
}

}  // namespace engine

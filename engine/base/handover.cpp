#include "engine/base/handover.h"

#include <utility>

namespace engine {

HandOverQueue& HandOverQueue::instance() {
    static HandOverQueue queue;
    return queue;
}

void HandOverQueue::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(work));
    }
    queued_.notify_one();
}

size_t HandOverQueue::drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Most frames have nothing handed over: no batch is made for them.
    if (queue_.empty()) {
        return 0;
    }
    std::deque<std::function<void()>> batch;
    batch.swap(queue_);
    lock.unlock();
    for (auto& work : batch) {
        if (work) {
            work();
        }
    }
    return batch.size();
}

bool HandOverQueue::waitForWork(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock<std::mutex> lock(mutex_);
    return queued_.wait_until(lock, deadline, [this] { return !queue_.empty(); });
}

void HandOverQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(queue_);
    }
}

size_t HandOverQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void performInEngineThread(std::function<void()> work) {
    HandOverQueue::instance().post(std::move(work));
}

}  // namespace engine

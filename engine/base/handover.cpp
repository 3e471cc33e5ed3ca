#include "engine/base/handover.h"

#include <chrono>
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
    posted_.notify_all();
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

bool HandOverQueue::waitForWork(double seconds) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return posted_.wait_for(lock, std::chrono::duration<double>(seconds),
                            [this] { return !queue_.empty(); });
}

void performInEngineThread(std::function<void()> work) {
    HandOverQueue::instance().post(std::move(work));
}

}  // namespace engine

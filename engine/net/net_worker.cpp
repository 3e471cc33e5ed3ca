#include "engine/net/net_worker.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/handover.h"
#include "engine/net/web_socket_connection.h"

namespace engine {

NetWorker& NetWorker::instance() {
    // The queue first, so that at exit the worker is joined before the queue goes away.
    HandOverQueue::instance();
    static NetWorker worker;
    return worker;
}

NetWorker::NetWorker() : context_(new boost::asio::io_context(1)) {}

void NetWorker::runLoop(boost::asio::io_context& context) {
    using Clock = std::chrono::steady_clock;
    // Traffic comes in bursts (a send, its answer, the game's reply to it): polling a little
    // while after some work saves the wake-up of a thread asleep in the reactor, on both the
    // engine's hand-over and the socket. Bounded, so an idle worker sleeps.
    while (context.run_one() > 0) {
        Clock::time_point until = Clock::now() + kSpinAfterWork;
        while (!context.stopped()) {
            if (context.poll() > 0) {
                until = Clock::now() + kSpinAfterWork;
            } else if (Clock::now() >= until) {
                break;
            } else {
                // Lets a thread that shares this core (the engine, a server) run meanwhile.
                std::this_thread::yield();
            }
        }
    }
}

NetWorker::~NetWorker() {
    stop();
}

boost::asio::io_context& NetWorker::context() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        context_->restart();
        work_.emplace(context_->get_executor());
        thread_ = std::thread([context = context_] { runLoop(*context); });
    }
    return *context_;
}

void NetWorker::track(const std::shared_ptr<WebSocketConnection>& connection) {
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [](const auto& weak) { return weak.expired(); }),
                       connections_.end());
    connections_.push_back(connection);
}

void NetWorker::stop() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& weak : connections_) {
            if (const auto connection = weak.lock()) {
                connection->abort();
            }
        }
        connections_.clear();
        work_.reset();
        thread.swap(thread_);
    }
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace engine

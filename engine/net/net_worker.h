#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace engine {

class WebSocketConnection;

// The one thread that runs every WebSocket connection, started on first use. A connection that
// ends leaves nothing running behind it.
class NetWorker {
public:
    static NetWorker& instance();

    // Starts the thread when it is not running.
    boost::asio::io_context& context();
    void track(const std::shared_ptr<WebSocketConnection>& connection);
    // Aborts every connection still running and joins the thread.
    void stop();

    ~NetWorker();
    NetWorker(const NetWorker&) = delete;
    NetWorker& operator=(const NetWorker&) = delete;

    // How long the worker keeps polling for more after it ran something, before it sleeps.
    static constexpr std::chrono::microseconds kSpinAfterWork{50};

private:
    NetWorker();
    static void runLoop(boost::asio::io_context& context);

    // Never destroyed: sockets of connections that outlive the worker still refer to it.
    boost::asio::io_context* const context_;
    std::mutex mutex_;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
    std::thread thread_;
    std::vector<std::weak_ptr<WebSocketConnection>> connections_;
};

}  // namespace engine

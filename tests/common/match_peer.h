/*
 * Connects to a local server, performs the WebSocket handshake on the calling thread and then
 * moves all traffic to a private io thread. A self-renewing read collects incoming messages into a
 * list guarded by a mutex, from which the test takes copies. Sending is posted to the io thread
 * and blocks the caller until the write has finished. The destructor closes the socket, which ends
 * the read and lets the thread finish.
 */
#pragma once

// A plain WebSocket client standing in for the other player: the game's own state is one per
// process, so the second member of a table is this. Written on Beast, apart from the game.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace match_test {

class MatchPeer {
public:
    explicit MatchPeer(uint16_t port) : ws_(io_) {
        namespace websocket = boost::beast::websocket;
        auto& lowest = boost::beast::get_lowest_layer(ws_);
        lowest.expires_after(std::chrono::seconds(5));
        lowest.connect(
            boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
        // The decorator must be set before the handshake, because it adds the subprotocol header
        // to the upgrade request.
        ws_.set_option(websocket::stream_base::decorator([](websocket::request_type& req) {
            req.set(boost::beast::http::field::sec_websocket_protocol, "myprotocol_1");
        }));
        ws_.handshake("127.0.0.1:" + std::to_string(port), "/qevsocket");
        // The deadline is lifted because the read below may wait for as long as the test runs.
        lowest.expires_never();
        // Started before the thread so that run() has work and does not return at once.
        read();
        thread_ = std::thread([this] { io_.run(); });
    }

    ~MatchPeer() {
        // Closing on the io thread avoids touching the stream while a handler uses it. The pending
        // read then fails and is not renewed, so run() returns.
        boost::asio::post(io_, [this] {
            boost::beast::error_code ec;
            boost::beast::get_lowest_layer(ws_).socket().close(ec);
        });
        thread_.join();
    }

    MatchPeer(const MatchPeer&) = delete;
    MatchPeer& operator=(const MatchPeer&) = delete;

    // Returns once the frame is written.
    void send(const std::string& text) {
        std::promise<void> written;
        // Capturing the text and the promise by reference works because the caller waits below.
        // That wait also keeps one calling thread to one write at a time, as Beast requires.
        boost::asio::post(io_, [this, &text, &written] {
            ws_.text(true);
            ws_.async_write(
                boost::asio::buffer(text),
                [&written](boost::beast::error_code, std::size_t) { written.set_value(); });
        });
        written.get_future().wait();
    }

    std::vector<std::string> frames() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return frames_;
    }

    // Frames received that contain the text.
    std::vector<std::string> framesWith(const std::string& part) const {
        std::vector<std::string> found;
        // The search runs on a copy, so the io thread is not held up by it.
        for (const std::string& f : frames()) {
            if (f.find(part) != std::string::npos) {
                found.push_back(f);
            }
        }
        return found;
    }

private:
    void read() {
        ws_.async_read(buffer_, [this](boost::beast::error_code ec, std::size_t) {
            if (ec) {
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                frames_.push_back(boost::beast::buffers_to_string(buffer_.data()));
            }
            // Without this the next message would be appended to the bytes of the last one.
            buffer_.consume(buffer_.size());
            read();
        });
    }

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> frames_;
};

}  // namespace match_test

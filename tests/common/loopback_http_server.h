/*
 * Runs an HTTP server on its own thread and answers one request per connection. The accept loop
 * gives each socket a session, the read handler passes that session to route(), and it is then
 * answered at once or parked until a release. Pending handlers keep a session alive through the
 * shared pointer they capture. The reply map and the target list are shared with the test thread
 * under a mutex, while parked sessions are handled on the io thread. A small helper builds PNG
 * headers that can serve as bodies.
 */
#pragma once

// A loopback HTTP server for the client tests: fixed replies by path (the query ignored),
// replies held back until the test lets them go, and every request target kept.

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace loopbacktest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

// A PNG signature and IHDR chunk: enough for the engine to know the picture's size.
inline std::string pngOfSize(unsigned width, unsigned height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Appends the value in big-endian order, as PNG stores integers: 256 becomes the bytes 0, 0,
    // 1, 0.
    const auto put32 = [&png](unsigned v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<char>((v >> shift) & 0xff));
        }
    };
    // The chunk length counts the data alone: 4 bytes of width, 4 of height and the 5 fixed ones
    // make 13.
    put32(13);
    png += "IHDR";
    put32(width);
    put32(height);
    // The length is explicit because the literal holds zero bytes, where a plain C string would
    // end.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    put32(0);  // CRC, not checked by the engine
    return png;
}

class LoopbackHttpServer {
public:
    struct Reply {
        unsigned status = 200;
        std::string body;
        bool held = false;  // sent only after releaseHeld()
    };

    // Port 0 lets the system pick a free port, so servers in parallel test runs do not collide.
    LoopbackHttpServer() : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        port_ = acceptor_.local_endpoint().port();
        // An accept must be pending before run() starts, since run() returns as soon as it has no
        // work.
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~LoopbackHttpServer() {
        // The accept is always re-armed, so run() would not end by itself and join() would block
        // without this stop.
        io_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void setReply(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void releaseHeld() {
        // Posting to the io thread spares held_ a lock. The call returns before the replies go
        // out, and a request held later needs another release.
        asio::post(io_, [this] {
            for (const auto& session : held_) {
                respond(session);
            }
            held_.clear();
        });
    }
    int requestCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<int>(targets_.size());
    }
    std::vector<std::string> targets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return targets_;
    }

private:
    struct Session {
        explicit Session(tcp::socket s) : socket(std::move(s)) {}
        tcp::socket socket;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;
        Reply reply;
    };

    void accept() {
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                return;
            }
            auto session = std::make_shared<Session>(std::move(socket));
            http::async_read(session->socket, session->buffer, session->request,
                             [this, session](beast::error_code readError, size_t) {
                                 if (!readError) {
                                     route(session);
                                 }
                             });
            accept();
        });
    }

    void route(const std::shared_ptr<Session>& session) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            const std::string target(session->request.target());
            targets_.push_back(target);
            // The query is cut off for the lookup: "/a?b=1" finds the reply for "/a". Without a
            // '?' the whole target is used.
            const auto found = replies_.find(target.substr(0, target.find('?')));
            // The reply is copied here, so a later setReply() does not alter a request already
            // held.
            session->reply = found != replies_.end() ? found->second : Reply{404, "not here"};
        }
        if (session->reply.held) {
            held_.push_back(session);
        } else {
            respond(session);
        }
    }

    static void respond(const std::shared_ptr<Session>& session) {
        auto& response = session->response;
        response.version(11);
        response.keep_alive(false);
        response.result(static_cast<http::status>(session->reply.status));
        response.body() = session->reply.body;
        response.prepare_payload();
        // The handler holds the session because the write reads from its response until it
        // completes.
        http::async_write(session->socket, response, [session](beast::error_code, size_t) {
            beast::error_code ignored;
            session->socket.shutdown(tcp::socket::shutdown_both, ignored);
        });
    }

    // Declared first so that it is destroyed last, after the acceptor and the parked sockets that
    // use it.
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> targets_;
    std::vector<std::shared_ptr<Session>> held_;  // io thread only
};

}  // namespace loopbacktest

#include "devserver/server.h"

#include "devserver/game_api.h"
#include "devserver/json_writer.h"
#include "devserver/match_server.h"
#include "devserver/query.h"
#include "devserver/user_store.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

namespace devserver {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

// One open match-server connection, as the transport sees it.
class WsLink {
public:
    virtual ~WsLink() = default;
    virtual void push(std::string text, int delayMs) = 0;
    virtual void drop() = 0;
    // Drops the connection once the frames queued to it have been written.
    virtual void dropWhenSent() = 0;
};

// The sub-protocol answered: the client's own if it offers it, else the first one offered.
std::string pickProtocol(const std::string& offered) {
    std::string first;
    size_t start = 0;
    while (start < offered.size()) {
        size_t end = offered.find(',', start);
        if (end == std::string::npos)
            end = offered.size();
        std::string item = offered.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        if (item == "myprotocol_1")
            return item;
        if (first.empty())
            first = item;
        start = end + 1;
    }
    return first;
}

bool plainHost(const std::string& host) {
    if (host.empty() || host.size() > 100)
        return false;
    for (const char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == ':' || c == '-' || c == '[' ||
                        c == ']';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

struct Server::Impl : MatchTransport {
    explicit Impl(const Options& o)
        : options(o),
          log(o.log),
          store(o.stateFile),
          api(store, faults, log, o.ladderPlayers),
          match(*this, faults, &store, log, {}, matchSettings(o)) {}

    static MatchSettings matchSettings(const Options& o) {
        MatchSettings m;
        m.waitWindowMs = o.matchWaitMs;
        m.tableIdleMs = o.tableIdleMs;
        m.logFrames = o.logFrames;
        return m;
    }

    void send(ConnId conn, const std::string& text) override {
        const auto it = links.find(conn);
        if (it == links.end())
            return;
        if (const auto link = it->second.lock())
            link->push(text, faults.replyDelayMs.load());
    }

    void close(ConnId conn) override {
        const auto it = links.find(conn);
        if (it == links.end())
            return;
        if (const auto link = it->second.lock())
            link->drop();
    }

    void closeAfterSent(ConnId conn) override {
        const auto it = links.find(conn);
        if (it == links.end())
            return;
        if (const auto link = it->second.lock())
            link->dropWhenSent();
    }

    ApiReply control(const Query& q);
    void accept();
    void pauseAccepting(int error);
    void sweepSoon();

    Options options;
    Log log;
    Faults faults;
    UserStore store;
    GameApi api;
    MatchServer match;
    std::map<ConnId, std::weak_ptr<WsLink>> links;
    ConnId nextConn = 1;
    uint16_t port = 0;
    std::unique_ptr<ssl::context> tls;
    std::unique_ptr<net::io_context> io;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<net::steady_timer> acceptPause;
    std::unique_ptr<net::steady_timer> sweeper;
    std::thread thread;
};

namespace {

template <class Stream>
class WsSession : public WsLink, public std::enable_shared_from_this<WsSession<Stream>> {
public:
    WsSession(Stream&& stream, Server::Impl& server)
        : ws_(std::move(stream)), server_(server), timer_(ws_.get_executor()) {}

    void start(http::request<http::string_body> req) {
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        const std::string proto =
            pickProtocol(std::string(req[http::field::sec_websocket_protocol]));
        ws_.set_option(websocket::stream_base::decorator([proto](websocket::response_type& res) {
            res.set(http::field::server, "skyrove-devserver");
            if (!proto.empty())
                res.set(http::field::sec_websocket_protocol, proto);
        }));
        ws_.read_message_max(64 * 1024);
        ws_.async_accept(req,
                         beast::bind_front_handler(&WsSession::onAccept, this->shared_from_this()));
    }

    void push(std::string text, int delayMs) override {
        if (closed_)
            return;
        queued_ += text.size();
        if (queued_ > server_.options.maxQueuedBytes) {
            overflow();
            return;
        }
        out_.push_back({std::move(text), SteadyClock::now() + std::chrono::milliseconds(delayMs)});
        if (!writing_)
            writeNext();
    }

    void drop() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
        finish();
    }

    void dropWhenSent() override {
        dropWhenSent_ = true;
        if (!writing_)
            drop();
    }

private:
    // A peer that does not read while the other keeps sending: closed before it eats memory.
    void overflow() {
        server_.log(
            "ws %llu: over %zu bytes waiting to go out to a peer that does not read; "
            "closed (1008)",
            (unsigned long long)id_, server_.options.maxQueuedBytes);
        // The frame being written stays until its write ends; the rest go.
        if (writing_ && !out_.empty())
            out_.erase(out_.begin() + 1, out_.end());
        else
            out_.clear();
        finish();
        // The close frame waits behind the write under way, which may never end: the socket
        // goes after a short grace either way.
        ws_.async_close(websocket::close_code::policy_error,
                        [self = this->shared_from_this()](beast::error_code) { self->drop(); });
        timer_.expires_after(std::chrono::seconds(2));
        timer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            if (!ec)
                self->drop();
        });
    }

    void onAccept(beast::error_code ec) {
        if (ec) {
            server_.log("ws handshake failed: %s", ec.message().c_str());
            return;
        }
        id_ = server_.nextConn++;
        server_.links[id_] = this->weak_from_this();
        server_.match.onOpen(id_);
        doRead();
    }

    void doRead() {
        ws_.async_read(buffer_,
                       beast::bind_front_handler(&WsSession::onRead, this->shared_from_this()));
    }

    void onRead(beast::error_code ec, std::size_t) {
        if (ec) {
            finish();
            return;
        }
        if (closed_)
            return;
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        if (ws_.got_text()) {
            server_.match.onFrame(id_, text);
        } else {
            server_.log("ws %llu < binary frame of %zu bytes; ignored", (unsigned long long)id_,
                        text.size());
        }
        if (!closed_)
            doRead();
    }

    void writeNext() {
        if (out_.empty() || closed_) {
            writing_ = false;
            if (dropWhenSent_ && !closed_)
                drop();
            return;
        }
        writing_ = true;
        if (out_.front().due > SteadyClock::now()) {
            timer_.expires_at(out_.front().due);
            timer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
                if (ec || self->closed_)
                    return;
                self->doWrite();
            });
            return;
        }
        doWrite();
    }

    void doWrite() {
        ws_.text(true);
        ws_.async_write(net::buffer(out_.front().text),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) {
                                self->finish();
                                return;
                            }
                            self->queued_ -= self->out_.front().text.size();
                            self->out_.pop_front();
                            self->writeNext();
                        });
    }

    void finish() {
        if (closed_)
            return;
        closed_ = true;
        timer_.cancel();
        if (id_ != 0) {
            server_.links.erase(id_);
            server_.match.onClose(id_);
        }
    }

    struct Out {
        std::string text;
        SteadyClock::time_point due;
    };

    websocket::stream<Stream> ws_;
    Server::Impl& server_;
    net::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::deque<Out> out_;
    size_t queued_ = 0;  // bytes in out_
    ConnId id_ = 0;
    bool writing_ = false;
    bool closed_ = false;
    bool dropWhenSent_ = false;
};

template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

public:
    template <class... Args>
    HttpSession(beast::flat_buffer&& buffer, Server::Impl& server, Args&&... args)
        : stream_(std::forward<Args>(args)...),
          buffer_(std::move(buffer)),
          server_(server),
          delay_(stream_.get_executor()) {}

    void run() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(30));
            stream_.async_handshake(
                ssl::stream_base::server, buffer_.data(),
                [self = this->shared_from_this()](beast::error_code ec, std::size_t used) {
                    if (ec) {
                        self->server_.log("tls handshake failed: %s", ec.message().c_str());
                        return;
                    }
                    self->buffer_.consume(used);
                    self->doRead();
                });
        } else {
            doRead();
        }
    }

private:
    void doRead() {
        parser_.emplace();
        parser_->body_limit(16 * 1024);
        beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(60));
        http::async_read(stream_, buffer_, *parser_,
                         beast::bind_front_handler(&HttpSession::onRead, this->shared_from_this()));
    }

    void onRead(beast::error_code ec, std::size_t) {
        if (ec == http::error::end_of_stream) {
            doClose();
            return;
        }
        if (ec) {
            if (ec != beast::error::timeout && ec != net::error::operation_aborted) {
                server_.log("http read failed: %s", ec.message().c_str());
            }
            return;
        }
        http::request<http::string_body> req = parser_->release();
        const std::string target(req.target());
        const std::string path = target.substr(0, target.find('?'));

        if (websocket::is_upgrade(req)) {
            if (path != "/qevsocket") {
                respond(req, ApiReply{404, "text/plain", "no WebSocket here\n", 0}, "upgrade");
                return;
            }
            if (server_.faults.refuseConnections.load() != 0) {
                server_.log("ws upgrade refused by refuse_connections");
                respond(req, ApiReply{503, "text/plain", "refused\n", 0}, "upgrade", true);
                return;
            }
            server_.log("http upgrade %s", path.c_str());
            beast::get_lowest_layer(stream_).expires_never();
            std::make_shared<WsSession<Stream>>(std::move(stream_), server_)->start(std::move(req));
            return;
        }
        if (req.method() != http::verb::get && req.method() != http::verb::head) {
            respond(req, ApiReply{405, "text/plain", "GET only\n", 0}, "method");
            return;
        }
        if (path == "/control") {
            respond(req, server_.control(parseTarget(target)), "control");
            return;
        }
        const std::string host(req[http::field::host]);
        const std::string base =
            std::string(kTls ? "https://" : "http://") +
            (plainHost(host) ? host : "127.0.0.1:" + std::to_string(server_.port));
        ApiReply reply = server_.api.handle(target, base);
        const int delay = server_.faults.apiDelayMs.load();
        if (delay > 0 && path.rfind("/wapi/", 0) == 0) {
            delay_.expires_after(std::chrono::milliseconds(delay));
            delay_.async_wait([self = this->shared_from_this(), req = std::move(req),
                               reply = std::move(reply)](beast::error_code ec) {
                if (!ec)
                    self->respond(req, reply, "api (slow)");
            });
            return;
        }
        respond(req, reply, "api");
    }

    void respond(const http::request<http::string_body>& req, const ApiReply& reply,
                 const char* kind, bool close = false) {
        server_.log("http %s %s -> %u code %d (%s)", std::string(req.method_string()).c_str(),
                    clip(std::string(req.target())).c_str(), reply.status, reply.code, kind);
        auto res = std::make_shared<http::response<http::string_body>>(
            static_cast<http::status>(reply.status), req.version());
        res->set(http::field::server, "skyrove-devserver");
        res->set(http::field::content_type, reply.contentType);
        res->keep_alive(req.keep_alive() && !close);
        if (req.method() != http::verb::head)
            res->body() = reply.body;
        res->prepare_payload();
        http::async_write(
            stream_, *res,
            [self = this->shared_from_this(), res](beast::error_code ec, std::size_t) {
                if (ec)
                    return;
                if (!res->keep_alive()) {
                    self->doClose();
                    return;
                }
                self->doRead();
            });
    }

    void doClose() {
        if constexpr (kTls) {
            beast::get_lowest_layer(stream_).expires_after(std::chrono::seconds(5));
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
        } else {
            beast::error_code ec;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        }
    }

    Stream stream_;
    beast::flat_buffer buffer_;
    Server::Impl& server_;
    net::steady_timer delay_;
    std::optional<http::request_parser<http::string_body>> parser_;
};

using PlainSession = HttpSession<beast::tcp_stream>;
using TlsSession = HttpSession<beast::ssl_stream<beast::tcp_stream>>;

// With TLS on, each connection says by its first bytes whether it speaks TLS or plain HTTP,
// so "ws://" and "https://" can share the port.
class DetectSession : public std::enable_shared_from_this<DetectSession> {
public:
    DetectSession(tcp::socket&& socket, Server::Impl& server)
        : stream_(std::move(socket)), server_(server) {}

    void run() {
        if (!server_.tls) {
            std::make_shared<PlainSession>(std::move(buffer_), server_, std::move(stream_))->run();
            return;
        }
        stream_.expires_after(std::chrono::seconds(30));
        beast::async_detect_ssl(
            stream_, buffer_, [self = shared_from_this()](beast::error_code ec, bool isTls) {
                if (ec)
                    return;
                self->stream_.expires_never();
                if (isTls) {
                    std::make_shared<TlsSession>(std::move(self->buffer_), self->server_,
                                                 std::move(self->stream_), *self->server_.tls)
                        ->run();
                } else {
                    std::make_shared<PlainSession>(std::move(self->buffer_), self->server_,
                                                   std::move(self->stream_))
                        ->run();
                }
            });
    }

private:
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    Server::Impl& server_;
};

}  // namespace

ApiReply Server::Impl::control(const Query& q) {
    // Actions first checked with the switches, so a bad pair changes nothing.
    for (const auto& [name, value] : q.params) {
        const bool action = name == "reset" || name == "drop" || name == "warn";
        if (action ? !parseInteger(value) : !faults.accepts(name, value)) {
            log("control: %s=%s not understood", clip(name, 40).c_str(), clip(value, 40).c_str());
            return ApiReply{400, "application/json", codeOnly(3), 3};
        }
    }
    if (q.has("reset") && *q.getInt("reset") != 0)
        faults.reset();
    for (const auto& [name, value] : q.params) {
        if (name != "reset" && name != "drop" && name != "warn")
            faults.set(name, value);
    }
    if (q.has("drop") && *q.getInt("drop") != 0)
        match.dropAll();
    if (q.has("warn"))
        match.warnAll(int(*q.getInt("warn")));
    JsonWriter w;
    w.object().field("code", 1).object("faults");
    faults.write(w);
    w.endObject()
        .field("waiting", (long long)match.waiting())
        .field("tables", (long long)match.tableCount())
        .field("connections", (long long)match.connectionCount())
        .endObject();
    const std::string body = w.text();
    return ApiReply{200, "application/json", body, 1};
}

void Server::Impl::accept() {
    acceptor->async_accept(*io, [this](beast::error_code ec, tcp::socket socket) {
        if (!acceptor->is_open())
            return;
        // Error values only, no calls on their categories: out of descriptors even the
        // sanitizers' checks of such calls fail.
        const int error = ec.value();
        if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
            pauseAccepting(error);
            return;
        }
        if (ec) {
            if (ec != net::error::operation_aborted)
                log("accept failed: %s", ec.message().c_str());
        } else {
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            std::make_shared<DetectSession>(std::move(socket), *this)->run();
        }
        accept();
    });
}

void Server::Impl::pauseAccepting(int error) {
    // Out of descriptors the waiting connection stays queued: accepting again at once would
    // fail again at once, so wait a little for connections to close.
    constexpr auto kPause = std::chrono::milliseconds(250);
    log("accept failed: %s; accepting again in %lld ms", std::strerror(error),
        (long long)kPause.count());
    acceptPause->expires_after(kPause);
    acceptPause->async_wait([this](beast::error_code waited) {
        if (waited.value() == 0 && acceptor->is_open())
            accept();
    });
}

void Server::Impl::sweepSoon() {
    sweeper->expires_after(std::chrono::seconds(1));
    sweeper->async_wait([this](beast::error_code ec) {
        if (ec || !acceptor->is_open())
            return;
        match.sweep();
        sweepSoon();
    });
}

Server::Server() = default;

Server::~Server() {
    stop();
}

uint16_t Server::start(const Options& options) {
    if (impl_)
        throw std::runtime_error("server already started");
    auto impl = std::make_unique<Impl>(options);
    std::string error;
    if (!impl->store.load(error))
        throw std::runtime_error(error);
    std::string bad;
    if (!impl->faults.apply(options.faults, bad)) {
        throw std::runtime_error("fault switch not understood: " + bad);
    }
    if (options.tlsCert.empty() != options.tlsKey.empty()) {
        throw std::runtime_error("--tls needs both a certificate and a key");
    }
    try {
        if (!options.tlsCert.empty()) {
            impl->tls = std::make_unique<ssl::context>(ssl::context::tls_server);
            impl->tls->use_certificate_chain_file(options.tlsCert);
            impl->tls->use_private_key_file(options.tlsKey, ssl::context::pem);
        }
        impl->io = std::make_unique<net::io_context>(1);
        impl->acceptor = std::make_unique<tcp::acceptor>(*impl->io);
        const tcp::endpoint endpoint(net::ip::make_address("127.0.0.1"), options.port);
        impl->acceptor->open(endpoint.protocol());
        impl->acceptor->set_option(net::socket_base::reuse_address(true));
        impl->acceptor->bind(endpoint);
        impl->acceptor->listen(net::socket_base::max_listen_connections);
        impl->port = impl->acceptor->local_endpoint().port();
        impl->acceptPause = std::make_unique<net::steady_timer>(*impl->io);
        impl->sweeper = std::make_unique<net::steady_timer>(*impl->io);
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error(std::string("cannot serve: ") + e.what());
    }
    impl->accept();
    impl->sweepSoon();
    Impl* raw = impl.get();
    impl->thread = std::thread([raw] {
        for (;;) {
            try {
                raw->io->run();
                return;
            } catch (const std::exception& e) {
                raw->log("network thread: %s", e.what());
            }
        }
    });
    impl_ = std::move(impl);
    if (impl_->store.imported() >= 0) {
        impl_->log(
            "state: %lld users imported from the JSON state file %s (kept as %s.imported.json)",
            impl_->store.imported(), clip(options.stateFile).c_str(),
            clip(options.stateFile).c_str());
    }
    impl_->log("serving on 127.0.0.1:%u%s", unsigned(impl_->port), impl_->tls ? " (tls too)" : "");
    return impl_->port;
}

void Server::stop() {
    if (!impl_)
        return;
    Impl* raw = impl_.get();
    net::post(*raw->io, [raw] {
        beast::error_code ec;
        raw->acceptor->close(ec);
        raw->acceptPause->cancel();
        raw->sweeper->cancel();
        raw->match.dropAll();
        raw->io->stop();
    });
    raw->thread.join();
    // Sessions still parked in the io_context go with it, before the acceptor's owner.
    raw->acceptPause.reset();
    raw->sweeper.reset();
    raw->acceptor.reset();
    raw->io.reset();
    raw->log("stopped");
    impl_.reset();
}

uint16_t Server::port() const {
    return impl_ ? impl_->port : 0;
}

Faults& Server::faults() {
    if (!impl_)
        throw std::logic_error("server not started");
    return impl_->faults;
}

}  // namespace devserver

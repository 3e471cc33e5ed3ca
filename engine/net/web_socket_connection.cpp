/*
 * Runs one WebSocket connection on the worker thread as a chain of asynchronous steps: resolve,
 * connect, TLS handshake for wss, WebSocket handshake, then a read loop with writes beside it. The
 * public methods only post to the io_context, whose one thread runs the handlers, so the flags and
 * the write queue need no lock. Pending handlers hold a shared_ptr to the connection, which keeps
 * it alive until the chain ends. Both ways out, failConnect before opening and end after it, set
 * ended_ and post a single Close event as the last one.
 */
#include "engine/net/web_socket_connection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>
#include <deque>
#include <type_traits>
#include <utility>

#include "engine/base/handover.h"
#include "engine/base/log.h"
#include "engine/net/net_worker.h"

namespace engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

using PlainStream = websocket::stream<beast::tcp_stream>;
using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

std::unique_ptr<asio::ssl::context> makeTlsContext(const std::string& caFile) {
    auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    // The handshake fails unless the server's certificate chains to a CA loaded below.
    context->set_verify_mode(asio::ssl::verify_peer);
    beast::error_code ec;
    if (!caFile.empty()) {
        context->load_verify_file(caFile, ec);
        if (!ec) {
            return context;
        }
        log("WebSocket: can not read CA file %s, using the system CA store", caFile.c_str());
    }
    context->set_default_verify_paths(ec);
    return context;
}

template <class Stream>
class Connection final : public WebSocketConnection,
                         public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    // Must not start work itself: shared_from_this works only once make_shared has finished, hence
    // the separate start. The TLS context reads options_.caFile because the options parameter has
    // been moved from by then.
    Connection(asio::io_context& io, Options options, std::shared_ptr<WebSocketLink> link)
        : io_(io),
          options_(std::move(options)),
          link_(std::move(link)),
          tls_(kTls ? makeTlsContext(options_.caFile) : nullptr),
          resolver_(io),
          ws_(makeStream(io, tls_.get())),
          deadline_(io) {}

    void start() override {
        asio::post(io_, [self = this->shared_from_this()] { self->resolve(); });
    }
    void send(std::string text) override {
        asio::post(io_, [self = this->shared_from_this(), text = std::move(text)]() mutable {
            self->queueWrite(std::move(text));
        });
    }
    void close() override {
        asio::post(io_, [self = this->shared_from_this()] { self->closeNow(); });
    }
    void abort() override {
        // Setting closeRequested_ first makes failConnect report only Close, without an Error. On
        // an open connection the dropped socket makes the pending read fail, and end posts the
        // Close.
        asio::post(io_, [self = this->shared_from_this()] {
            self->closeRequested_ = true;
            self->dropSocket();
        });
    }

private:
    static Stream makeStream(asio::io_context& io, asio::ssl::context* tls) {
        // The two stream types take different constructor arguments, so the branch that does not
        // fit has to be discarded at compile time.
        if constexpr (kTls) {
            return Stream(io, *tls);
        } else {
            (void)tls;
            return Stream(io);
        }
    }

    void post(WebSocketEvent event) {
        // The task owns the event and a reference to the link, so it stays valid even if this
        // connection is gone when it runs.
        performInEngineThread(
            [link = link_, event = std::move(event)]() mutable { link->deliver(event); });
    }

    void resolve() {
        if (ended_) {
            return;
        }
        // Fractions of a second survive the cast: 0.5 becomes 500 ms. This one deadline spans all
        // steps up to the opened connection and is not restarted between them.
        const auto timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options_.handshakeTimeout));
        deadline_.expires_after(timeout);
        deadline_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
            // A cancelled timer arrives with ec set. An expiry that was already queued can not be
            // cancelled any more, so the flags are tested too.
            if (!ec && !self->opened_ && !self->ended_) {
                self->timedOut_ = true;
                self->dropSocket();
            }
        });
        resolver_.async_resolve(
            options_.url.host, options_.url.port,
            [self = this->shared_from_this()](beast::error_code ec,
                                              tcp::resolver::results_type results) {
                // The flags matter even when ec is clear: a lookup that had succeeded just before
                // the cancel still arrives here as a success. The later steps repeat this test for
                // the same reason.
                if (ec || self->closeRequested_ || self->timedOut_) {
                    self->failConnect(ec);
                    return;
                }
                // Tries the resolved endpoints in turn until one accepts.
                beast::get_lowest_layer(self->ws_).async_connect(
                    results,
                    [self](beast::error_code ec2, const tcp::endpoint&) { self->onConnect(ec2); });
            });
    }

    void onConnect(beast::error_code ec) {
        if (ec || closeRequested_ || timedOut_) {
            failConnect(ec);
            return;
        }
        beast::error_code ignored;
        // Sends small frames at once instead of letting TCP collect them. The connection works
        // without it, so a failure is ignored.
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) {
            auto& tls = ws_.next_layer();
            const std::string& host = options_.url.host;
            beast::error_code notAddress;
            asio::ip::make_address(host, notAddress);
            // notAddress is set when the host does not parse as an IP address. Only then is it
            // sent as the TLS server name, which may not be a literal address.
            if (notAddress) {
                SSL_set_tlsext_host_name(tls.native_handle(), host.c_str());
            }
            // verify_peer checks the certificate chain; this also requires the certificate to be
            // issued for the host.
            tls.set_verify_callback(asio::ssl::host_name_verification(host));
            tls.async_handshake(asio::ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code ec2) {
                                    if (ec2 || self->closeRequested_ || self->timedOut_) {
                                        self->failConnect(ec2);
                                        return;
                                    }
                                    self->handshake();
                                });
        } else {
            handshake();
        }
    }

    void handshake() {
        std::string offered;
        for (const std::string& protocol : options_.protocols) {
            // Protocols "chat" and "v2" give "chat, v2"; with none, the header is left out.
            offered += offered.empty() ? protocol : ", " + protocol;
        }
        ws_.set_option(
            websocket::stream_base::decorator([offered](websocket::request_type& request) {
                request.set(http::field::user_agent, "skyrove");
                if (!offered.empty()) {
                    request.set(http::field::sec_websocket_protocol, offered);
                }
            }));
        ws_.async_handshake(
            response_, options_.url.hostHeader(), options_.url.target,
            [self = this->shared_from_this()](beast::error_code ec) { self->onHandshake(ec); });
    }

    void onHandshake(beast::error_code ec) {
        if (ec || closeRequested_ || timedOut_) {
            failConnect(ec);
            return;
        }
        // From here failures go through end, not failConnect, and a late deadline expiry is
        // ignored.
        opened_ = true;
        deadline_.cancel();
        // From here on beast watches the closing handshake; an idle connection stays open.
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(options_.handshakeTimeout));
        timeout.idle_timeout = websocket::stream_base::none();
        timeout.keep_alive_pings = false;
        ws_.set_option(timeout);
        beast::get_lowest_layer(ws_).expires_never();

        WebSocketEvent event;
        event.kind = WebSocketEvent::Kind::Open;
        // Empty when the server's reply has no such header.
        event.protocol = std::string(response_[http::field::sec_websocket_protocol]);
        // Posted before the first read starts, so Open goes out ahead of any Message.
        post(std::move(event));
        read();
        if (closeRequested_) {
            closeNow();
        } else if (!writes_.empty()) {
            write();
        }
    }

    void read() {
        ws_.async_read(buffer_, [self = this->shared_from_this()](beast::error_code ec, size_t) {
            // Covers the server's close as well as a broken connection: after opening, both are
            // reported as Close without an Error.
            if (ec) {
                self->end();
                return;
            }
            WebSocketEvent event;
            event.kind = WebSocketEvent::Kind::Message;
            event.bytes = beast::buffers_to_string(self->buffer_.data());
            event.isBinary = self->ws_.got_binary();
            // The buffer must be empty before the next read, or the next message would be appended
            // to this one.
            self->buffer_.consume(self->buffer_.size());
            self->post(std::move(event));
            self->read();
        });
    }

    void queueWrite(std::string text) {
        if (ended_ || closing_) {
            return;
        }
        writes_.push_back(std::move(text));
        // The front text stays in the queue while it is being written, so size 1 means no write is
        // running. With A in progress, adding B makes the size 2 and starts nothing; A's
        // completion pops it and writes B. Beast allows only one write at a time.
        if (opened_ && writes_.size() == 1) {
            write();
        }
    }

    void write() {
        ws_.text(true);
        ws_.async_write(asio::buffer(writes_.front()),
                        [self = this->shared_from_this()](beast::error_code ec, size_t) {
                            if (ec) {
                                // The read side reports the end of the connection.
                                self->writes_.clear();
                                return;
                            }
                            self->writes_.pop_front();
                            if (!self->writes_.empty()) {
                                self->write();
                            } else if (self->closing_) {
                                self->sendClose();
                            }
                        });
    }

    void closeNow() {
        closeRequested_ = true;
        if (ended_ || closing_) {
            return;
        }
        if (!opened_) {
            dropSocket();
            return;
        }
        // Stops queueWrite from taking more. If a write is still running, its completion handler
        // sends the close once the queue is empty.
        closing_ = true;
        // Frames already queued go out before the close frame.
        if (writes_.empty()) {
            sendClose();
        }
    }

    void sendClose() {
        // Nothing to do on success: the pending read then ends with an error and reports the
        // Close.
        ws_.async_close(websocket::close_code::normal,
                        [self = this->shared_from_this()](beast::error_code ec) {
                            if (ec) {
                                self->dropSocket();
                            }
                        });
    }

    void dropSocket() {
        deadline_.cancel();
        resolver_.cancel();
        beast::error_code ignored;
        // Closing the socket completes the pending operations with an error, and their handlers
        // report the end; no event is posted here. Errors are ignored, so a second call does no
        // harm.
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    void failConnect(beast::error_code ec) {
        if (ended_) {
            return;
        }
        ended_ = true;
        deadline_.cancel();
        dropSocket();
        // A connect given up by the caller ends with Close alone; a timeout is reported even if a
        // close was requested as well.
        if (!closeRequested_ || timedOut_) {
            WebSocketEvent error;
            error.kind = WebSocketEvent::Kind::Error;
            error.error = timedOut_ || ec == beast::error::timeout
                              ? WebSocket::ErrorCode::TimeOut
                              : WebSocket::ErrorCode::ConnectionFailure;
            log("WebSocket: can not connect to %s:%s%s: %s", options_.url.host.c_str(),
                options_.url.port.c_str(), options_.url.target.c_str(),
                timedOut_ ? "handshake timed out" : ec.message().c_str());
            post(std::move(error));
        }
        WebSocketEvent close;
        close.kind = WebSocketEvent::Kind::Close;
        post(std::move(close));
    }

    void end() {
        if (ended_) {
            return;
        }
        ended_ = true;
        dropSocket();
        WebSocketEvent close;
        close.kind = WebSocketEvent::Kind::Close;
        post(std::move(close));
    }

    // The order of these members matters: tls_ is built from options_, and ws_ refers to the
    // context in tls_, so it must be created after it and destroyed before it.
    asio::io_context& io_;
    const Options options_;
    const std::shared_ptr<WebSocketLink> link_;
    const std::unique_ptr<asio::ssl::context> tls_;
    tcp::resolver resolver_;
    Stream ws_;
    asio::steady_timer deadline_;
    // Pending operations refer to buffer_, response_ and the front of writes_, so these are
    // members rather than locals.
    beast::flat_buffer buffer_;
    websocket::response_type response_;
    std::deque<std::string> writes_;
    bool opened_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;
    bool timedOut_ = false;
    bool ended_ = false;
};

}  // namespace

std::shared_ptr<WebSocketConnection> WebSocketConnection::create(
    Options options, std::shared_ptr<WebSocketLink> link) {
    NetWorker& worker = NetWorker::instance();
    // Starts the worker thread if it is not running.
    asio::io_context& io = worker.context();
    std::shared_ptr<WebSocketConnection> connection;
    if (options.url.secure) {
        connection =
            std::make_shared<Connection<TlsStream>>(io, std::move(options), std::move(link));
    } else {
        connection =
            std::make_shared<Connection<PlainStream>>(io, std::move(options), std::move(link));
    }
    // Tracked so that NetWorker::stop can abort it. The worker keeps only a weak reference, which
    // does not prolong its life.
    worker.track(connection);
    return connection;
}

}  // namespace engine

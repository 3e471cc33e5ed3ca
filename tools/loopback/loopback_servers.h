/*
 * Gives network client tests real local peers: an HTTP server and a WebSocket echo server, both
 * built on a base that owns the listening socket, the io_context and one thread that runs it. A
 * temporary certificate can supply the TLS context passed to either server's constructor; with a
 * null context the server speaks plain text. The base accepts a socket and hands it to onAccept,
 * where the derived server wraps it in a Session that its pending async handlers keep alive
 * through a shared_ptr. Session handlers run on that one thread, so only the WebSocket records
 * read by other threads need a mutex.
 */
#pragma once

// Loopback peers and a self-signed certificate for the network client tests and benchmarks.

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace nettest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// A port on 127.0.0.1 where nothing listens.
inline unsigned short closedPort() {
    // Port 0 lets the system pick a free port. The acceptor is destroyed on return, which releases
    // the port, so the number returned has no listener behind it.
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    return acceptor.local_endpoint().port();
}

// A self-signed certificate for 127.0.0.1 made with the openssl command, removed afterwards.
class TestCertificate {
public:
    TestCertificate() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/skyrove-cert-XXXXXX";
        dir_ = mkdtemp(pattern);
        certFile_ = dir_ + "/cert.pem";
        keyFile_ = dir_ + "/key.pem";
        // The key is written without a passphrase, so serverContext() can load it with no password
        // callback. The address also goes into subjectAltName as an IP entry, because that is
        // where clients look when they verify a host given as an address.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
            " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
            keyFile_ + " -out " + certFile_ + " >/dev/null 2>&1";
        ok_ = std::system(command.c_str()) == 0;
    }
    ~TestCertificate() {
        // The files go first because rmdir only removes an empty directory.
        std::remove(certFile_.c_str());
        std::remove(keyFile_.c_str());
        rmdir(dir_.c_str());
    }
    // True only if the openssl command exited with status 0. Check it before serverContext(),
    // whose load calls throw when the files can't be read.
    bool ok() const { return ok_; }
    const std::string& certFile() const { return certFile_; }
    const std::string& keyFile() const { return keyFile_; }

    // Both files are read into the context here, so the returned context doesn't need them
    // afterwards. Each call builds a separate context, which the caller owns and can move into one
    // server.
    std::unique_ptr<asio::ssl::context> serverContext() const {
        auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
        context->use_certificate_chain_file(certFile_);
        context->use_private_key_file(keyFile_, asio::ssl::context::pem);
        return context;
    }

private:
    std::string dir_;
    std::string certFile_;
    std::string keyFile_;
    bool ok_ = false;
};

// Accepts on 127.0.0.1 (port 0) and runs every connection on its own io thread. Stopping drops
// whatever sessions are still open.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<asio::ssl::context> tls = nullptr)
        : tls_(std::move(tls)),
          acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {}
    virtual ~LoopbackServer() = default;

    unsigned short port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

protected:
    // Call at the end of the derived constructor, and stop() at the start of its destructor.
    void start() {
        // The port is stored before the thread exists and not changed later, so port() and url()
        // can read it without a lock.
        port_ = acceptor_.local_endpoint().port();
        // The first accept must be queued before run() starts, since run() returns at once when
        // the io_context has no work.
        accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    void stop() {
        // stop() makes run() return without waiting for pending operations, and the join
        // guarantees no handler is still running when the derived members are destroyed. The
        // joinable check makes a second call harmless.
        io_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    // Called on the io thread, so an implementation must start async work and return; blocking
    // here would stall the other connections as well.
    virtual void onAccept(tcp::socket socket) = 0;
    asio::ssl::context* tls() const { return tls_.get(); }

private:
    void accept() {
        // One accept is pending at a time, and the handler queues the next after passing the
        // socket on. An error ends the chain, while sessions already open carry on.
        acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) {
                return;
            }
            socket.set_option(tcp::no_delay(true));
            onAccept(std::move(socket));
            accept();
        });
    }

    // Members are destroyed in reverse order: the acceptor goes before the io_context it uses, and
    // destroying the io_context releases the sessions held by pending handlers while the TLS
    // context still exists.
    std::unique_ptr<asio::ssl::context> tls_;
    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::thread thread_;
    unsigned short port_ = 0;
};

// Plain or TLS HTTP by path: /ok 200 "hello", /missing 404, /drop closes without a reply,
// /binary every byte value twice, /redirect 302 to /ok, /hang never answers.
class HttpTestServer : public LoopbackServer {
public:
    explicit HttpTestServer(std::unique_ptr<asio::ssl::context> tls = nullptr)
        : LoopbackServer(std::move(tls)) {
        // The thread may call onAccept as soon as it starts, so it starts here, where the object
        // is already an HttpTestServer, and not in the base constructor.
        start();
    }
    ~HttpTestServer() override { stop(); }

    // Yields 512 bytes, with value i at positions i and 256 + i, so 65 sits at 65 and 321. It is
    // public and static so a test can compare a download with it.
    static std::string binaryBody() {
        std::string body;
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 256; ++i) {
                body.push_back(static_cast<char>(i));
            }
        }
        return body;
    }

protected:
    void onAccept(tcp::socket socket) override {
        if (tls()) {
            // The local shared_ptr ends with this function; the copy captured by the handler keeps
            // the session alive. If the handshake fails, nothing else is queued, so the session is
            // released and its socket closes.
            auto session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                beast::ssl_stream<beast::tcp_stream>(std::move(socket), *tls()));
            session->stream.async_handshake(
                asio::ssl::stream_base::server, [session](beast::error_code ec) {
                    if (!ec) {
                        Session<beast::ssl_stream<beast::tcp_stream>>::read(session);
                    }
                });
        } else {
            auto session =
                std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)));
            Session<beast::tcp_stream>::read(session);
        }
    }

private:
    // State for one connection, the same for plain and TLS streams. The buffer, request and
    // response live here because the async calls only refer to them and need them until their
    // handlers run.
    template <class Stream>
    struct Session {
        explicit Session(Stream s) : stream(std::move(s)) {}
        Stream stream;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::response<http::string_body> response;

        static void read(const std::shared_ptr<Session>& self) {
            self->request = {};
            http::async_read(self->stream, self->buffer, self->request,
                             [self](beast::error_code ec, size_t) {
                                 if (!ec) {
                                     route(self);
                                 }
                             });
        }
        static void route(const std::shared_ptr<Session>& self) {
            // The target is compared whole, query included, so "/ok?x=1" matches no branch and
            // gets the 404.
            const std::string target(self->request.target());
            if (target == "/drop") {
                beast::error_code ignored;
                // Shutting down the TCP layer directly skips the TLS closing exchange too, so the
                // client sees the connection end with no response bytes.
                beast::get_lowest_layer(self->stream)
                    .socket()
                    .shutdown(tcp::socket::shutdown_both, ignored);
                return;
            }
            if (target == "/hang") {
                // Waits for the client to give up; keeps the session alive until then.
                http::async_read(self->stream, self->buffer, self->request,
                                 [self](beast::error_code, size_t) {});
                return;
            }
            auto& response = self->response;
            response = {};
            response.version(11);
            // Tells the client that the connection ends after this reply, which matches the
            // shutdown in the write handler; route() never goes back to read().
            response.keep_alive(false);
            if (target == "/ok") {
                response.result(http::status::ok);
                response.body() = "hello";
            } else if (target == "/binary") {
                response.result(http::status::ok);
                response.body() = binaryBody();
            } else if (target == "/redirect") {
                response.result(http::status::found);
                // The location is relative, so the client resolves it against the same scheme,
                // host and port.
                response.set(http::field::location, "/ok");
                response.body() = "moved";
            } else {
                response.result(http::status::not_found);
                response.body() = "not here";
            }
            // Must follow the body assignment, as it derives Content-Length from the body: "hello"
            // gives 5.
            response.prepare_payload();
            http::async_write(self->stream, response, [self](beast::error_code, size_t) {
                beast::error_code ignored;
                beast::get_lowest_layer(self->stream)
                    .socket()
                    .shutdown(tcp::socket::shutdown_both, ignored);
            });
        }
    };
};

// WebSocket echo (plain or TLS). Takes the first offered sub-protocol. Text "bye" makes the
// server close normally, "drop" makes it drop the connection, "binary" answers with the binary
// frame {0, 1, 2, 255}; anything else comes back as it was sent.
class WebSocketTestServer : public LoopbackServer {
public:
    explicit WebSocketTestServer(std::unique_ptr<asio::ssl::context> tls = nullptr)
        : LoopbackServer(std::move(tls)) {
        start();
    }
    ~WebSocketTestServer() override { stop(); }

    // Returns a copy made under the lock, because the io thread may append while a test reads.
    // There is one entry per upgrade request, holding the raw header value, or an empty string if
    // none was offered.
    std::vector<std::string> offeredProtocols() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return offered_;
    }
    // Counts upgrade requests that were read, including any that the WebSocket handshake then
    // refuses.
    int accepted() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return accepted_;
    }

protected:
    void onAccept(tcp::socket socket) override {
        if (tls()) {
            using Ws = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
            auto session = std::make_shared<Session<Ws>>(this, Ws(std::move(socket), *tls()));
            // TLS has to be established on the inner stream before the HTTP upgrade can be read
            // through it.
            session->ws.next_layer().async_handshake(asio::ssl::stream_base::server,
                                                     [session](beast::error_code ec) {
                                                         if (!ec) {
                                                             Session<Ws>::readUpgrade(session);
                                                         }
                                                     });
        } else {
            using Ws = websocket::stream<beast::tcp_stream>;
            auto session = std::make_shared<Session<Ws>>(this, Ws(std::move(socket)));
            Session<Ws>::readUpgrade(session);
        }
    }

private:
    template <class Ws>
    struct Session {
        Session(WebSocketTestServer* s, Ws w) : server(s), ws(std::move(w)) {}
        // A plain pointer is enough: handlers run only on the io thread, which stop() joins before
        // the server's members are destroyed.
        WebSocketTestServer* server;
        Ws ws;
        beast::flat_buffer buffer;
        http::request<http::string_body> upgrade;
        std::shared_ptr<std::string> reply;

        static void readUpgrade(const std::shared_ptr<Session>& self) {
            // The upgrade is read as ordinary HTTP, not left to the WebSocket stream, so that
            // accept() can look at its headers before answering.
            http::async_read(self->ws.next_layer(), self->buffer, self->upgrade,
                             [self](beast::error_code ec, size_t) {
                                 if (!ec) {
                                     accept(self);
                                 }
                             });
        }
        static void accept(const std::shared_ptr<Session>& self) {
            const std::string offered(self->upgrade[http::field::sec_websocket_protocol]);
            {
                // Recorded before the reply is sent, so a client whose handshake has completed
                // will already find its offer here.
                std::lock_guard<std::mutex> lock(self->server->mutex_);
                self->server->offered_.push_back(offered);
                ++self->server->accepted_;
            }
            // "chat, json" has its comma at index 4 and gives "chat". Without a comma, find
            // returns npos and substr keeps the whole value.
            const std::string protocol = offered.substr(0, offered.find(','));
            // The decorator must be set before async_accept, which builds the response. It
            // captures its own copy of the protocol because it runs after this function's locals
            // may be gone, and it adds no header when nothing was offered.
            self->ws.set_option(
                websocket::stream_base::decorator([protocol](websocket::response_type& response) {
                    if (!protocol.empty()) {
                        response.set(http::field::sec_websocket_protocol, protocol);
                    }
                }));
            self->ws.async_accept(self->upgrade, [self](beast::error_code ec) {
                if (!ec) {
                    // The upgrade read used the same buffer, and message reads append to it, so
                    // leftovers would show up in front of the first message.
                    self->buffer.consume(self->buffer.size());
                    read(self);
                }
            });
        }
        static void read(const std::shared_ptr<Session>& self) {
            // Handles one message at a time: the next read starts only after the reply is written,
            // so two writes never overlap. A client close arrives as an error and ends the
            // session.
            self->ws.async_read(self->buffer, [self](beast::error_code ec, size_t) {
                if (ec) {
                    return;
                }
                // Copied out before the buffer is emptied; without the consume, the next message
                // would be appended to this one.
                const std::string text = beast::buffers_to_string(self->buffer.data());
                const bool binary = self->ws.got_binary();
                self->buffer.consume(self->buffer.size());
                // Commands count only in text messages, so a binary message containing "bye" is
                // echoed back.
                if (!binary && text == "bye") {
                    self->ws.async_close(websocket::close_code::normal,
                                         [self](beast::error_code) {});
                    return;
                }
                if (!binary && text == "drop") {
                    beast::error_code ignored;
                    // Closes the socket under the WebSocket and TLS layers, so the client gets no
                    // close frame.
                    beast::get_lowest_layer(self->ws).socket().close(ignored);
                    return;
                }
                if (!binary && text == "binary") {
                    // The length is explicit because the data begins with a zero byte; built from
                    // the literal alone, the string would be empty.
                    self->reply = std::make_shared<std::string>(std::string("\x00\x01\x02\xff", 4));
                    self->ws.binary(true);
                } else {
                    self->reply = std::make_shared<std::string>(text);
                    // The binary flag persists on the stream, so both branches set it; otherwise a
                    // text echo after a "binary" reply would go out as binary.
                    self->ws.binary(binary);
                }
                // asio::buffer only points at the string, so the reply is held in the session
                // until the write completes.
                self->ws.async_write(asio::buffer(*self->reply),
                                     [self](beast::error_code ec2, size_t) {
                                         if (!ec2) {
                                             read(self);
                                         }
                                     });
            });
        }
    };

    // Guards the two fields below; mutable so the const getters can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> offered_;
    int accepted_ = 0;
};

}  // namespace nettest

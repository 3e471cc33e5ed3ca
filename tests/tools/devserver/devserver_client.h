#pragma once

// Plain Beast clients for the devserver tests, written apart from the server and the game.

#include "devserver/key_rule.h"
#include "devserver/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver_test {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

constexpr auto kLimit = std::chrono::seconds(5);  // every wait of these tests ends by then

struct HttpResult {
    unsigned status = 0;
    std::string body;
    std::string contentType;
};

inline HttpResult httpGet(uint16_t port, const std::string& target) {
    net::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(kLimit);
    stream.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
    http::request<http::empty_body> req(http::verb::get, target, 11);
    req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    beast::error_code ec;
    stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    return {res.result_int(), res.body(), std::string(res[http::field::content_type])};
}

inline rapidjson::Document parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

// One WebSocket connection to "/qevsocket". Reads run on the client's own io_context for a
// bounded time; a read that found nothing stays pending for the next call.
class WsClient {
public:
    explicit WsClient(uint16_t port, const std::string& protocol = "myprotocol_1") : ws_(io_) {
        auto& lowest = beast::get_lowest_layer(ws_);
        lowest.expires_after(kLimit);
        lowest.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port));
        lowest.socket().set_option(tcp::no_delay(true));
        ws_.set_option(websocket::stream_base::decorator([protocol](websocket::request_type& req) {
            if (!protocol.empty())
                req.set(http::field::sec_websocket_protocol, protocol);
        }));
        websocket::response_type res;
        ws_.handshake(res, "127.0.0.1:" + std::to_string(port), "/qevsocket");
        acceptedProtocol = std::string(res[http::field::sec_websocket_protocol]);
        lowest.expires_never();
    }

    void send(const std::string& text) {
        ws_.text(true);
        ws_.write(net::buffer(text));
    }

    // The next frame, or nullopt when none came within the limit or the connection ended.
    std::optional<std::string> next(std::chrono::milliseconds limit = kLimit) {
        if (!reading_) {
            reading_ = true;
            done_ = false;
            ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
                done_ = true;
                error_ = ec;
            });
        }
        io_.restart();
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done_ && std::chrono::steady_clock::now() < deadline) {
            io_.run_one_until(deadline);
        }
        if (!done_)
            return std::nullopt;
        reading_ = false;
        if (error_) {
            closed = true;
            return std::nullopt;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        return text;
    }

    // The next frame whose "code" is the given one; frames of other codes are skipped.
    std::optional<std::string> nextWithCode(int code) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto frame = next(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            if (!frame)
                return std::nullopt;
            const auto doc = parse(*frame);
            if (doc.IsObject() && doc.HasMember("code") && doc["code"].IsInt() &&
                doc["code"].GetInt() == code) {
                return frame;
            }
        }
        return std::nullopt;
    }

    std::string acceptedProtocol;
    bool closed = false;

private:
    net::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    bool reading_ = false;
    bool done_ = false;
    beast::error_code error_;
};

// A server on a free port for one test, with its log lines kept.
class RunningServer {
public:
    explicit RunningServer(devserver::Options options = {}) {
        options.port = 0;
        options.log = [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        };
        port = server.start(options);
    }
    ~RunningServer() { server.stop(); }

    bool logged(const std::string& part) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& l : lines_) {
            if (l.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::string> lines() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

    devserver::Server server;
    uint16_t port = 0;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Logs in through "config?" and returns the reply.
inline rapidjson::Document login(uint16_t port, const std::string& uid) {
    return parse(httpGet(port, "/wapi/config?&ch=1&ver=50&ct=1&gid=234&uid=" + uid).body);
}

inline int codeOf(const std::string& text) {
    const auto doc = parse(text);
    return doc.IsObject() && doc.HasMember("code") && doc["code"].IsInt() ? doc["code"].GetInt()
                                                                          : -999;
}

// A state database of this test's own, removed (with its companions) before and after.
class TempState {
public:
    explicit TempState(const std::string& name)
        : path(testing::TempDir() + "devserver_" + name + "_" + std::to_string(::getpid()) +
               ".db") {
        clean();
    }
    ~TempState() { clean(); }
    TempState(const TempState&) = delete;
    TempState& operator=(const TempState&) = delete;

    void clean() const {
        for (const char* suffix : {"", "-wal", "-shm", "-journal", ".imported.json", ".import"})
            std::remove((path + suffix).c_str());
    }

    const std::string path;
};

// The client's side of the goods change, done with OpenSSL: PKCS#7, AES-128-CBC, base64, "+"
// escaped as "%2B".
inline std::string encryptQuery(const std::string& plain, const std::string& key,
                                const std::string& iv) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    std::string cipher(plain.size() + 32, '\0');
    int len = 0;
    int total = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                      reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    total = len;
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len);
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    std::string b64(size_t(total) / 3 * 4 + 8, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()),
                                  reinterpret_cast<const unsigned char*>(cipher.data()), total);
    b64.resize(size_t(n));
    std::string escaped;
    for (const char c : b64)
        escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    return escaped;
}

struct Login {
    std::string key;
    std::string iv;
};

inline Login keysOf(const rapidjson::Document& reply) {
    return {devserver::requestKey(reply["ck"].GetString(), reply["ct"].GetInt64()),
            reply["ci"].GetString()};
}

inline std::string change(uint16_t port, const std::string& uid, const Login& keys,
                          const std::string& plain) {
    return httpGet(port, "/wapi/urp_ctl_data_cr?x=" + encryptQuery(plain, keys.key, keys.iv) +
                             "&gid=234&uid=" + uid)
        .body;
}

}  // namespace devserver_test

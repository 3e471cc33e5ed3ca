#include "devserver_client.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <unistd.h>
#include <cstdio>

namespace {

using namespace devserver_test;
namespace ssl = net::ssl;

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
struct CertFiles {
    CertFiles() {
        const std::string base = testing::TempDir() + "devserver_tls_" + std::to_string(getpid());
        cert = base + "_cert.pem";
        key = base + "_key.pem";
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), 0);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509_sign(x, pkey, EVP_sha256());
        FILE* c = std::fopen(cert.c_str(), "w");
        PEM_write_X509(c, x);
        std::fclose(c);
        FILE* k = std::fopen(key.c_str(), "w");
        PEM_write_PrivateKey(k, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(k);
        X509_free(x);
        EVP_PKEY_free(pkey);
    }
    ~CertFiles() {
        std::remove(cert.c_str());
        std::remove(key.c_str());
    }
    std::string cert;
    std::string key;
};

TEST(Server, TlsAndPlainShareThePort) {
    const CertFiles files;
    devserver::Options options;
    options.tlsCert = files.cert;
    options.tlsKey = files.key;
    RunningServer s(options);

    ssl::context ctx(ssl::context::tls_client);
    ctx.load_verify_file(files.cert);
    ctx.set_verify_mode(ssl::verify_peer);
    net::io_context io;
    {
        beast::ssl_stream<beast::tcp_stream> stream(io, ctx);
        beast::get_lowest_layer(stream).expires_after(kLimit);
        beast::get_lowest_layer(stream).connect(
            tcp::endpoint(net::ip::make_address("127.0.0.1"), s.port));
        stream.handshake(ssl::stream_base::client);
        http::request<http::empty_body> req(http::verb::get,
                                            "/wapi/config?&ch=1&ver=50&ct=1&gid=234&uid=42", 11);
        req.set(http::field::host, "127.0.0.1:" + std::to_string(s.port));
        http::write(stream, req);
        beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(stream, buffer, res);
        const auto reply = parse(res.body());
        ASSERT_TRUE(reply.IsObject());
        EXPECT_EQ(reply["code"].GetInt(), 1);
        // Avatar URLs handed out over TLS are https ones.
        EXPECT_EQ(std::string(reply["pic"].GetString()).rfind("https://", 0), 0u);
    }
    {
        websocket::stream<beast::ssl_stream<beast::tcp_stream>> ws(io, ctx);
        beast::get_lowest_layer(ws).expires_after(kLimit);
        beast::get_lowest_layer(ws).connect(
            tcp::endpoint(net::ip::make_address("127.0.0.1"), s.port));
        ws.next_layer().handshake(ssl::stream_base::client);
        ws.handshake("127.0.0.1", "/qevsocket");
        ws.write(net::buffer(std::string(R"({"code":101,"uid":"42","c":""})")));
        beast::flat_buffer buffer;
        ws.read(buffer);
        EXPECT_EQ(beast::buffers_to_string(buffer.data()), R"({"code":201})");
    }
    // Plain HTTP and WebSocket on the same port.
    EXPECT_EQ(login(s.port, "42")["code"].GetInt(), 1);
    WsClient plain(s.port);
    plain.send(R"({"code":101,"uid":"42","c":""})");
    EXPECT_TRUE(plain.next());
}

TEST(Server, UnusableStartIsRefused) {
    devserver::Options options;
    options.log = [](const std::string&) {};
    options.tlsCert = "/nonexistent/cert.pem";
    options.tlsKey = "/nonexistent/key.pem";
    devserver::Server tls;
    EXPECT_THROW(tls.start(options), std::runtime_error);

    devserver::Options faults;
    faults.log = options.log;
    faults.faults = "withhold_pong=maybe";
    devserver::Server bad;
    EXPECT_THROW(bad.start(faults), std::runtime_error);

    // A port already taken.
    RunningServer first;
    devserver::Options taken;
    taken.log = options.log;
    taken.port = first.port;
    devserver::Server second;
    EXPECT_THROW(second.start(taken), std::runtime_error);
}

TEST(Server, StopsWithConnectionsOpen) {
    auto s = std::make_unique<RunningServer>();
    WsClient c(s->port);
    c.send(R"({"code":101,"uid":"1","c":""})");
    ASSERT_TRUE(c.next());
    s.reset();
    EXPECT_FALSE(c.next());
    EXPECT_TRUE(c.closed);
}

}  // namespace

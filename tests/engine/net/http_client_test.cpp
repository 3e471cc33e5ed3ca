#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_response.h"
#include "tests/engine/net/net_test_support.h"

namespace {

using nettest::HttpTestServer;
using nettest::pumpNetUntil;

struct Reply {
    bool done = false;
    bool onEngineThread = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    void* userData = nullptr;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_ = engine::HttpClient::getInstance();
        client_->setTimeoutForConnect(5);
        client_->setTimeoutForRead(5);
        client_->setSslCaFilename("");
    }
    void TearDown() override {
        client_->stopAllForTests();
        engine::HandOverQueue::instance().clear();
    }

    std::shared_ptr<engine::HttpRequest> get(const std::string& url, Reply& reply,
                                             const std::string& tag = "") {
        auto request = std::make_shared<engine::HttpRequest>();
        request->setRequestType(engine::HttpRequest::Type::Get);
        request->setUrl(url);
        request->setTag(tag);
        const std::thread::id engineThread = std::this_thread::get_id();
        request->setResponseCallback(
            [&reply, engineThread](engine::HttpClient*, engine::HttpResponse* response) {
                reply.done = true;
                reply.onEngineThread = std::this_thread::get_id() == engineThread;
                reply.succeed = response->isSucceed();
                reply.code = response->getResponseCode();
                reply.body.assign(response->getResponseData().begin(),
                                  response->getResponseData().end());
                reply.error = response->getErrorBuffer();
                reply.tag = response->getHttpRequest()->getTag();
                reply.userData = response->getHttpRequest()->getUserData();
            });
        client_->send(request);
        return request;
    }

    engine::HttpClient* client_ = nullptr;
};

TEST_F(HttpClientTest, RepliesCarryStatusBodyAndFailure) {
    HttpTestServer server;
    struct Case {
        std::string url;
        bool succeed;
        long code;
        std::string body;
    };
    const std::vector<Case> cases = {
        {server.url("http", "/ok"), true, 200, "hello"},
        {server.url("http", "/missing"), false, 404, "not here"},
        {server.url("http", "/drop"), false, 0, ""},
        {server.url("http", "/redirect"), false, 302, "moved"},  // not followed
        {"http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/ok", false, 0, ""},
        {"file:///etc/hostname", false, 0, ""},
    };
    std::vector<Reply> replies(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        get(cases[i].url, replies[i]);
    }
    ASSERT_TRUE(pumpNetUntil([&] {
        for (const Reply& r : replies) {
            if (!r.done) {
                return false;
            }
        }
        return true;
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_TRUE(replies[i].onEngineThread);
        EXPECT_EQ(replies[i].succeed, cases[i].succeed);
        EXPECT_EQ(replies[i].code, cases[i].code);
        EXPECT_EQ(replies[i].body, cases[i].body);
        EXPECT_EQ(replies[i].error.empty(), cases[i].succeed) << replies[i].error;
    }
}

TEST_F(HttpClientTest, BinaryBodyArrivesByteForByte) {
    HttpTestServer server;
    Reply reply;
    get(server.url("http", "/binary"), reply);
    ASSERT_TRUE(pumpNetUntil([&] { return reply.done; }));
    EXPECT_TRUE(reply.succeed);
    EXPECT_EQ(reply.body, HttpTestServer::binaryBody());
}

TEST_F(HttpClientTest, TagAndUserDataPassThroughAndRequestIsHeldUntilCallback) {
    HttpTestServer server;
    Reply reply;
    int owned = 7;
    std::weak_ptr<engine::HttpRequest> held;
    {
        auto request = get(server.url("http", "/ok"), reply, "connectServer");
        request->setUserData(&owned);
        held = request;
    }
    EXPECT_FALSE(held.expired());
    ASSERT_TRUE(pumpNetUntil([&] { return reply.done; }));
    EXPECT_EQ(reply.tag, "connectServer");
    EXPECT_EQ(reply.userData, &owned);
    EXPECT_TRUE(held.expired());
}

TEST_F(HttpClientTest, ReadTimeOutFailsWhileOtherRequestsComplete) {
    HttpTestServer server;
    client_->setTimeoutForRead(1);
    Reply slow;
    Reply fast;
    get(server.url("http", "/hang"), slow);
    get(server.url("http", "/ok"), fast);
    ASSERT_TRUE(pumpNetUntil([&] { return fast.done; }));
    EXPECT_FALSE(slow.done);
    EXPECT_TRUE(fast.succeed);
    ASSERT_TRUE(pumpNetUntil([&] { return slow.done; }));
    EXPECT_FALSE(slow.succeed);
    EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
}

TEST_F(HttpClientTest, HttpsVerifiesAgainstTheConfiguredCaFile) {
    const nettest::TestCertificate certificate;
    ASSERT_TRUE(certificate.ok());
    HttpTestServer server(certificate.serverContext());

    Reply refused;
    get(server.url("https", "/ok"), refused);
    ASSERT_TRUE(pumpNetUntil([&] { return refused.done; }));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(refused.error.empty());

    client_->setSslCaFilename(certificate.certFile());
    Reply accepted;
    get(server.url("https", "/ok"), accepted);
    ASSERT_TRUE(pumpNetUntil([&] { return accepted.done; }));
    EXPECT_TRUE(accepted.succeed) << accepted.error;
    EXPECT_EQ(accepted.body, "hello");
}

TEST_F(HttpClientTest, StoppingWithRequestsInFlightDropsThemAndTheClientStillWorks) {
    HttpTestServer server;
    Reply hung;
    Reply delivered;
    std::weak_ptr<engine::HttpRequest> held = get(server.url("http", "/hang"), hung);
    get(server.url("http", "/ok"), delivered);
    // Wait, without running it, until the quick reply has been handed over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::HandOverQueue::instance().size() == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(engine::HandOverQueue::instance().size(), 1u);
    client_->stopAllForTests();
    EXPECT_TRUE(held.expired());
    engine::HandOverQueue::instance().drain();
    EXPECT_FALSE(hung.done);
    EXPECT_FALSE(delivered.done);

    Reply again;
    get(server.url("http", "/ok"), again);
    ASSERT_TRUE(pumpNetUntil([&] { return again.done; }));
    EXPECT_TRUE(again.succeed);
}

}  // namespace

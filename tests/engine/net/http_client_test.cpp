/*
 * Sends real requests from HttpClient to local test servers and checks what the callbacks receive.
 * A request is handed to the client, and its finished reply goes into the HandOverQueue, from
 * which the callback runs on the engine thread once frames are pumped. Tests therefore have to
 * pump after sending, or nothing is delivered. Each callback copies its response into a Reply that
 * the test owns, and live Ref counts show whether requests are let go.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/handover.h"
#include "engine/base/ref.h"
#include "engine/net/http_response.h"
#include "tools/loopback/loopback_servers.h"
#include "tests/support/engine_fixture.h"

namespace {

using nettest::HttpTestServer;

// The code starts at -1 because the client reports 0 when no HTTP answer came, so an untouched
// Reply can be told from a failed one.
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

class HttpClientTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client_ = engine::HttpClient::getInstance();
        // The client is a singleton, so timeouts and the CA file changed by one test are put back
        // here for the next.
        client_->setTimeoutForConnect(5);
        client_->setTimeoutForRead(5);
        client_->setSslCaFilename("");
    }
    void TearDown() override {
        // Stops outstanding work before the base fixture is torn down, so no request of this test
        // is left running.
        client_->stopAllForTests();
        EngineTest::TearDown();
    }

    bool pump(const std::function<bool()>& done) { return pumpUntil(done, 5.0); }

    engine::HttpRequest* get(const std::string& url, Reply& reply, const std::string& tag = "") {
        engine::HttpRequest* const request = engine::HttpRequest::create();
        request->setRequestType(engine::HttpRequest::Type::Get);
        request->setUrl(url);
        request->setTag(tag);
        const std::thread::id engineThread = std::this_thread::get_id();
        // The callback writes through a reference, so the Reply must stay in place until the
        // callback has run or the request is dropped.
        request->setResponseCallback(
            [&reply, engineThread](engine::HttpClient*, engine::HttpResponse* response) {
                reply.done = true;
                reply.onEngineThread = std::this_thread::get_id() == engineThread;
                reply.succeed = response->isSucceed();
                reply.code = response->getResponseCode();
                // The bytes are copied by range, so a body with zero bytes keeps its full length.
                reply.body.assign(response->getResponseData().begin(),
                                  response->getResponseData().end());
                reply.error = response->getErrorBuffer();
                reply.tag = response->getHttpRequest()->getTag();
                reply.userData = response->getHttpRequest()->getUserData();
            });
        client_->send(request);
        // The caller may still use the pointer right after sending, for example to set user data,
        // but does not own a reference.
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
    // Sized once up front: the callbacks hold references to the elements, and growing the vector
    // would move them.
    std::vector<Reply> replies(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        get(cases[i].url, replies[i]);
    }
    // Replies may finish in any order, so the wait ends when each one has been marked done.
    ASSERT_TRUE(pump([&] {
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
        // A 404 or 302 keeps its status and body although it counts as a failure, while a dropped
        // or refused connection and the file URL give 0 and no body.
        EXPECT_EQ(replies[i].code, cases[i].code);
        EXPECT_EQ(replies[i].body, cases[i].body);
        // The error text is empty exactly when the request succeeded, so even the 404 must carry
        // one.
        EXPECT_EQ(replies[i].error.empty(), cases[i].succeed) << replies[i].error;
    }
}

TEST_F(HttpClientTest, BinaryBodyArrivesByteForByte) {
    HttpTestServer server;
    Reply reply;
    get(server.url("http", "/binary"), reply);
    ASSERT_TRUE(pump([&] { return reply.done; }));
    EXPECT_TRUE(reply.succeed);
    EXPECT_EQ(reply.body, HttpTestServer::binaryBody());
}

TEST_F(HttpClientTest, TagAndUserDataPassThroughAndRequestIsHeldUntilCallback) {
    HttpTestServer server;
    Reply reply;
    int owned = 7;
    // Taken before the request exists, so the differences below count only what this request adds.
    const size_t live = engine::Ref::getLiveCount();
    get(server.url("http", "/ok"), reply, "connectServer")->setUserData(&owned);
    frame();  // the autorelease has gone; the client still holds the request
    EXPECT_EQ(engine::Ref::getLiveCount(), live + 1);
    ASSERT_TRUE(pump([&] { return reply.done; }));
    EXPECT_EQ(reply.tag, "connectServer");
    EXPECT_EQ(reply.userData, &owned);
    // After the callback the client has dropped the request, and the response is gone too.
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
}

TEST_F(HttpClientTest, ReadTimeOutFailsWhileOtherRequestsComplete) {
    HttpTestServer server;
    // One second is well inside the five that pump waits, so the timeout is seen before the test
    // gives up.
    client_->setTimeoutForRead(1);
    Reply slow;
    Reply fast;
    get(server.url("http", "/hang"), slow);
    get(server.url("http", "/ok"), fast);
    ASSERT_TRUE(pump([&] { return fast.done; }));
    // The hanging request was sent first. If requests ran one after another, it would have timed
    // out before the quick one finished.
    EXPECT_FALSE(slow.done);
    EXPECT_TRUE(fast.succeed);
    ASSERT_TRUE(pump([&] { return slow.done; }));
    EXPECT_FALSE(slow.succeed);
    EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;
}

TEST_F(HttpClientTest, HttpsVerifiesAgainstTheConfiguredCaFile) {
    const nettest::TestCertificate certificate;
    ASSERT_TRUE(certificate.ok());
    HttpTestServer server(certificate.serverContext());

    Reply refused;
    get(server.url("https", "/ok"), refused);
    ASSERT_TRUE(pump([&] { return refused.done; }));
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(refused.error.empty());

    // The new CA file applies to requests sent from now on, against the same server.
    client_->setSslCaFilename(certificate.certFile());
    Reply accepted;
    get(server.url("https", "/ok"), accepted);
    ASSERT_TRUE(pump([&] { return accepted.done; }));
    EXPECT_TRUE(accepted.succeed) << accepted.error;
    EXPECT_EQ(accepted.body, "hello");
}

TEST_F(HttpClientTest, StoppingWithRequestsInFlightDropsThemAndTheClientStillWorks) {
    HttpTestServer server;
    Reply hung;
    Reply delivered;
    const size_t live = engine::Ref::getLiveCount();
    get(server.url("http", "/hang"), hung);
    get(server.url("http", "/ok"), delivered);
    // Drops the autoreleased references without frame(), which would also run the waiting
    // callback.
    engine::ReleasePool::getInstance().drain();
    // Wait, without running it, until the quick reply has been handed over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::HandOverQueue::instance().size() == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One reply is now queued while the other request still hangs, so the stop below meets both
    // states at once.
    ASSERT_EQ(engine::HandOverQueue::instance().size(), 1u);
    client_->stopAllForTests();
    // A callback left in the queue would run during this frame and set its done flag.
    frame();
    // Both dropped requests must also be released, or the count would stay higher.
    EXPECT_EQ(engine::Ref::getLiveCount(), live);
    EXPECT_FALSE(hung.done);
    EXPECT_FALSE(delivered.done);

    // Stopping is not final: the next send has to bring the client back to work.
    Reply again;
    get(server.url("http", "/ok"), again);
    ASSERT_TRUE(pump([&] { return again.done; }));
    EXPECT_TRUE(again.succeed);
}

}  // namespace

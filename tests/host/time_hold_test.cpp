/*
 * Checks which outgoing messages count as awaiting an answer, and how TimeHold keeps the game
 * clock still while a request is open. The fixture sends real HTTP requests to a local devserver,
 * and holdBeforeFrame() tells the test whether to run another frame without advancing time. One
 * test lets the reply come in, the other delays it past the hold's limit.
 */
#include "host/time_hold.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "tests/support/engine_fixture.h"
#include "devserver/server.h"

namespace {

TEST(TimeHoldRule, OnlyPingsAndMatchRequestsAwaitAnAnswer) {
    struct Case {
        const char* text;
        bool awaits;
    };
    // The code has to be a number inside an object: "101" as a string, an array, or text that is
    // not JSON gives false.
    const Case cases[] = {
        {R"({"code":101,"uid":"1","c":""})", true},
        {R"({"code":102,"uid":"1","gf":"aaff"})", true},
        {R"({"code":103,"uid":"1"})", false},
        {R"({"code":110,"uid":"1"})", false},
        {R"({"code":"101"})", false},
        {R"([101])", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::TimeHold::expectsAnswer(c.text), c.awaits) << c.text;
    }
}

class TimeHoldTest : public EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        server_.stop();
    }

    std::string serve() {
        devserver::Options options;
        options.log = [](const std::string&) {};
        // start() runs while the address is built and returns the port to use, so a test calls
        // serve() once.
        return "http://127.0.0.1:" + std::to_string(server_.start(options)) + "/wapi/config?&ct=1";
    }
    void get(const std::string& url) {
        engine::HttpRequest* const request = engine::HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback([this](engine::HttpClient*, engine::HttpResponse*) { ++replies; });
        engine::HttpClient::getInstance()->send(request);
    }

    devserver::Server server_;
    int replies = 0;
};

TEST_F(TimeHoldTest, AReplyIsTakenInWithoutMovingTheClock) {
    const std::string url = serve();
    host::TimeHold hold(30);
    EXPECT_FALSE(hold.holdBeforeFrame());
    get(url);
    const double before = director()->getClock().now();
    // Frames of zero length let the reply be handled while the clock stands still.
    while (hold.holdBeforeFrame()) {
        frame(0);
    }
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(director()->getClock().now(), before);
    EXPECT_FALSE(host::TimeHold::networkBusy());
    EXPECT_EQ(hold.getWaitsGivenUp(), 0);
}

TEST_F(TimeHoldTest, ASilentServerHoldsTheClockOnlyUntilTheCap) {
    const std::string url = serve();
    server_.faults().apiDelayMs = 5000;
    host::TimeHold hold(0.05);
    get(url);
    // The cap of 0.05 runs out long before the 5000 ms delay, so this one call waits, gives up and
    // returns false.
    EXPECT_FALSE(hold.holdBeforeFrame());
    EXPECT_EQ(hold.getWaitsGivenUp(), 1);
    // Time flows on until the request ends; no second wait for the same silence.
    EXPECT_TRUE(host::TimeHold::networkBusy());
    EXPECT_FALSE(hold.holdBeforeFrame());
    EXPECT_EQ(hold.getWaitsGivenUp(), 1);
    EXPECT_EQ(replies, 0);
}

}  // namespace

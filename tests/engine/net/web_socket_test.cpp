/*
 * Checks URL parsing and the life of a socket, from connect through echo to close or failure,
 * against servers on the loopback interface. A test starts a socket, pumps the engine until the
 * shared recorder holds an awaited event, then compares that socket's recorded events with the
 * full expected list, so a missing, extra or misplaced call fails. Nothing reaches the recorder
 * unless the engine is pumped on the test thread. After each fixture test, teardown checks the
 * thread of the delegate calls and stops the sockets before the engine fixture goes down.
 */
#include "engine/net/web_socket.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/web_socket_url.h"
#include "tests/support/engine_fixture.h"
#include "tools/loopback/loopback_servers.h"

namespace {

using engine::WebSocket;
using nettest::WebSocketTestServer;

// One delegate call: the recorder's id for the socket, and a tag that has the payload appended for
// messages, such as "text:one".
struct Event {
    int socket;
    std::string what;
};

// Records every delegate call, and whether each came on the engine (test) thread. Events are
// kept by socket id, not address: a socket made after one was deleted may get its address.
class Recorder : public WebSocket::Delegate {
public:
    // A new socket at `ws`: whatever was recorded at that address before belongs to another.
    void watch(const WebSocket* ws) { ids_[ws] = nextId_++; }

    void onOpen(WebSocket* ws) override { add(ws, "open"); }
    void onMessage(WebSocket* ws, const WebSocket::Data& data) override {
        // The payload is appended whole, zero bytes included, so a binary message can be compared
        // byte for byte.
        add(ws, (data.isBinary ? "binary:" : "text:") + data.bytes);
    }
    void onClose(WebSocket* ws) override { add(ws, "close"); }
    void onError(WebSocket* ws, WebSocket::ErrorCode error) override {
        // Two codes get a tag of their own; the remaining ones fold into "error:other", so a test
        // expecting a timeout or a connection failure can't pass on a different error.
        add(ws, error == WebSocket::ErrorCode::TimeOut             ? "error:timeout"
                : error == WebSocket::ErrorCode::ConnectionFailure ? "error:connection"
                                                                   : "error:other");
    }

    // Gives the events in the order they arrived. Comparing the result with a whole list therefore
    // checks order and the absence of extras, which has() can't.
    std::vector<std::string> of(const WebSocket* ws) const {
        std::vector<std::string> out;
        const int id = idOf(ws);
        for (const Event& e : events) {
            if (e.socket == id) {
                out.push_back(e.what);
            }
        }
        return out;
    }
    // Matches the entire tag, payload included: "text:one" isn't found by asking for "text:".
    bool has(const WebSocket* ws, const std::string& what) const {
        const int id = idOf(ws);
        for (const Event& e : events) {
            if (e.socket == id && e.what == what) {
                return true;
            }
        }
        return false;
    }

    std::vector<Event> events;
    bool offThread = false;

private:
    // A socket that never went through watch() gets its id at the first lookup. Tests that
    // construct a WebSocket themselves and call init() directly rely on this, and it is why the
    // map and the counter are mutable.
    int idOf(const WebSocket* ws) const {
        const auto found = ids_.find(ws);
        if (found != ids_.end()) {
            return found->second;
        }
        return ids_.emplace(ws, nextId_++).first->second;
    }
    void add(WebSocket* ws, std::string what) {
        // The flag is sticky: one call from another thread leaves it set until TearDown reads it,
        // whatever comes after.
        offThread = offThread || std::this_thread::get_id() != engineThread_;
        events.push_back({idOf(ws), std::move(what)});
    }
    // Taken when the fixture builds the recorder, which happens on the thread that later runs the
    // test body and pumps.
    const std::thread::id engineThread_ = std::this_thread::get_id();
    mutable std::map<const WebSocket*, int> ids_;
    mutable int nextId_ = 0;
};

// Counts the threads of this process on Linux, where /proc/self/task has one directory per thread.
// Names beginning with a dot are the "." and ".." entries and don't count. The result is 0 if the
// directory can't be opened.
int threadCount() {
    int count = 0;
    if (DIR* const dir = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(dir)) {
            count += entry->d_name[0] != '.';
        }
        closedir(dir);
    }
    return count;
}

class WebSocketTest : public EngineTest {
protected:
    // The recorder is a member and outlives this call, so the delegate is still there while the
    // sockets are being stopped. The base teardown must come last, since stopping comes before the
    // engine goes.
    void TearDown() override {
        EXPECT_FALSE(recorder_.offThread) << "a delegate call came off the engine thread";
        WebSocket::stopAllForTests();
        EngineTest::TearDown();
    }

    // A predicate that never holds turns this into a plain wait: frames run for the given time,
    // which gives unwanted late events a chance to show up.
    bool pump(const std::function<bool()>& done, double seconds = 5.0) {
        return pumpUntil(done, seconds);
    }

    // Returns once the socket has opened or closed, so a failed connect comes back as a socket
    // too; callers that need a live one check getReadyState() themselves.
    std::unique_ptr<WebSocket> open(const std::string& url,
                                    const std::vector<std::string>& protocols = {},
                                    const std::string& caFile = "") {
        auto ws = std::make_unique<WebSocket>();
        // Must come before init(): the heap may hand out the address of a socket deleted earlier
        // in the test, and its events would otherwise be counted for this one.
        recorder_.watch(ws.get());
        EXPECT_TRUE(ws->init(recorder_, url, &protocols, caFile));
        // The outcome is only delivered by pumping, so right after init() the state is still
        // Connecting even if the server answers at once.
        EXPECT_EQ(ws->getReadyState(), WebSocket::State::Connecting);
        WebSocket* const raw = ws.get();
        EXPECT_TRUE(
            pump([&] { return recorder_.has(raw, "open") || recorder_.has(raw, "close"); }));
        return ws;
    }

    Recorder recorder_;
};

TEST(WebSocketUrl, ParsesWsAndWssAndRefusesTheRest) {
    const auto plain = engine::WebSocketUrl::parse("ws://127.0.0.1:8080/qevsocket?a=1");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->secure);
    EXPECT_EQ(plain->host, "127.0.0.1");
    EXPECT_EQ(plain->port, "8080");
    EXPECT_EQ(plain->target, "/qevsocket?a=1");
    EXPECT_EQ(plain->hostHeader(), "127.0.0.1:8080");

    // The scheme is matched without regard to case. With no port or path given, 443 and "/" are
    // filled in, and the default port stays out of the Host header.
    const auto secure = engine::WebSocketUrl::parse("WSS://match.example.com");
    ASSERT_TRUE(secure);
    EXPECT_TRUE(secure->secure);
    EXPECT_EQ(secure->port, "443");
    EXPECT_EQ(secure->target, "/");
    EXPECT_EQ(secure->hostHeader(), "match.example.com");

    // The brackets belong to the URL syntax, not to the address: host drops them and hostHeader()
    // puts them back. A query straight after the authority gets the "/" that a request target
    // needs.
    const auto v6 = engine::WebSocketUrl::parse("ws://[::1]:9?x");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_EQ(v6->target, "/?x");
    EXPECT_EQ(v6->hostHeader(), "[::1]:9");

    // Ports must be in 1 to 65535 with digits only, so 0, 65536, "8x" and a bare colon are
    // refused. User info, fragments, spaces and an unclosed bracket are refused too, as are line
    // breaks, which would end the request line early.
    for (const char* bad :
         {"", "http://host/", "ws://", "ws:///path", "ws://host:0", "ws://host:65536",
          "ws://host:", "ws://host:8x", "ws://ho st/", "ws://user@host/", "ws://host/p#frag",
          "ws://[::1/", "ws://host/\r\n"}) {
        EXPECT_FALSE(engine::WebSocketUrl::parse(bad)) << bad;
    }
}

TEST_F(WebSocketTest, UnusableUrlOrSubProtocolFailsAtOnceWithNothingDelivered) {
    WebSocket badUrl;
    EXPECT_FALSE(badUrl.init(recorder_, "ws://host:99999/"));
    WebSocket badProtocol;
    // One bad entry refuses the whole list, even after a good one. The line break would let the
    // value add a header of its own to the upgrade request.
    const std::vector<std::string> protocols = {"ok", "bad\r\nX-Injected: 1"};
    EXPECT_FALSE(badProtocol.init(recorder_, "ws://127.0.0.1:1/", &protocols));
    EXPECT_EQ(badUrl.getReadyState(), WebSocket::State::Closed);
    EXPECT_FALSE(badUrl.send("x"));
    // init() has already reported the failure by returning false, so no error or close event may
    // follow in later frames either.
    pump([] { return false; }, 0.1);
    EXPECT_TRUE(recorder_.events.empty());
}

TEST_F(WebSocketTest, OpensOffersSubProtocolsEchoesAndSeesTheServerClose) {
    WebSocketTestServer server;
    const auto ws = open(server.url("ws", "/qevsocket"), {"myprotocol_1", "other"});
    ASSERT_EQ(ws->getReadyState(), WebSocket::State::Open);
    EXPECT_EQ(ws->getProtocol(), "myprotocol_1");
    // Both names travel in a single header value, joined by a comma and a space, in the order
    // given.
    EXPECT_EQ(server.offeredProtocols(), std::vector<std::string>{"myprotocol_1, other"});

    // The server echoes ordinary text, answers "binary" with four bytes and closes on "bye".
    EXPECT_TRUE(ws->send("{\"code\":101}"));
    EXPECT_TRUE(ws->send("binary"));
    EXPECT_TRUE(ws->send("bye"));
    ASSERT_TRUE(pump([&] { return recorder_.has(ws.get(), "close"); }));
    // The explicit length of 11 is the seven characters of "binary:" plus four data bytes. Without
    // it the string would end at the first zero byte.
    EXPECT_EQ(recorder_.of(ws.get()),
              (std::vector<std::string>{"open", "text:{\"code\":101}",
                                        std::string("binary:\x00\x01\x02\xff", 11), "close"}));
    EXPECT_EQ(ws->getReadyState(), WebSocket::State::Closed);
    EXPECT_FALSE(ws->send("late"));
}

TEST_F(WebSocketTest, SendBeforeOpenIsRefusedAndCloseEndsTheConnection) {
    WebSocketTestServer server;
    WebSocket ws;
    ASSERT_TRUE(ws.init(recorder_, server.url("ws", "/")));
    // No frame has run since init(), so the socket can't have reported open yet.
    EXPECT_FALSE(ws.send("too early"));
    ASSERT_TRUE(pump([&] { return recorder_.has(&ws, "open"); }));

    ws.close();
    // close() only starts the closing. The state is Closing, with sends refused, until the pumped
    // close event moves it to Closed.
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::Closing);
    EXPECT_FALSE(ws.send("closing"));
    ASSERT_TRUE(pump([&] { return recorder_.has(&ws, "close"); }));
    EXPECT_EQ(recorder_.of(&ws), (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(ws.getReadyState(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, FailedConnectsGiveErrorThenClose) {
    nettest::HttpTestServer silent;  // takes the upgrade request and never answers
    WebSocket refused;
    WebSocket slow;
    // Set before init() so that it applies to this connect. Half a second is well inside the five
    // that pump() waits.
    slow.setHandshakeTimeout(0.5);
    ASSERT_TRUE(
        refused.init(recorder_, "ws://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/"));
    ASSERT_TRUE(slow.init(recorder_, silent.url("ws", "/hang")));
    ASSERT_TRUE(
        pump([&] { return recorder_.has(&refused, "close") && recorder_.has(&slow, "close"); }));
    // Both failures give one error followed by one close, with no "open" before them. The two
    // sockets run together, so the lists also show that each got its own cause.
    EXPECT_EQ(recorder_.of(&refused), (std::vector<std::string>{"error:connection", "close"}));
    EXPECT_EQ(recorder_.of(&slow), (std::vector<std::string>{"error:timeout", "close"}));
    EXPECT_EQ(refused.getReadyState(), WebSocket::State::Closed);
}

TEST_F(WebSocketTest, TwoConnectionsAtOnceAreToldApart) {
    WebSocketTestServer server;
    const auto first = open(server.url("ws", "/"));
    const auto second = open(server.url("ws", "/"));
    ASSERT_TRUE(first->send("one"));
    ASSERT_TRUE(second->send("two"));
    // Waits for both echoes before comparing, so an echo delivered to the wrong socket would show
    // up in its list.
    ASSERT_TRUE(pump([&] {
        return recorder_.has(first.get(), "text:one") && recorder_.has(second.get(), "text:two");
    }));
    EXPECT_EQ(recorder_.of(first.get()), (std::vector<std::string>{"open", "text:one"}));
    EXPECT_EQ(recorder_.of(second.get()), (std::vector<std::string>{"open", "text:two"}));
}

TEST_F(WebSocketTest, ForgottenConnectionsKeepDeliveringOnOneWorkerThread) {
    WebSocketTestServer server;
    std::vector<std::unique_ptr<WebSocket>> replaced;
    replaced.push_back(open(server.url("ws", "/")));
    // Read after the first connection is up, so the worker thread is already in the count and four
    // more connections must add none.
    const int threads = threadCount();
    for (int i = 0; i < 4; ++i) {
        replaced.push_back(open(server.url("ws", "/")));
    }
    EXPECT_EQ(threadCount(), threads);
    WebSocket* const oldest = replaced.front().get();
    ASSERT_TRUE(oldest->send("still here"));
    // Makes the server end this connection without echoing the word. The newest socket must stay
    // open through it.
    ASSERT_TRUE(oldest->send("drop"));
    ASSERT_TRUE(pump([&] { return recorder_.has(oldest, "close"); }));
    EXPECT_EQ(recorder_.of(oldest), (std::vector<std::string>{"open", "text:still here", "close"}));
    EXPECT_EQ(replaced.back()->getReadyState(), WebSocket::State::Open);
}

TEST_F(WebSocketTest, WssVerifiesTheServerAgainstTheCaFile) {
    const nettest::TestCertificate certificate;
    ASSERT_TRUE(certificate.ok());
    WebSocketTestServer server(certificate.serverContext());

    const auto trusted = open(server.url("wss", "/"), {}, certificate.certFile());
    ASSERT_EQ(trusted->getReadyState(), WebSocket::State::Open);
    ASSERT_TRUE(trusted->send("secret"));
    ASSERT_TRUE(pump([&] { return recorder_.has(trusted.get(), "text:secret"); }));

    // Same server, but no CA file is given, so its certificate doesn't verify. The failure comes
    // as a connection error before any "open".
    const auto untrusted = open(server.url("wss", "/"));
    EXPECT_EQ(recorder_.of(untrusted.get()),
              (std::vector<std::string>{"error:connection", "close"}));
}

TEST_F(WebSocketTest, DeletingOrStoppingWithConnectionsRunningDeliversNothingMore) {
    WebSocketTestServer server;
    nettest::HttpTestServer silent;
    auto deleted = open(server.url("ws", "/"));
    const auto kept = open(server.url("ws", "/"));
    WebSocket connecting;
    ASSERT_TRUE(connecting.init(recorder_, silent.url("ws", "/hang")));
    ASSERT_TRUE(deleted->send("echo me"));
    // Deletes the socket right after its send, while the echo may still be on its way; that reply
    // then has no socket to go to.
    deleted.reset();
    ASSERT_TRUE(kept->send("echo me"));
    ASSERT_TRUE(pump([&] { return recorder_.has(kept.get(), "text:echo me"); }));

    const size_t before = recorder_.events.size();
    // Stops one open socket and one still waiting for its upgrade answer. Both end up Closed, but
    // neither gets a close event, so the event count must stand still.
    WebSocket::stopAllForTests();
    pump([] { return false; }, 0.1);
    EXPECT_EQ(recorder_.events.size(), before);
    EXPECT_EQ(kept->getReadyState(), WebSocket::State::Closed);
    EXPECT_EQ(connecting.getReadyState(), WebSocket::State::Closed);
    EXPECT_FALSE(kept->send("gone"));

    // Stopping isn't final: a socket made afterwards connects as usual.
    const auto again = open(server.url("ws", "/"));
    EXPECT_EQ(again->getReadyState(), WebSocket::State::Open);
}

}  // namespace

/*
 * Runs a development server, switches faults on, and checks what HTTP and WebSocket clients then
 * see. Each Faults test owns its server, so a switch left on does not reach the next test. Faults
 * are set either in the start options or later through a /control query, and both take the same
 * name=value pairs joined by &. The replies to the small ping and match request messages then show
 * whether the fault took effect. The last test needs no server: it checks how an argument list
 * becomes those start options.
 */
#include "devserver/command_line.h"
#include "devserver_client.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace devserver_test;
using Clock = std::chrono::steady_clock;

// The uid is pasted in without JSON escaping, so a quote or backslash in it would change the
// message. The normal answer has code 201.
std::string ping(const std::string& uid) {
    return R"({"code":101,"uid":")" + uid + R"(","c":""})";
}

// The fields other than uid are fixed, so requests from two uids can be paired with each other.
std::string matchRequest(const std::string& uid) {
    return R"({"code":102,"uid":")" + uid +
           R"(","gid":"234","nick":"n","pic":"1","vip":0,"mtype":1,"gf":"ag","mp":{}})";
}

// Gives the code in the JSON body, 1 when the change is accepted. The HTTP status is dropped, so
// the test that expects a 400 calls httpGet itself.
int control(uint16_t port, const std::string& query) {
    return codeOf(httpGet(port, "/control?" + query).body);
}

TEST(Faults, WithheldPongAtStartAndAtRunTime) {
    devserver::Options options;
    options.faults = "withhold_pong=1";
    RunningServer s(options);
    WsClient c(s.port);
    c.send(ping("9001"));
    // Sent behind the ping on the same connection: if the first frame back is the 202, the pong
    // was really withheld, with no need to wait for silence.
    c.send(matchRequest("9001"));
    const auto first = c.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(codeOf(*first), 202);  // the ping got nothing
    EXPECT_EQ(control(s.port, "withhold_pong=0"), 1);
    c.send(ping("9001"));
    const auto pong = c.next();
    ASSERT_TRUE(pong);
    EXPECT_EQ(codeOf(*pong), 201);
}

TEST(Faults, DelayedReplies) {
    RunningServer s;
    ASSERT_EQ(control(s.port, "reply_delay_ms=300"), 1);
    WsClient c(s.port);
    // Taken before the first send so that the whole delay is measured. Only a lower bound is
    // checked, since a loaded machine may take longer than 300 ms.
    const auto sent = Clock::now();
    c.send(ping("9101"));
    c.send(ping("9101"));
    ASSERT_TRUE(c.next());
    EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(300));
    ASSERT_TRUE(c.next());  // order kept
}

TEST(Faults, DroppedConnections) {
    RunningServer s;
    WsClient a(s.port);
    a.send(ping("9201"));
    // Shows that this connection was served before the fault, so the close that follows comes from
    // drop_frames.
    ASSERT_TRUE(a.next());
    ASSERT_EQ(control(s.port, "drop_frames=1"), 1);
    a.send(ping("9201"));
    EXPECT_FALSE(a.next());
    EXPECT_TRUE(a.closed);
    // One frame only: the next connection is served.
    WsClient b(s.port);
    b.send(ping("9201"));
    ASSERT_TRUE(b.next());
    // drop=1 closes every open connection at once.
    ASSERT_EQ(control(s.port, "drop=1"), 1);
    // Nothing was sent on b since its pong, so the close comes from the control request and not
    // from a frame.
    EXPECT_FALSE(b.next());
    EXPECT_TRUE(b.closed);
}

TEST(Faults, RefusedConnections) {
    RunningServer s;
    ASSERT_EQ(control(s.port, "refuse_connections=1"), 1);
    EXPECT_THROW(WsClient c(s.port), boost::system::system_error);
    // Plain HTTP must still get through while WebSocket connections are refused, or the switch
    // could not be turned off again.
    ASSERT_EQ(control(s.port, "refuse_connections=0"), 1);
    WsClient c(s.port);
    c.send(ping("9301"));
    EXPECT_TRUE(c.next());
}

TEST(Faults, MatchRequestAnsweredWith207) {
    RunningServer s;
    ASSERT_EQ(control(s.port, "match_207=1"), 1);
    WsClient c(s.port);
    c.send(matchRequest("9401"));
    const auto answer = c.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(codeOf(*answer), 207);
    EXPECT_EQ(codeOf(httpGet(s.port, "/control").body), 1);
    // The 207 must not leave the player in the queue. The search text has no space after the
    // colon, so it depends on the compact form of the JSON.
    EXPECT_NE(httpGet(s.port, "/control").body.find("\"waiting\":0"), std::string::npos);
}

TEST(Faults, FairPlayWarningAfterPairingAndOnDemand) {
    RunningServer s;
    // Here 101 is the type carried inside the 209 warning, not the message code of a ping.
    ASSERT_EQ(control(s.port, "warn_209=101"), 1);
    WsClient a(s.port);
    WsClient b(s.port);
    a.send(matchRequest("9501"));
    ASSERT_TRUE(a.next());
    b.send(matchRequest("9502"));
    for (WsClient* c : {&a, &b}) {
        const auto warning = c->nextWithCode(209);
        ASSERT_TRUE(warning);
        EXPECT_EQ(parse(*warning)["type"].GetInt(), 101);
    }
    // One query ends the warning after pairing and sends a warning of type 102 to the open
    // connections. The loop below reads with plain next(), so it also proves that no other frame
    // came between the two warnings.
    ASSERT_EQ(control(s.port, "warn_209=0&warn=102"), 1);
    for (WsClient* c : {&a, &b}) {
        const auto warning = c->next();
        ASSERT_TRUE(warning);
        EXPECT_EQ(codeOf(*warning), 209);
        EXPECT_EQ(parse(*warning)["type"].GetInt(), 102);
    }
}

TEST(Faults, GameApiFailureCodeAndSlowReply) {
    devserver::Options options;
    options.faults = "api_fail=1&api_fail_code=500";
    RunningServer s(options);
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/config?&uid=9601").body), 500);
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/get_bean_shop?&type=31&uid=9601").body), 500);
    // Accepted while the game API still answers 500, so api_fail does not reach /control.
    ASSERT_EQ(control(s.port, "api_fail=0&api_delay_ms=300"), 1);
    const auto sent = Clock::now();
    EXPECT_EQ(login(s.port, "9601")["code"].GetInt(), 1);
    EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(300));
    // The control endpoint itself is never slowed.
    EXPECT_EQ(control(s.port, "reset=1"), 1);
    EXPECT_NE(httpGet(s.port, "/control").body.find("\"api_delay_ms\":0"), std::string::npos);
}

TEST(Faults, BadControlRequestChangesNothing) {
    RunningServer s;
    // The valid switch stands before the unknown one on purpose: withhold_pong still reads 0
    // afterwards, so a query is taken whole or not at all.
    const auto r = httpGet(s.port, "/control?withhold_pong=1&no_such_switch=1");
    EXPECT_EQ(r.status, 400u);
    EXPECT_EQ(codeOf(r.body), 3);
    EXPECT_EQ(httpGet(s.port, "/control?match_207=yes").status, 400u);
    EXPECT_NE(httpGet(s.port, "/control").body.find("\"withhold_pong\":0"), std::string::npos);
}

TEST(CommandLine, ParsesPortTlsStateAndFaults) {
    devserver::Options o;
    std::string error;
    ASSERT_TRUE(devserver::parseCommandLine(
        {"--port", "0", "--tls", "c.pem", "k.pem", "--state", "s.db", "--fault", "withhold_pong=1",
         "--fault", "api_delay_ms=50", "--match-wait", "2000", "--table-idle", "30000", "--ladder",
         "0", "--log-frames"},
        o, error))
        << error;
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.tlsCert, "c.pem");
    EXPECT_EQ(o.tlsKey, "k.pem");
    EXPECT_EQ(o.stateFile, "s.db");
    EXPECT_EQ(o.faults, "withhold_pong=1&api_delay_ms=50");
    EXPECT_EQ(o.matchWaitMs, 2000);
    EXPECT_EQ(o.tableIdleMs, 30000);
    EXPECT_EQ(o.ladderPlayers, 0);
    // The default of 150 shows that the 0 above came from the argument.
    EXPECT_EQ(devserver::Options().ladderPlayers, 150);
    EXPECT_TRUE(o.logFrames);
    EXPECT_FALSE(devserver::Options().logFrames);

    // Each row breaks one rule: for example 70000 is above the highest port, 65535, --tls needs
    // both a certificate and a key, and --log-frames takes no value.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--port"},
        {"--port", "70000"},
        {"--port", "1", "--tls", "only-cert"},
        {"--port", "1", "--fault", "nothing=1"},
        {"--port", "1", "--fault", "withhold_pong"},
        {"--port", "1", "--verbose"},
        {"--port", "1", "--table-idle", "-5"},
        {"--port", "1", "--ladder", "-1"},
        {"--port", "1", "--log-frames=1"},
    };
    for (const auto& args : bad) {
        devserver::Options ignored;
        EXPECT_FALSE(devserver::parseCommandLine(args, ignored, error)) << args.size();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

#include "devserver/match_server.h"
#include "devserver_client.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace {

using namespace devserver_test;

std::string matchRequest(const std::string& uid, const std::string& gf, int vip = 5) {
    return R"({"code":102,"uid":")" + uid + R"(","gid":"234","nick":"n)" + uid +
           R"(","pic":"http://pic/)" + uid + R"(.png","vip":)" + std::to_string(vip) +
           R"(,"mtype":1,"gf":")" + gf + R"(","mp":{"nick1":"c)" + uid +
           R"(","pic1":"1","vip1":2,"nick2":"d","pic2":"1","vip2":3}})";
}

std::string gameMessage(const std::string& uid, int tid, const std::string& action) {
    return R"({"code":103,"tid":)" + std::to_string(tid) + R"(,"uid":")" + uid +
           R"(","msg":{"action":")" + action + R"(","data":{}}})";
}

std::string ping(const std::string& uid) {
    return R"({"code":101,"uid":")" + uid + R"(","c":""})";
}

int intOf(const std::string& frame, const char* name) {
    const auto doc = parse(frame);
    return doc.IsObject() && doc.HasMember(name) && doc[name].IsInt() ? doc[name].GetInt() : -999;
}

std::string strOf(const std::string& frame, const char* name) {
    const auto doc = parse(frame);
    return doc.IsObject() && doc.HasMember(name) && doc[name].IsString() ? doc[name].GetString()
                                                                         : "<none>";
}

// The next frame is the pong to a ping sent now: nothing else was queued for this client.
void expectNothingPending(WsClient& c, const std::string& uid) {
    c.send(ping(uid));
    const auto frame = c.next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(intOf(*frame, "code"), 201) << *frame;
}

struct Pair {
    int tableId = 0;
    std::string hostFrame;
    std::string guestFrame;
};

// a asks first, so a is the host (isFirst 0).
Pair pairUp(WsClient& a, WsClient& b, const std::string& ua, const std::string& ub,
            const std::string& gf = "ag") {
    Pair p;
    a.send(matchRequest(ua, gf));
    const auto searching = a.next();
    EXPECT_TRUE(searching);
    b.send(matchRequest(ub, gf, 7));
    const auto hostMatch = a.nextWithCode(202);
    const auto guestMatch = b.nextWithCode(202);  // b's matchCode 1 is skipped below
    EXPECT_TRUE(hostMatch && guestMatch);
    if (!hostMatch || !guestMatch)
        return p;
    p.hostFrame = *hostMatch;
    p.guestFrame = intOf(*guestMatch, "matchCode") == 2 ? *guestMatch : *b.nextWithCode(202);
    p.tableId = intOf(p.hostFrame, "tableId");
    return p;
}

TEST(MatchServer, AcceptsTheSubProtocolAndAnswersPings) {
    RunningServer s;
    WsClient c(s.port);
    EXPECT_EQ(c.acceptedProtocol, "myprotocol_1");
    c.send(ping("7001"));
    const auto pong = c.next();
    ASSERT_TRUE(pong);
    EXPECT_EQ(intOf(*pong, "code"), 201);
    // A line per connection always, a line per frame only when asked.
    EXPECT_TRUE(s.logged("ws 1 open"));
    EXPECT_FALSE(s.logged("ws 1 <"));
    EXPECT_FALSE(s.logged("ws 1 >"));

    devserver::Options verbose;
    verbose.logFrames = true;
    RunningServer v(verbose);
    WsClient d(v.port);
    d.send(ping("7002"));
    ASSERT_TRUE(d.next());
    EXPECT_TRUE(v.logged("ws 1 < {\"code\":101"));
    EXPECT_TRUE(v.logged("ws 1 > {\"code\":201}"));
}

TEST(MatchServer, MatchRequestIsAnsweredAtOnceThenPaired) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    a.send(matchRequest("7101", "ag"));
    const auto searching = a.next();
    ASSERT_TRUE(searching);
    EXPECT_EQ(intOf(*searching, "code"), 202);
    EXPECT_EQ(intOf(*searching, "matchCode"), 1);
    EXPECT_EQ(strOf(*searching, "uid"), "7101");

    b.send(matchRequest("7102", "ag", 7));
    const auto bSearching = b.next();
    ASSERT_TRUE(bSearching);
    EXPECT_EQ(intOf(*bSearching, "matchCode"), 1);
    const auto hostFrame = a.next();
    const auto guestFrame = b.next();
    ASSERT_TRUE(hostFrame && guestFrame);
    for (const auto* f : {&*hostFrame, &*guestFrame}) {
        EXPECT_EQ(intOf(*f, "code"), 202);
        EXPECT_EQ(intOf(*f, "matchCode"), 2);
        EXPECT_NE(intOf(*f, "tableId"), 0);
    }
    EXPECT_EQ(intOf(*hostFrame, "tableId"), intOf(*guestFrame, "tableId"));
    EXPECT_EQ(intOf(*hostFrame, "isFirst"), 0);
    EXPECT_EQ(intOf(*guestFrame, "isFirst"), 1);
    EXPECT_EQ(strOf(*hostFrame, "muid"), "7102");
    EXPECT_EQ(strOf(*hostFrame, "mnick"), "n7102");
    EXPECT_EQ(strOf(*hostFrame, "mpic"), "http://pic/7102.png");
    EXPECT_EQ(strOf(*hostFrame, "mvip"), "7");
    EXPECT_EQ(strOf(*guestFrame, "muid"), "7101");
    EXPECT_EQ(strOf(*guestFrame, "mvip"), "5");
    // Both get the host's "mp", as JSON text.
    for (const auto* f : {&*hostFrame, &*guestFrame}) {
        const auto mp = parse(strOf(*f, "mp"));
        ASSERT_TRUE(mp.IsObject()) << *f;
        EXPECT_STREQ(mp["nick1"].GetString(), "c7101");
    }
}

TEST(MatchServer, OnlySameQueueCodeIsPaired) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    a.send(matchRequest("7201", "ag"));
    ASSERT_TRUE(a.next());
    b.send(matchRequest("7202", "bd"));
    ASSERT_TRUE(b.next());
    expectNothingPending(a, "7201");
    expectNothingPending(b, "7202");
    EXPECT_EQ(intOf(httpGet(s.port, "/control").body, "waiting"), 2);
}

TEST(MatchServer, RelaysGameAndPropMessagesToTheOtherMemberOnly) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    WsClient outsider(s.port);
    const Pair p = pairUp(a, b, "7301", "7302");
    ASSERT_NE(p.tableId, 0);
    outsider.send(ping("7303"));
    ASSERT_TRUE(outsider.next());

    const std::string game = gameMessage("7301", p.tableId, "diceRoFinish");
    a.send(game);
    const auto relayed = b.next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, game);  // unchanged
    const std::string prop =
        R"({"code":110,"tid":)" + std::to_string(p.tableId) +
        R"(,"uid":"7302","msg":{"action":"propWudi","type":29,"user":2,"data":{"bout":2,"index":1}}})";
    b.send(prop);
    const auto relayedProp = a.next();
    ASSERT_TRUE(relayedProp);
    EXPECT_EQ(*relayedProp, prop);
    expectNothingPending(a, "7301");
    expectNothingPending(b, "7302");
    expectNothingPending(outsider, "7303");

    // Of no table: dropped, whatever table it names.
    outsider.send(gameMessage("7303", p.tableId, "G1"));
    expectNothingPending(a, "7301");
    expectNothingPending(b, "7302");
    // Routed by the sender's own table, not by the "tid" it names.
    const std::string stale = gameMessage("7301", p.tableId + 100, "G1");
    a.send(stale);
    const auto relayedStale = b.next();
    ASSERT_TRUE(relayedStale);
    EXPECT_EQ(*relayedStale, stale);
    expectNothingPending(outsider, "7303");
}

TEST(MatchServer, DropAfterPongAndRelaysHeldUntilTheNextConnection) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    const Pair p = pairUp(a, b, "7351", "7352");
    ASSERT_NE(p.tableId, 0);
    s.server.faults().dropAfterPong = 7352;
    b.send(ping("7352"));
    const auto pong = b.next();
    ASSERT_TRUE(pong);
    EXPECT_EQ(intOf(*pong, "code"), 201);  // the pong still goes out, then the connection
    EXPECT_FALSE(b.next());
    EXPECT_TRUE(b.closed);
    EXPECT_EQ(s.server.faults().dropAfterPong.load(), 0);  // once
    EXPECT_TRUE(s.logged("of 7352 dropped after its pong"));

    // Relays for the member between two connections wait for its next one, in order.
    const std::string first = gameMessage("7351", p.tableId, "moveFinish");
    const std::string second = gameMessage("7351", p.tableId, "nextPlayer");
    a.send(first);
    a.send(second);
    expectNothingPending(a, "7351");
    WsClient b2(s.port);
    b2.send(gameMessage("7352", p.tableId, "G1"));
    const auto heldFirst = b2.next();
    const auto heldSecond = b2.next();
    ASSERT_TRUE(heldFirst && heldSecond);
    EXPECT_EQ(*heldFirst, first);
    EXPECT_EQ(*heldSecond, second);
    const auto g1 = a.next();
    ASSERT_TRUE(g1);
    EXPECT_EQ(intOf(*g1, "code"), 103);
    expectNothingPending(b2, "7352");

    // Another uid's pong does not trip the switch.
    s.server.faults().dropAfterPong = 7352;
    expectNothingPending(a, "7351");
    expectNothingPending(a, "7351");
    EXPECT_EQ(s.server.faults().dropAfterPong.load(), 7352);
}

TEST(MatchServer, RoutesToTheNewestConnectionOfAUid) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    const Pair p = pairUp(a, b, "7401", "7402");
    ASSERT_NE(p.tableId, 0);
    WsClient b2(s.port);  // the old one stays open
    b2.send(ping("7402"));
    ASSERT_TRUE(b2.next());
    const std::string game = gameMessage("7401", p.tableId, "moveFinish");
    a.send(game);
    const auto relayed = b2.next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, game);
    expectNothingPending(b, "7402");
}

TEST(MatchServer, FrameNamingAnotherUidIsIgnored) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    WsClient c(s.port);
    const Pair p = pairUp(a, b, "7501", "7502");
    ASSERT_NE(p.tableId, 0);
    c.send(ping("7503"));
    ASSERT_TRUE(c.next());
    c.send(gameMessage("7501", p.tableId, "gameOver"));  // c pretends to be 7501
    expectNothingPending(b, "7502");
    EXPECT_TRUE(s.logged("uid 7501 on the connection of 7503"));
}

TEST(MatchServer, CancelLeavesTheQueueAndDissolvesAFreshTable) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    WsClient c(s.port);
    a.send(matchRequest("7601", "ag"));
    ASSERT_TRUE(a.next());
    a.send(R"({"code":106,"uid":"7601","gid":"234","gf":"ag"})");
    b.send(matchRequest("7602", "ag"));
    ASSERT_TRUE(b.next());
    expectNothingPending(a, "7601");  // no pairing with the cancelled request
    expectNothingPending(b, "7602");

    // Matched just as c gave up: the cancel dissolves the table, relays stop.
    c.send(matchRequest("7603", "ag"));
    ASSERT_TRUE(c.nextWithCode(202));
    const auto cMatch = c.nextWithCode(202);
    ASSERT_TRUE(cMatch);
    const int table = intOf(*cMatch, "tableId");
    ASSERT_TRUE(b.nextWithCode(202));
    c.send(R"({"code":106,"uid":"7603","gid":"234","gf":"ag","tid":)" + std::to_string(table) +
           "}");
    b.send(gameMessage("7602", table, "G1"));
    expectNothingPending(c, "7603");
    EXPECT_EQ(intOf(httpGet(s.port, "/control").body, "tables"), 0);
}

TEST(MatchServer, LeaveDissolvesTheTable) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    const Pair p = pairUp(a, b, "7701", "7702");
    ASSERT_NE(p.tableId, 0);
    b.send(R"({"code":108,"uid":"7702","gf":"ag","tid":)" + std::to_string(p.tableId) + "}");
    a.send(gameMessage("7701", p.tableId, "G1"));
    expectNothingPending(b, "7702");
    // Play again of a dissolved table re-pairs nothing.
    a.send(R"({"code":109,"gf":"ag","uid":"7701","tid":)" + std::to_string(p.tableId) + "}");
    expectNothingPending(a, "7701");
    expectNothingPending(b, "7702");
}

TEST(MatchServer, PlayAgainRepairsTheTableForBothMembers) {
    RunningServer s;
    WsClient a(s.port);
    WsClient b(s.port);
    const Pair p = pairUp(a, b, "7801", "7802");
    ASSERT_NE(p.tableId, 0);
    b.send(R"({"code":109,"gf":"ag","uid":"7802","tid":)" + std::to_string(p.tableId) + "}");
    const auto hostAgain = a.next();
    const auto guestAgain = b.next();
    ASSERT_TRUE(hostAgain && guestAgain);
    EXPECT_EQ(intOf(*hostAgain, "matchCode"), 2);
    EXPECT_EQ(intOf(*guestAgain, "matchCode"), 2);
    const int fresh = intOf(*hostAgain, "tableId");
    EXPECT_NE(fresh, 0);
    EXPECT_NE(fresh, p.tableId);
    EXPECT_EQ(intOf(*guestAgain, "tableId"), fresh);
    EXPECT_EQ(intOf(*hostAgain, "isFirst"), 0);
    EXPECT_EQ(strOf(*guestAgain, "muid"), "7801");
    // Relays follow the fresh table.
    const std::string game = gameMessage("7801", fresh, "G1");
    a.send(game);
    const auto relayed = b.next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, game);
}

TEST(MatchServer, GameOverSetsTheStarsAndBadValuesAreIgnored) {
    RunningServer s;
    login(s.port, "7901");
    WsClient a(s.port);
    a.send(
        R"({"code":107,"uid":"7901","gid":"234","nick":"x","pic":"1","ver":"50","type":2,"value":12})");
    a.send(R"({"code":107,"uid":"7901","gid":"234","type":1,"value":-3})");
    a.send(R"({"code":107,"uid":"7901","gid":"234","type":1,"value":"4"})");
    expectNothingPending(a, "7901");
    EXPECT_EQ(login(s.port, "7901")["star"].GetInt(), 12);
}

TEST(MatchServer, MalformedFramesAreIgnored) {
    RunningServer s;
    WsClient a(s.port);
    for (const char* f :
         {"", "nonsense", "[1,2]", R"({"code":"101"})", R"({"code":1.5})", R"({"code":102})",
          R"({"code":999,"uid":"8001"})", R"({"code":103,"uid":"8001"})"}) {
        a.send(f);
    }
    expectNothingPending(a, "8001");
}

// The frame handler without sockets, on a clock of its own.
class Recorder : public devserver::MatchTransport {
public:
    void send(devserver::ConnId conn, const std::string& text) override {
        sent.push_back({conn, text});
    }
    void close(devserver::ConnId conn) override { closed.push_back(conn); }
    std::vector<std::pair<devserver::ConnId, std::string>> sent;
    std::vector<devserver::ConnId> closed;
};

// The frame handler on a clock the test moves.
struct ClockedServer {
    explicit ClockedServer(const devserver::MatchSettings& settings)
        : server(
              transport, faults, nullptr, quiet, [this] { return now; }, settings) {}
    const devserver::Log quiet{[](const std::string&) {}};
    Recorder transport;
    devserver::Faults faults;
    long long now = 0;
    devserver::MatchServer server;
};

devserver::MatchSettings windows(long long waitMs, long long tableIdleMs) {
    devserver::MatchSettings settings;
    settings.waitWindowMs = waitMs;
    settings.tableIdleMs = tableIdleMs;
    return settings;
}

TEST(MatchServer, RequestsOlderThanTheWaitWindowAreNotPaired) {
    ClockedServer clocked(windows(5000, 120000));
    auto& server = clocked.server;
    auto& transport = clocked.transport;
    long long& now = clocked.now;
    server.onOpen(1);
    server.onOpen(2);
    server.onOpen(3);
    server.onFrame(1, matchRequest("1", "ag"));
    now = 5001;
    server.onFrame(2, matchRequest("2", "ag"));
    EXPECT_EQ(server.tableCount(), 0u);
    EXPECT_EQ(server.waiting(), 1u);
    now = 10000;  // within 2's window
    server.onFrame(3, matchRequest("3", "ag"));
    EXPECT_EQ(server.tableCount(), 1u);
    ASSERT_EQ(transport.sent.size(), 5u);  // three answers, two match results
    EXPECT_EQ(transport.sent[3].first, 2u);
    EXPECT_EQ(intOf(transport.sent[3].second, "isFirst"), 0);
    EXPECT_EQ(transport.sent[4].first, 3u);
}

TEST(MatchServer, RelaysHeldForAMemberWithoutConnectionAreBounded) {
    devserver::MatchSettings settings;
    settings.maxHeldFrames = 2;
    ClockedServer clocked(settings);
    auto& server = clocked.server;
    auto& transport = clocked.transport;
    server.onOpen(1);
    server.onFrame(1, matchRequest("1", "ag"));
    server.onOpen(2);
    server.onFrame(2, matchRequest("2", "ag"));
    server.onClose(2);
    transport.sent.clear();
    for (const char* action : {"a", "b", "c"})
        server.onFrame(1, gameMessage("1", 1, action));
    EXPECT_TRUE(transport.sent.empty());
    server.onOpen(3);
    server.onFrame(3, ping("2"));
    ASSERT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(transport.sent[0], std::make_pair(devserver::ConnId(3), gameMessage("1", 1, "a")));
    EXPECT_EQ(transport.sent[1], std::make_pair(devserver::ConnId(3), gameMessage("1", 1, "b")));
    EXPECT_EQ(intOf(transport.sent[2].second, "code"), 201);
    // A dissolved table takes what was held with it.
    server.onClose(3);
    server.onFrame(1, gameMessage("1", 1, "d"));
    server.onFrame(1, R"({"code":108,"uid":"1","gf":"ag","tid":1})");
    server.onOpen(4);
    transport.sent.clear();
    server.onFrame(4, ping("2"));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(intOf(transport.sent[0].second, "code"), 201);
}

TEST(MatchServer, TablesWithoutConnectionsAreDissolvedAfterTheIdleWindow) {
    ClockedServer clocked(windows(10000, 60000));
    auto& server = clocked.server;
    auto& transport = clocked.transport;
    long long& now = clocked.now;

    // Pairs that leave without a 108, as a killed client does.
    const int pairs = 3000;
    devserver::ConnId conn = 1;
    for (int i = 0; i < pairs; ++i) {
        const std::string host = std::to_string(100000 + 2 * i);
        const std::string guest = std::to_string(100001 + 2 * i);
        server.onOpen(conn);
        server.onFrame(conn, matchRequest(host, "ag"));
        server.onOpen(conn + 1);
        server.onFrame(conn + 1, matchRequest(guest, "ag"));
        server.onClose(conn);
        server.onClose(conn + 1);
        conn += 2;
    }
    ASSERT_EQ(server.tableCount(), size_t(pairs));
    EXPECT_EQ(server.connectionCount(), 0u);

    // Within the window a reconnect of one member keeps its table, relays included.
    now = 50000;
    server.sweep();
    EXPECT_EQ(server.tableCount(), size_t(pairs));
    server.onOpen(conn);
    server.onFrame(conn, ping("100000"));
    server.onOpen(conn + 1);
    server.onFrame(conn + 1, ping("100001"));
    now = 200000;
    server.sweep();
    EXPECT_EQ(server.tableCount(), 1u);
    transport.sent.clear();
    server.onFrame(conn, gameMessage("100000", 1, "roll"));
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].first, conn + 1);

    // Once both have gone, the window counts from the last close.
    server.onClose(conn);
    now = 250000;
    server.onClose(conn + 1);
    now = 250000 + 60000;
    server.sweep();
    EXPECT_EQ(server.tableCount(), 1u);
    now += 1;
    server.sweep();
    EXPECT_EQ(server.tableCount(), 0u);
    EXPECT_EQ(server.waiting(), 0u);
}

TEST(MatchServer, RunningServerReclaimsAbandonedTables) {
    devserver::Options options;
    options.tableIdleMs = 0;
    RunningServer s(options);
    {
        WsClient a(s.port);
        WsClient b(s.port);
        pairUp(a, b, "7701", "7702");
    }
    // No frame comes after: the server sweeps on its own, about once a second.
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (httpGet(s.port, "/control").body.find("\"tables\":0") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd none{-1, 0, 0};
        poll(&none, 0, 20);  // between looks at the server, not a wait for the outcome
    }
    EXPECT_NE(httpGet(s.port, "/control").body.find("\"tables\":0"), std::string::npos);
    EXPECT_TRUE(s.logged("dissolved (no connection"));
}

}  // namespace

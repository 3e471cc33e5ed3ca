// Hostile requests and frames, each refused the way it should be while a normal client keeps
// being served and the stored state stays whole.
#include "devserver_client.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using namespace devserver_test;

std::string ping(const std::string& uid) {
    return R"({"code":101,"uid":")" + uid + R"(","c":""})";
}

std::string matchRequest(const std::string& uid, const std::string& nick = "n",
                         const std::string& mp = "{}") {
    return R"({"code":102,"uid":")" + uid + R"(","gid":"234","nick":")" + nick +
           R"(","pic":"1","vip":0,"mtype":1,"gf":"hx","mp":)" + mp + "}";
}

std::string gameMessage(const std::string& uid, int tid, const std::string& data) {
    return R"({"code":103,"tid":)" + std::to_string(tid) + R"(,"uid":")" + uid +
           R"(","msg":{"action":"roll","data":")" + data + R"("}})";
}

// The normal client is still served: its login, its pings.
void expectServed(uint16_t port, WsClient& normal, const std::string& what) {
    EXPECT_EQ(login(port, "20001")["code"].GetInt(), 1) << what;
    normal.send(ping("20001"));
    const auto pong = normal.next();
    ASSERT_TRUE(pong) << what;
    EXPECT_EQ(codeOf(*pong), 201) << what;
}

// Seats a (first) and b at one table; its id, or 0.
int seat(WsClient& a, WsClient& b, const std::string& ua, const std::string& ub) {
    a.send(matchRequest(ua));
    if (!a.nextWithCode(202))
        return 0;
    b.send(matchRequest(ub));
    const auto matched = a.nextWithCode(202);
    return matched ? parse(*matched)["tableId"].GetInt() : 0;
}

void expectCleanLog(const RunningServer& s) {
    for (const std::string& line : s.lines()) {
        for (const char c : line) {
            ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7f) << line;
        }
        EXPECT_NE(line.rfind("forged", 0), 0u) << line;
    }
}

TEST(Hostile, RequestsAreRefusedAndTheStateStaysWhole) {
    const TempState state("hostile");
    devserver::Options options;
    options.stateFile = state.path;
    int victimDiamonds = 0;
    {
        RunningServer s(options);
        WsClient normal(s.port);
        const auto victim = login(s.port, "victim");
        victimDiamonds = victim["bn"].GetInt();
        ASSERT_EQ(codeOf(change(s.port, "victim", keysOf(victim), "ctype=3&key=bn&num=7")), 1);
        victimDiamonds += 7;

        struct Case {
            std::string target;
            unsigned status;
            int code;
        };
        const std::string huge = "9223372036854775000";
        const std::vector<Case> cases = {
            // The rank list: a huge start is an empty page, a negative one a bad parameter.
            {"/wapi/get_rank_info?uid=victim&start=" + huge + "&limit=100", 200, 1},
            {"/wapi/get_rank_info?uid=victim&start=1&limit=" + huge, 200, 1},
            {"/wapi/get_rank_info?uid=victim&start=-1&limit=10", 200, 3},
            // Uids that would be stored cut, broken or forging log lines.
            {"/wapi/config?&ch=1&uid=victim%00x", 400, 3},
            {"/wapi/config?&ch=1&uid=%ff", 400, 3},
            {"/wapi/config?&ch=1&uid=%ed%b0%80", 400, 3},
            {"/wapi/config?&ch=1&uid=" + std::string(65, 'a'), 400, 3},
            {"/wapi/config?&ch=1&uid=x%0d%0aforged%20line", 400, 3},
            {"/wapi/get_bean_shop?type=31&uid=victim%00x", 400, 3},
            {"/wapi/urp_ctl_data_cr?x=AAAA&uid=%c0%80", 400, 3},
        };
        for (const Case& c : cases) {
            const auto r = httpGet(s.port, c.target);
            EXPECT_EQ(r.status, c.status) << c.target;
            EXPECT_EQ(codeOf(r.body), c.code) << c.target;
            expectServed(s.port, normal, c.target);
        }
        const auto page = parse(httpGet(s.port, cases[0].target).body);
        EXPECT_EQ(page["rankList"].Size(), 0u);
        // A huge limit is cut to a page of 100 (the regulars fill it).
        EXPECT_EQ(parse(httpGet(s.port, cases[1].target).body)["rankList"].Size(), 100u);
        // The longest acceptable uid still logs in, and the empty one gets a fresh uid.
        EXPECT_EQ(login(s.port, std::string(64, 'a'))["code"].GetInt(), 1);
        EXPECT_EQ(std::string(login(s.port, "")["uid"].GetString()).size(), 8u);
        expectCleanLog(s);
    }
    RunningServer again(options);
    const auto victim = login(again.port, "victim");
    EXPECT_EQ(victim["bn"].GetInt(), victimDiamonds);
    EXPECT_EQ(codeOf(httpGet(again.port, "/wapi/get_bean_shop?type=31&uid=victim").body), 1);
    EXPECT_EQ(codeOf(httpGet(again.port, "/wapi/get_bean_shop?type=31&uid=x").body), 4);
}

TEST(Hostile, FramesAreRefusedAndNotRelayed) {
    RunningServer s;
    WsClient normal(s.port);
    WsClient a(s.port);
    WsClient b(s.port);
    const int tid = seat(a, b, "21001", "21002");
    ASSERT_NE(tid, 0);
    ASSERT_TRUE(b.nextWithCode(202));
    ASSERT_TRUE(b.nextWithCode(202));

    // Raw bytes that are not UTF-8 never get this far: the WebSocket layer closes a connection
    // whose text frame holds them (1007).
    for (const std::string data : {"\xff", "\xed\xb0\x80", "\xc0\x80"}) {
        WsClient raw(s.port);
        raw.send(ping("21003"));
        ASSERT_TRUE(raw.nextWithCode(201));
        raw.send(gameMessage("21003", tid, data));
        EXPECT_FALSE(raw.next());
        EXPECT_TRUE(raw.closed);
    }

    struct Case {
        std::string frame;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {gameMessage("21001", tid, "\\udc00"), "not valid UTF-8"},
        {gameMessage("21001", tid, "\\ud800x"), "not valid UTF-8"},
        {R"({"code":101,"uid":"x\r\nforged line"})", "not acceptable"},
        {R"({"code":101,"uid":"a\u0000b"})", "not acceptable"},
        {ping(std::string(65, '7')), "not acceptable"},
        {matchRequest("21001", "\\udc00"), "not valid UTF-8"},
        {matchRequest("21001", "n", R"({"x":")" + std::string(5000, 'm') + R"("})"), "mp of"},
    };
    for (const Case& c : cases) {
        a.send(c.frame);
        a.send(ping("21001"));  // answered once the frame before it is dealt with
        ASSERT_TRUE(a.nextWithCode(201)) << c.frame;
        EXPECT_TRUE(s.logged(c.logged)) << c.frame;
        // Nothing reached the peer, and the sender keeps its table.
        b.send(ping("21002"));
        const auto next = b.next();
        ASSERT_TRUE(next) << c.frame;
        EXPECT_EQ(codeOf(*next), 201) << c.frame << " relayed as " << *next;
        expectServed(s.port, normal, c.frame);
    }
    EXPECT_FALSE(a.closed);
    a.send(gameMessage("21001", tid, "ok"));
    const auto relayed = b.next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(*relayed, gameMessage("21001", tid, "ok"));
    expectCleanLog(s);
}

TEST(Hostile, PeerThatDoesNotReadIsClosedAtItsCap) {
    devserver::Options options;
    options.maxQueuedBytes = 1 << 20;
    RunningServer s(options);
    WsClient a(s.port);
    WsClient slow(s.port);
    const int tid = seat(a, slow, "22001", "22002");
    ASSERT_NE(tid, 0);

    // 60 KB frames until the server gives up on the reader; past what the sockets can hold.
    const std::string frame = gameMessage("22001", tid, std::string(60000, 'f'));
    int sent = 0;
    while (sent < 600 && !s.logged("does not read")) {
        a.send(frame);
        ++sent;
    }
    EXPECT_TRUE(s.logged("does not read; closed (1008)"));
    // The sender is still served, and the reader finds its connection ended.
    a.send(ping("22001"));
    EXPECT_TRUE(a.nextWithCode(201));
    int read = 0;
    while (!slow.closed && read < 1000) {
        slow.next();
        ++read;
    }
    EXPECT_TRUE(slow.closed);
    EXPECT_NE(httpGet(s.port, "/control").body.find("\"connections\":1"), std::string::npos);
}

TEST(Hostile, FailedSaveIsAFailureAndChangesNothing) {
    const TempState state("failed_save");
    devserver::Options options;
    options.stateFile = state.path;
    RunningServer s(options);
    const auto reply = login(s.port, "23001");
    const int diamonds = reply["bn"].GetInt();
    const Login keys = keysOf(reply);

    // Another writer holds the database, so every write of the server fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(state.path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::vector<std::string> changes = {
        "/wapi/urp_ctl_data_cr?x=" + encryptQuery("ctype=3&key=bn&num=50", keys.key, keys.iv) +
            "&uid=23001",
        "/wapi/bean_shop_exchange?id=31_0&uid=23001",
        "/wapi/config?&ch=1&uid=23001",
        "/wapi/config?&ch=1&uid=23002",
    };
    for (const std::string& target : changes) {
        const auto r = httpGet(s.port, target);
        EXPECT_EQ(r.status, 500u) << target;
        EXPECT_EQ(codeOf(r.body), 7) << target;
    }
    EXPECT_TRUE(s.logged("could not be saved"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Memory did not take the changes either; the old keys still decrypt.
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/get_bean_shop?type=31&uid=23002").body), 4);
    EXPECT_EQ(codeOf(change(s.port, "23001", keys, "ctype=3&key=bn&num=1")), 1);
    EXPECT_EQ(login(s.port, "23001")["bn"].GetInt(), diamonds + 1);
}

}  // namespace

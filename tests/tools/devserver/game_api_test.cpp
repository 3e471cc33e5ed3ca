/*
 * Plays a game client against the server's HTTP API and checks the JSON codes, the player state
 * and the avatar pictures that come back. Most tests log in first, because a login creates the
 * player and hands out the key and iv with which later goods changes are encrypted. A further
 * login then serves as the way to read the stored state back. Stars and match results enter
 * through the WebSocket side, and the rank list and tasks are read over HTTP afterwards. Code 1
 * means success, and the refusals are told apart by other codes.
 */
#include "devserver_client.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

namespace {

using namespace devserver_test;

// The login reply's goods as id -> num.
std::map<std::string, int> goodsOf(const rapidjson::Document& reply) {
    // If an id came twice, the later num would win. Callers index the result with [], which yields
    // 0 for goods the player does not hold.
    std::map<std::string, int> out;
    for (const auto& g : reply["is"].GetArray())
        out[g["id"].GetString()] = g["num"].GetInt();
    return out;
}

TEST(GameApi, LoginReplyCarriesKeyMaterialAndPlayerState) {
    RunningServer s;
    const auto reply = login(s.port, "1001");
    ASSERT_TRUE(reply.IsObject());
    EXPECT_EQ(reply["code"].GetInt(), 1);
    const std::string ck = reply["ck"].GetString();
    ASSERT_GT(ck.size(), 12u);
    // The first 12 characters of ck are left unchecked; what follows must be decimal digits. The
    // size check above makes sure that something follows, as an empty rest would pass too.
    EXPECT_EQ(ck.substr(12).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(std::string(reply["ci"].GetString()).size(), 16u);
    ASSERT_TRUE(reply["ct"].IsInt());
    EXPECT_NE(reply["ct"].GetInt(), 0);
    EXPECT_NE(reply["ct"].GetInt(), 1);
    EXPECT_TRUE(reply["cd"].IsInt());
    ASSERT_TRUE(reply["is"].IsArray());
    for (const auto& g : reply["is"].GetArray()) {
        EXPECT_TRUE(g["day"].IsInt() && g["expire"].IsInt64() && g["id"].IsString() &&
                    g["num"].IsInt() && g["type"].IsInt());
    }
    EXPECT_TRUE(reply["bn"].IsInt());
    EXPECT_TRUE(reply["star"].IsInt());
    EXPECT_STREQ(reply["uid"].GetString(), "1001");
    EXPECT_TRUE(reply["hd"].IsInt());

    // Every login issues fresh material; an empty uid is given one.
    const auto again = login(s.port, "1001");
    EXPECT_STRNE(again["ck"].GetString(), reply["ck"].GetString());
    const auto anonymous =
        parse(httpGet(s.port, "/wapi/config?&ch=1&ver=50&ct=1&gid=234&uid=").body);
    EXPECT_FALSE(std::string(anonymous["uid"].GetString()).empty());
}

TEST(GameApi, SignInWeekStartsWithTodayClaimable) {
    RunningServer s;
    const auto reply = login(s.port, "1002");
    // Day 1 is today (state 2), nothing signed yet.
    EXPECT_EQ(reply["cd"].GetInt(), 2);
    const Login keys = keysOf(reply);
    // The claim travels as an encrypted goods change, like a purchase or a spent prop, and the
    // next login shows it by cd moving from 2 to 10000003.
    EXPECT_EQ(codeOf(change(s.port, "1002", keys, "ch=1&ctype=91&key=s0&num=2&f=1&i=0")), 1);
    EXPECT_EQ(login(s.port, "1002")["cd"].GetInt(), 10000003);
    // The same day cannot be claimed twice.
    const Login next = keysOf(login(s.port, "1002"));
    EXPECT_NE(codeOf(change(s.port, "1002", next, "ch=1&ctype=92&key=s0&num=4&f=2&i=1")), 1);
}

TEST(GameApi, ShopTabsListOffersWithEveryMember) {
    RunningServer s;
    // The shop answers code 4 to a uid it does not know, so the player has to exist before the
    // tabs are read.
    login(s.port, "1003");
    for (int type = 31; type <= 34; ++type) {
        const auto reply =
            parse(httpGet(s.port,
                          "/wapi/get_bean_shop?&type=" + std::to_string(type) + "&gid=234&uid=1003")
                      .body);
        ASSERT_EQ(reply["code"].GetInt(), 1) << type;
        ASSERT_TRUE(reply["shopList"].IsArray());
        // Without this an empty list would skip the loop below and the test would pass without
        // checking an offer.
        ASSERT_GT(reply["shopList"].Size(), 0u);
        for (const auto& o : reply["shopList"].GetArray()) {
            for (const char* m : {"b", "dis", "ix", "p", "qb", "type", "ver"}) {
                EXPECT_TRUE(o[m].IsInt()) << m;
            }
            EXPECT_TRUE(o["id"].IsString());
            ASSERT_TRUE(o["is"].IsArray());
            EXPECT_EQ(o["type"].GetInt(), type);
        }
    }
    // 35 is the first type past the accepted range 31 to 34; it is a bad parameter, not an empty
    // tab.
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/get_bean_shop?&type=35&gid=234&uid=1003").body), 3);
}

TEST(GameApi, PurchaseDeductsThePriceAndGrantsTheGoods) {
    RunningServer s;
    const int before = login(s.port, "1004")["bn"].GetInt();
    const auto shop = parse(httpGet(s.port, "/wapi/get_bean_shop?&type=33&gid=234&uid=1004").body);
    // Id, price and goods are read from the shop's own reply, so the test keeps working when the
    // offers change. The reference points into shop, which must outlive it.
    const auto& offer = shop["shopList"][0];
    const std::string id = offer["id"].GetString();
    const int price = offer["b"].GetInt();
    const std::string goods = offer["is"][0]["id"].GetString();
    // A precondition: if the first offer cost more than a new player holds, the purchase below
    // would be refused for that reason.
    ASSERT_LE(price, before);

    EXPECT_EQ(
        codeOf(httpGet(s.port, "/wapi/bean_shop_exchange?id=" + id + "&gid=234&uid=1004").body), 1);
    const auto after = login(s.port, "1004");
    EXPECT_EQ(after["bn"].GetInt(), before - price);
    EXPECT_EQ(goodsOf(after).count(goods), 1u);

    // A head owned for ever is not sold again, and an unknown offer is refused; both keep the
    // diamonds.
    EXPECT_NE(
        codeOf(httpGet(s.port, "/wapi/bean_shop_exchange?id=" + id + "&gid=234&uid=1004").body), 1);
    EXPECT_NE(codeOf(httpGet(s.port, "/wapi/bean_shop_exchange?id=nope&gid=234&uid=1004").body), 1);
    EXPECT_EQ(login(s.port, "1004")["bn"].GetInt(), before - price);
}

TEST(GameApi, PurchaseBeyondTheDiamondsIsRefused) {
    RunningServer s;
    const auto reply = login(s.port, "1005");
    const int diamonds = reply["bn"].GetInt();
    // The skins' for-ever options cost more than a new player holds.
    EXPECT_LT(diamonds, 480);
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/bean_shop_exchange?id=p1&gid=234&uid=1005").body), 6);
    EXPECT_EQ(login(s.port, "1005")["bn"].GetInt(), diamonds);
}

TEST(GameApi, EncryptedGoodsChangeIsDecryptedAndApplied) {
    RunningServer s;
    const auto reply = login(s.port, "1006");
    const int diamonds = reply["bn"].GetInt();
    const int s1 = goodsOf(reply)["s1"];
    const Login keys = keysOf(reply);

    // A prop spent, diamonds granted, a skin lent for 7 days; i is only logged.
    EXPECT_EQ(codeOf(change(s.port, "1006", keys, "ch=1&ctype=17&key=s1&num=-1&f=1&i=0")), 1);
    EXPECT_EQ(codeOf(change(s.port, "1006", keys, "ch=1&ctype=3&key=bn&num=10&f=2&i=1")), 1);
    EXPECT_EQ(codeOf(change(s.port, "1006", keys, "ch=1&ctype=17&key=p3&num=1&f=1&day=7&i=1")), 1);
    // The log holds the decrypted fields, which shows that the server read the plain text and did
    // not merely accept the request.
    EXPECT_TRUE(s.logged("i=1 ctype=3 key=bn num=10"));

    const auto after = login(s.port, "1006");
    EXPECT_EQ(after["bn"].GetInt(), diamonds + 10);
    EXPECT_EQ(goodsOf(after)["s1"], s1 - 1);
    // Stays false if p3 is missing altogether, so the check after the loop covers both the grant
    // and its end date. An expire above 0 marks goods that run out.
    bool lent = false;
    for (const auto& g : after["is"].GetArray()) {
        if (std::string(g["id"].GetString()) == "p3")
            lent = g["expire"].GetInt64() > 0;
    }
    EXPECT_TRUE(lent);
}

TEST(GameApi, PreviousKeyStillWorksButNotTheOneBefore) {
    RunningServer s;
    const Login first = keysOf(login(s.port, "1007"));
    const Login second = keysOf(login(s.port, "1007"));
    // After two logins the first key is the previous one and still opens a request, so a change
    // encrypted just before a new login is not lost.
    EXPECT_EQ(codeOf(change(s.port, "1007", first, "ch=1&ctype=3&key=bn&num=1&f=2&i=0")), 1);
    EXPECT_EQ(codeOf(change(s.port, "1007", second, "ch=1&ctype=3&key=bn&num=1&f=2&i=1")), 1);
    // Only the issuing of a third key matters here. It makes second the previous key and pushes
    // first out, hence the code 5 below.
    login(s.port, "1007");
    EXPECT_EQ(codeOf(change(s.port, "1007", first, "ch=1&ctype=3&key=bn&num=1&f=2&i=2")), 5);
}

TEST(GameApi, WrongKeyOrBadChangeIsRefusedAndChangesNothing) {
    RunningServer s;
    const auto reply = login(s.port, "1008");
    const int diamonds = reply["bn"].GetInt();
    const Login keys = keysOf(reply);
    // The iv is the real one, so the key alone makes this request fail.
    const Login wrong{"0123456789abcdef", keys.iv};

    EXPECT_EQ(codeOf(change(s.port, "1008", wrong, "ch=1&ctype=3&key=bn&num=50&f=2&i=0")), 5);
    // Another user's key does not open this user's requests.
    const Login other = keysOf(login(s.port, "1009"));
    EXPECT_EQ(codeOf(change(s.port, "1008", other, "ch=1&ctype=3&key=bn&num=50&f=2&i=0")), 5);
    // These are encrypted with the right key, so the refusal comes from their content and not from
    // decryption. The codes differ by case, which is why the loop only asks for something other
    // than 1.
    const std::string refused[] = {
        "ch=1&ctype=3&num=50&f=2&i=0",           // no goods
        "ch=1&ctype=3&key=bn&num=lots&f=2&i=0",  // num not a number
        "ch=1&ctype=3&key=xx9&num=1&f=2&i=0",    // unknown goods
        "ch=1&ctype=17&key=bn&num=-100000&f=1",  // more diamonds than held
        "ch=1&ctype=17&key=s0&num=-99&f=1",      // more props than held
    };
    for (const auto& plain : refused) {
        EXPECT_NE(codeOf(change(s.port, "1008", keys, plain)), 1) << plain;
    }
    // These go into x unencrypted. The first has characters outside the standard Base64 alphabet,
    // and the four characters of the second can carry only three bytes.
    const std::string garbage[] = {"not-base64!", "QUJD", ""};
    for (const auto& x : garbage) {
        EXPECT_NE(
            codeOf(httpGet(s.port, "/wapi/urp_ctl_data_cr?x=" + x + "&gid=234&uid=1008").body), 1)
            << x;
    }
    // One check at the end covers the refusals above: any of them applied by mistake, such as
    // num=50, would show in the balance.
    EXPECT_EQ(login(s.port, "1008")["bn"].GetInt(), diamonds);
}

// Stars come from the match server's star message.
void setStars(uint16_t port, const std::string& uid, int stars) {
    WsClient a(port);
    a.send(R"({"code":107,"uid":")" + uid +
           R"(","gid":"234","nick":"n","pic":"1","ver":"50","type":23,"value":)" +
           std::to_string(stars) + "}");
    // The star message is not answered in a way this helper waits for. The ping behind it on the
    // same connection is answered after it, so once the 201 arrives the caller can read the new
    // stars over HTTP.
    a.send(R"({"code":101,"uid":")" + uid + R"(","c":""})");
    // A failed ASSERT leaves only this helper, not the calling test, which would go on with the
    // old stars.
    ASSERT_TRUE(a.nextWithCode(201));
}

// Asks for the first 100 rows. The uid decides the rank member of the reply, the caller's own
// place, and not which rows are listed.
rapidjson::Document rankPage(uint16_t port, const std::string& uid) {
    return parse(
        httpGet(port, "/wapi/get_rank_info?rid=234&type=1&start=0&limit=100&gid=234&uid=" + uid)
            .body);
}

TEST(GameApi, RankListIsOrderedByStarsWithTheCallersPlace) {
    devserver::Options options;
    // Turns off the generated players, 150 by default, so that the list holds just the players
    // this test creates.
    options.ladderPlayers = 0;
    RunningServer s(options);
    login(s.port, "2001");
    login(s.port, "2002");
    login(s.port, "2003");
    // The stars are set in the opposite order to the uids of an unranked 2001, a leading 2002 and
    // a second 2003, so the list cannot be confused with login order alone.
    setStars(s.port, "2002", 9);
    setStars(s.port, "2003", 4);
    const auto reply = rankPage(s.port, "2003");
    ASSERT_EQ(reply["code"].GetInt(), 1);
    ASSERT_TRUE(reply["rankList"].IsArray());
    // A player without stars is not ranked.
    ASSERT_EQ(reply["rankList"].Size(), 2u);
    const auto& rows = reply["rankList"];
    EXPECT_STREQ(rows[0]["uid"].GetString(), "2002");
    EXPECT_STREQ(rows[1]["uid"].GetString(), "2003");
    for (unsigned i = 0; i < rows.Size(); ++i) {
        const auto& r = rows[i];
        // Places count from 1 while rows count from 0, so the first row carries num 1.
        EXPECT_EQ(r["num"].GetInt(), int(i) + 1);
        EXPECT_TRUE(r["awardType"].IsInt() && r["is"].IsArray() && r["nick"].IsString() &&
                    r["pic"].IsString() && r["score"].IsInt() && r["param"].IsString());
    }
    EXPECT_EQ(rows[0]["score"].GetInt(), 9);
    EXPECT_EQ(reply["rank"].GetInt(), 2);
    // -1 stands for a known player without a place, here one with no stars.
    EXPECT_EQ(rankPage(s.port, "2001")["rank"].GetInt(), -1);
    // The next login agrees with the list.
    EXPECT_EQ(login(s.port, "2002")["star"].GetInt(), 9);
}

TEST(GameApi, RegularsFillTheRankListAroundTheRealPlayers) {
    RunningServer s;
    login(s.port, "2101");
    login(s.port, "2102");
    setStars(s.port, "2102", 240);
    const auto reply = rankPage(s.port, "2102");
    // A reference into reply, which has to stay alive as long as rows is used, down to the last
    // comparison of the test.
    const auto& rows = reply["rankList"];
    ASSERT_EQ(rows.Size(), 100u);
    std::set<std::string> nicks;
    // Stays -1 if the player's row is not found, and the check that ownRow is above 1 then fails.
    int ownRow = -1;
    for (unsigned i = 0; i < rows.Size(); ++i) {
        const auto& r = rows[i];
        EXPECT_EQ(r["num"].GetInt(), int(i) + 1);
        EXPECT_GT(r["score"].GetInt(), 0);
        if (i > 0) {
            // Equal scores are allowed, so neighbouring rows may tie.
            EXPECT_LE(r["score"].GetInt(), rows[i - 1]["score"].GetInt());
        }
        // Every row has an avatar this server serves.
        const std::string pic = r["pic"].GetString();
        EXPECT_NE(pic.find("/img/ah/"), std::string::npos) << pic;
        nicks.insert(r["nick"].GetString());
        if (std::string(r["uid"].GetString()) == "2102") {
            ownRow = int(i) + 1;
        }
    }
    EXPECT_EQ(nicks.size(), 100u);
    EXPECT_GT(rows[0]["score"].GetInt(), 200);  // the top of the list reaches the top title
    // At least one regular must stand above the player's 240 stars. The comparison with a second
    // server below relies on this too, since row 0 is then a regular and not a player that exists
    // on one server only.
    EXPECT_GT(ownRow, 1);
    EXPECT_EQ(reply["rank"].GetInt(), ownRow);
    EXPECT_EQ(rankPage(s.port, "2101")["rank"].GetInt(), -1);
    // The rest of the ladder on the next page, the same on every start.
    const auto rest = parse(
        httpGet(s.port, "/wapi/get_rank_info?rid=234&type=1&start=100&limit=100&gid=234&uid=2101")
            .body);
    // 150 regulars and player 2102 make 151 ranked players; the first page took 100 and leaves 51.
    // Player 2101 has no stars and is not counted.
    EXPECT_EQ(rest["rankList"].Size(), 51u);
    // Runs beside the first server with its own port and its own players, so an equal first row
    // must come from the way the regulars are made.
    RunningServer again;
    login(again.port, "2101");
    EXPECT_STREQ(rankPage(again.port, "2101")["rankList"][0]["nick"].GetString(),
                 rows[0]["nick"].GetString());
}

TEST(GameApi, TasksFollowMatchResultsAndAreClaimedOnce) {
    RunningServer s;
    login(s.port, "3001");
    // These are the two valid task lists; type 3 is refused as a bad parameter in the test of bad
    // input.
    for (int type = 1; type <= 2; ++type) {
        const auto reply =
            parse(httpGet(s.port,
                          "/wapi/get_bean_task?&type=" + std::to_string(type) + "&gid=234&uid=3001")
                      .body);
        ASSERT_EQ(reply["code"].GetInt(), 1);
        ASSERT_GT(reply["taskList"].Size(), 0u);
        for (const auto& t : reply["taskList"].GetArray()) {
            for (const char* m : {"a", "c", "f", "g", "i", "s", "t"})
                EXPECT_TRUE(t[m].IsInt()) << m;
            EXPECT_TRUE(t["id"].IsString() && t["tn"].IsString());
            // Only the login tasks are done before any match.
            const std::string id = t["id"].GetString();
            // s runs from 0, not done, through 1, done and claimable, to 2, claimed.
            EXPECT_EQ(t["s"].GetInt(), id == "d4" || id == "a3" ? 1 : 0) << id;
        }
    }
    // Matches the two login tasks that are claimable, d4 and a3. It must rise once a match result
    // completes more.
    EXPECT_EQ(login(s.port, "3001")["hd"].GetInt(), 2);
    // Claiming d1 before it is done gives 6, the same code as claiming it a second time further
    // down.
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/task_bean_award?&type=1&id=d1&gid=234&uid=3001").body),
              6);
    {
        WsClient a(s.port);
        a.send(
            R"({"code":107,"uid":"3001","gid":"234","nick":"n","pic":"1","ver":"50","type":23,"value":3})");
        // The pong shows that the match result has been handled before the tasks are read over
        // HTTP.
        a.send(R"({"code":101,"uid":"3001","c":""})");
        ASSERT_TRUE(a.nextWithCode(201));
    }
    EXPECT_GT(login(s.port, "3001")["hd"].GetInt(), 2);
    const auto day = parse(httpGet(s.port, "/wapi/get_bean_task?&type=1&gid=234&uid=3001").body);
    // Row 0 is taken to be d1, the task claimed next, so this test depends on the order of the
    // day's list.
    EXPECT_EQ(day["taskList"][0]["s"].GetInt(), 1);
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/task_bean_award?&type=1&id=d1&gid=234&uid=3001").body),
              1);
    EXPECT_EQ(codeOf(httpGet(s.port, "/wapi/task_bean_award?&type=1&id=d1&gid=234&uid=3001").body),
              6);
    const auto claimed =
        parse(httpGet(s.port, "/wapi/get_bean_task?&type=1&gid=234&uid=3001").body);
    EXPECT_EQ(claimed["taskList"][0]["s"].GetInt(), 2);
}

TEST(GameApi, BadInputGetsAFailureCode) {
    RunningServer s;
    login(s.port, "4001");
    struct Case {
        const char* target;
        int code;
    };
    // In the body, 404 is an unknown path, 3 a missing or malformed parameter, 4 a uid that never
    // logged in, and 6 a well-formed request that cannot be granted. The HTTP status is not looked
    // at here.
    const Case cases[] = {
        {"/wapi/nothing_here?&gid=234&uid=4001", 404},
        {"/elsewhere", 404},
        {"/wapi/get_bean_shop?&type=31&gid=234", 3},  // no uid
        {"/wapi/get_bean_shop?&type=31&gid=234&uid=nobody", 4},
        {"/wapi/get_bean_shop?&type=abc&gid=234&uid=4001", 3},
        {"/wapi/get_bean_task?&type=3&gid=234&uid=4001", 3},
        {"/wapi/get_rank_info?rid=234&start=-1&gid=234&uid=4001", 3},
        {"/wapi/task_bean_award?&type=1&gid=234&uid=4001", 3},
        {"/wapi/task_bean_award?&type=1&id=zz&gid=234&uid=4001", 6},
        {"/wapi/urp_ctl_data_cr?gid=234&uid=4001", 3},
        {"/wapi/bean_shop_exchange?gid=234&uid=4001", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeOf(httpGet(s.port, c.target).body), c.code) << c.target;
    }
    EXPECT_EQ(login(s.port, "4001")["code"].GetInt(), 1);  // still serving
}

bool isPng(const std::string& body) {
    // A PNG starts with an 8-byte signature; the first chunk has its length at offset 8 and its
    // type at 12. The last chunk ends with its type and a 4-byte checksum, which puts IEND 8 bytes
    // before the end. The size test comes first because on a short body the offsets would lie
    // outside the string: signature and header chunk alone take 8 + 25 = 33 bytes. Checksums and
    // pixels are not checked.
    return body.size() > 33 && body.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 &&
           body.compare(12, 4, "IHDR") == 0 && body.compare(body.size() - 8, 4, "IEND") == 0;
}

TEST(GameApi, AvatarsAnswerSmallPictures) {
    RunningServer s;
    // Takes both ends of the range 0 to 299 and its middle; the refused names below include 300
    // and -1, one step outside each end.
    for (const char* n : {"0", "150", "299"}) {
        const auto r = httpGet(s.port, std::string("/img/ah/") + n + ".png");
        EXPECT_EQ(r.status, 200u) << n;
        EXPECT_EQ(r.contentType, "image/png");
        EXPECT_TRUE(isPng(r.body)) << n;
    }
    for (const char* bad :
         {"/img/ah/300.png", "/img/ah/-1.png", "/img/ah/x.png", "/img/ah/1.jpg"}) {
        EXPECT_EQ(httpGet(s.port, bad).status, 404u) << bad;
    }
    // The avatar URLs the server hands out answer too.
    const auto reply = login(s.port, "5001");
    const std::string pic = reply["pic"].GetString();
    const std::string prefix = "http://127.0.0.1:" + std::to_string(s.port);
    // rfind with position 0 tests only the start of the string. The prefix must match exactly,
    // port included, since it is cut off below to get the path for httpGet.
    ASSERT_EQ(pic.rfind(prefix, 0), 0u) << pic;
    EXPECT_TRUE(isPng(httpGet(s.port, pic.substr(prefix.size())).body));
}

TEST(GameApi, StateKeepsPlayersAcrossRestartsAndImportsAJsonStateFile) {
    const TempState state("state");
    devserver::Options options;
    options.stateFile = state.path;
    int diamonds = 0;
    {
        // The block ends this server before the next one opens the same state file, so the
        // diamonds read there come from the file and not from memory.
        RunningServer s(options);
        const auto reply = login(s.port, "6001");
        diamonds = reply["bn"].GetInt();
        EXPECT_EQ(
            codeOf(change(s.port, "6001", keysOf(reply), "ch=1&ctype=3&key=bn&num=25&f=2&i=0")), 1);
    }
    {
        RunningServer s(options);
        EXPECT_EQ(login(s.port, "6001")["bn"].GetInt(), diamonds + 25);
    }

    // The state file of the server before the database is imported once and kept beside it; a
    // uid that would be refused today is left out.
    state.clean();
    {
        std::ofstream(state.path)
            << R"({"nextUid":10000005,"users":[{"uid":"6002","nick":"n","pic":"","bn":77,)"
               R"("star":9,"weekStart":-1,"signed":0,"taskDay":-1,"goods":[{"day":0,)"
               R"("expire":0,"id":"s0","num":4,"type":1}],"progress":{"a1":3},"claimed":[]},)"
               R"({"uid":"bad\u0000cut","bn":1}]})";
    }
    {
        RunningServer s(options);
        // The file lists two users, but the one with the zero character is skipped, so the count
        // is 1.
        EXPECT_TRUE(s.logged("1 users imported"));
        const auto reply = login(s.port, "6002");
        EXPECT_EQ(reply["bn"].GetInt(), 77);
        EXPECT_EQ(reply["star"].GetInt(), 9);
        EXPECT_EQ(goodsOf(reply)["s0"], 4);
        // An empty uid receives the file's nextUid. After the restart below the next one is
        // 10000006, so the counter was carried over and saved.
        EXPECT_STREQ(login(s.port, "")["uid"].GetString(), "10000005");
    }
    EXPECT_TRUE(std::ifstream(state.path + ".imported.json").good());
    {
        RunningServer s(options);
        // With the database in place the JSON must not be read again: a second import would hand
        // out 10000005 twice.
        EXPECT_FALSE(s.logged("imported"));
        EXPECT_EQ(login(s.port, "6002")["bn"].GetInt(), 77);
        EXPECT_STREQ(login(s.port, "")["uid"].GetString(), "10000006");
    }

    // A file that is neither stops the start instead of being overwritten.
    state.clean();
    { std::ofstream(state.path) << "{not json"; }
    // Uses the server class directly, so the port and the log callback have to be set by hand.
    // Port 0 lets the system choose a free one.
    devserver::Server server;
    options.port = 0;
    options.log = [](const std::string&) {};
    EXPECT_THROW(server.start(options), std::runtime_error);
    std::ifstream kept(state.path);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    // The refused file must be byte for byte what it was, so that whoever owns it can still
    // recover its content.
    EXPECT_EQ(text, "{not json");
}

}  // namespace

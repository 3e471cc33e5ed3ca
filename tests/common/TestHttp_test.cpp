/*
 * Checks how TestHttp addresses its requests, takes key material from replies, encrypts and queues
 * pushes, and turns a reply into a notification or a failure toast. A test talks either to the
 * devserver, which decrypts and applies requests, or to a loopback server with canned replies that
 * can be held back. Client state sits in globals such as reqDomain, encryptionKey, encryptCount
 * and httpMsgCacheDeque, which the tests read and set directly. Replies land in posted under the
 * names given to observe(), so that call comes before the request. Asserts on a reply follow
 * pumpUntil or waitForReplies.
 */
#include "common/TestHttp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/TestJson.h"
#include "common/globals.h"
#include "tests/common/game_api_fixture.h"
#include "tests/common/loopback_http_server.h"

namespace {

using gameapitest::decryptX;
using gameapitest::GameApiTest;
using loopbacktest::LoopbackHttpServer;

constexpr const char* kFailureToast = "请求数据失败";

// The size test comes first because the subtraction is unsigned: with a tail longer than the text
// it would wrap to a huge offset, and compare would throw.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class TestHttpTest : public GameApiTest {
protected:
    // Tests build their URLs from reqDomain, so this has to run before the first URL is put
    // together.
    void useLoopback() { reqDomain = loopback.url("/wapi/"); }

    // Logs in at the devserver as uid and returns the reply text.
    std::string login() {
        // posted may already hold earlier replies, so success is measured as growth past this
        // count. The test must have observed connectServer, or the wait below runs to its 15
        // second limit.
        const size_t before = posted.size();
        TestHttp::getInstance()->sendData(
            reqDomain + "config?&ch=" + channel + "&ver=" + ver + "&ct=1", "connectServer",
            nullptr);
        // A non-fatal check, because gtest's ASSERT macros need a function returning void. After a
        // time-out the caller gets an empty string and can assert on that.
        EXPECT_TRUE(pumpUntil([&] { return posted.size() > before; }, 15));
        return posted.size() > before ? posted.back().text : "";
    }

    // The request key the rule gives for this login reply.
    static std::string expectedKey(const std::string& reply) {
        // Replaces the text held by the TestJson singleton. PlainRequestEndsWithGameAndUserIds
        // depends on this side effect when it reads ck and ci afterwards.
        TestJson::getInstance()->setGameJsonStr(reply);
        const std::string ck = TestJson::getInstance()->getStrByKey("ck");
        const int ct = TestJson::getInstance()->getIntByKey("ct");
        long long n = 0;
        // Reads the digits that follow the first 12 characters and stops at the first non-digit.
        // Taking the remainder at each step keeps the last four digits and cannot overflow,
        // however long the run: 99999 ends as 9999.
        for (size_t i = 12; i < ck.size() && ck[i] >= '0' && ck[i] <= '9'; ++i) {
            n = (n * 10 + (ck[i] - '0')) % 10000;
        }
        char digits[8];
        // Adding 10000 before the second remainder keeps the result in 0 to 9999 even for a
        // negative ct. Digits 123 with ct 7 give 0130; 9999 with ct 3 wraps to 0002. The zero
        // padding keeps the key at 16 characters.
        std::snprintf(digits, sizeof digits, "%04lld", ((n + ct) % 10000 + 10000) % 10000);
        return ck.substr(0, 12) + digits;
    }

    // Sets a 16-character key and IV by hand, so that pushes can be encrypted and sent without a
    // login. Without it they would stay in the queue.
    void useTestKey() {
        encryptionKey = "abcdefghijkl0042";
        encryptionIv = "0123456789abcdef";
    }

    // gtest builds a new fixture for each test, so targets() and requestCount() start from nothing
    // every time.
    LoopbackHttpServer loopback;
};

TEST_F(TestHttpTest, PlainRequestEndsWithGameAndUserIds) {
    startDevserver();
    observe({"connectServer"});
    uidArray[0] = "900123";
    const std::string reply = login();
    ASSERT_FALSE(reply.empty());

    const std::string url = reqDomain + "config?&ch=1&ver=50&ct=1&gid=234&uid=900123";
    EXPECT_TRUE(logContains("send msg: " + url));
    // The space at the end is the one before the HTTP version in the request line. It proves that
    // uid is the last thing in the target.
    EXPECT_TRUE(serverLogContains("GET /wapi/config?&ch=1&ver=50&ct=1&gid=234&uid=900123 "));
    EXPECT_TRUE(logContains("response code is:200"));
    EXPECT_TRUE(logContains("key update"));
    // expectedKey also loads the reply into TestJson, so this line has to stay ahead of the reads
    // of ci and ck below.
    EXPECT_EQ(encryptionKey, expectedKey(reply));
    EXPECT_EQ(encryptionIv, TestJson::getInstance()->getStrByKey("ci"));
    EXPECT_EQ(toastText(), "");

    // The key material never reaches the log.
    const std::string ck = TestJson::getInstance()->getStrByKey("ck");
    const std::string ci = TestJson::getInstance()->getStrByKey("ci");
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find(ck), std::string::npos) << line;
        EXPECT_EQ(line.find(ci), std::string::npos) << line;
    }
    EXPECT_TRUE(logContains("response data is:{\"code\":1,\"ck\":\"***\",\"ci\":\"***\""));
}

TEST_F(TestHttpTest, IdsFromOutsideArePercentEncoded) {
    useLoopback();
    loopback.setReply("/wapi/bean_shop_exchange", {200, R"({"code":1})"});
    // Sent raw, the & would begin a second uid parameter and the # would cut off the rest as a
    // fragment. Encoded, the whole value stays inside one uid, while the query built by the caller
    // arrives unchanged.
    uidArray[0] = "12&uid=7#x y";
    TestHttp::getInstance()->sendData(reqDomain + "bean_shop_exchange?id=A-1._~", "buy", nullptr);
    ASSERT_TRUE(waitForReplies(1));
    ASSERT_EQ(loopback.targets().size(), 1u);
    EXPECT_EQ(loopback.targets()[0],
              "/wapi/bean_shop_exchange?id=A-1._~&gid=234&uid=12%26uid%3D7%23x%20y");
}

TEST_F(TestHttpTest, SuccessCodesArePostedOthersShowTheToast) {
    useLoopback();
    observe({"probe"});
    struct Case {
        const char* body;
        bool posted;
    };
    // Codes 1, 2 and 101 are posted. The rows with no code, a string or a fraction match
    // TestJson's int rule, which reads such values as 0, so they end like the plain code 0. A body
    // that does not parse, or is empty, shows the toast too.
    const Case cases[] = {
        {R"({"code":1,"x":[1,2]})", true},
        {R"({"code":2})", true},
        {R"({"code":101})", true},
        {R"({"code":0})", false},
        {R"({"code":3})", false},
        {R"({"code":-1})", false},
        {R"({"msg":"no code"})", false},
        {R"({"code":"1"})", false},
        {R"({"code":1.5})", false},
        {"not json", false},
        {"", false},
    };
    // Counts over the whole loop, because the reply count is not reset between rounds; the toast
    // and posted are, so each round sees just its own result.
    int replies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        clearToast();
        posted.clear();
        loopback.setReply("/wapi/probe", {200, c.body});
        TestHttp::getInstance()->sendData(reqDomain + "probe?", "probe", nullptr);
        ASSERT_TRUE(waitForReplies(++replies));
        if (c.posted) {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0].text, c.body);
            EXPECT_EQ(toastText(), "");
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(toastText(), kFailureToast);
        }
    }
}

TEST_F(TestHttpTest, DevserverCodesArePostedOrShownAsTheToast) {
    startDevserver();
    observe({"connectServer"});
    ASSERT_FALSE(login().empty());
    struct Case {
        int code;
        bool posted;
    };
    for (const Case c : {Case{2, true}, Case{101, true}, Case{0, false}, Case{3, false}}) {
        SCOPED_TRACE(c.code);
        // Set again in each round, after the login above, so the login itself gets a normal reply.
        devserver().faults().apiFail = 1;
        devserver().faults().apiFailCode = c.code;
        clearToast();
        posted.clear();
        // The login has already been counted, so the wait is for one more than the present number.
        const int before = repliesHandled();
        TestHttp::getInstance()->sendData(reqDomain + "config?&ch=1&ver=50&ct=1", "connectServer",
                                          nullptr);
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(posted.size(), c.posted ? 1u : 0u);
        EXPECT_EQ(toastText(), c.posted ? "" : kFailureToast);
    }
}

TEST_F(TestHttpTest, KeyMaterialIsTakenFromAnyReplyBeforeTheCodeTest) {
    useLoopback();
    struct Case {
        const char* what;
        const char* body;
        bool update;
        const char* key;  // expected afterwards
    };
    // The rows build on each other. The first sets the key to abcdefghijkl0130 (123 + 7), and the
    // next three must leave it alone because ct is 0 or missing or ci is empty. The last row
    // replaces it again.
    const Case cases[] = {
        {"failure code still updates",
         R"({"code":3,"ck":"abcdefghijkl123","ci":"0123456789abcdef","ct":7})", true,
         "abcdefghijkl0130"},
        {"ct 0", R"({"code":1,"ck":"zzzzzzzzzzzz1","ci":"0123456789abcdef","ct":0})", false,
         "abcdefghijkl0130"},
        {"ct missing", R"({"code":1,"ck":"zzzzzzzzzzzz1","ci":"0123456789abcdef"})", false,
         "abcdefghijkl0130"},
        {"ci empty", R"({"code":1,"ck":"zzzzzzzzzzzz1","ci":"","ct":5})", false,
         "abcdefghijkl0130"},
        {"digits wrap", R"({"code":1,"ck":"qwertyuiopas99999","ci":"fedcba9876543210","ct":3})",
         true, "qwertyuiopas0002"},
    };
    int replies = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearLog();
        // Starts again at 0 together with the cleared log, so each round waits for one reply.
        replies = 0;
        loopback.setReply("/wapi/any", {200, c.body});
        TestHttp::getInstance()->sendData(reqDomain + "any?", "any", nullptr);
        ASSERT_TRUE(waitForReplies(++replies));
        EXPECT_EQ(logContains("key no update"), !c.update);
        EXPECT_EQ(encryptionKey, c.key);
    }
}

TEST_F(TestHttpTest, TransportFailurePostsNothingAndKeepsTheWait) {
    useLoopback();
    useTestKey();
    observe({"probe", "change"});
    loopback.setReply("/wapi/probe", {200, R"({"code":1})"});
    // The third value holds the reply back. The wait begun by s0 therefore cannot be ended by its
    // own answer during this test.
    loopback.setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})", true});

    // A waiting request is out; a second is held behind it.
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=17&key=s0&num=1&f=1", "urp_ctl_data_cr",
                                                true, "change", nullptr);
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=17&key=s1&num=1&f=1", "urp_ctl_data_cr",
                                                false, "change", nullptr);
    ASSERT_EQ(httpMsgCacheDeque.size(), 1u);

    const std::string up = reqDomain;
    // Nothing is expected to listen on port 1, so the connection fails without an HTTP status and
    // the code is logged as 0. The request never reaches the loopback server and is missing from
    // its count.
    reqDomain = "http://127.0.0.1:1/wapi/";
    TestHttp::getInstance()->sendData(reqDomain + "probe?", "probe", nullptr);
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_TRUE(logContains("error msg is:"));
    EXPECT_TRUE(logContains("response code is:0"));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(toastText(), "");
    EXPECT_TRUE(isWaitEncryptMsg);
    EXPECT_EQ(httpMsgCacheDeque.size(), 1u);

    // The next good reply of any request clears the wait and sends what was held.
    reqDomain = up;
    TestHttp::getInstance()->sendData(reqDomain + "probe?", "probe", nullptr);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_FALSE(isWaitEncryptMsg);
    EXPECT_TRUE(httpMsgCacheDeque.empty());
    // The three requests are s0, the good probe and the released s1, so s1 is at index 2. Its i is
    // 1 because s0 used 0.
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 3; }, 15));
    EXPECT_TRUE(endsWith(decryptX(loopback.targets()[2]), "key=s1&num=1&f=1&i=1"));
}

TEST_F(TestHttpTest, CounterStartsAtZeroAndCountsEverySend) {
    useLoopback();
    useTestKey();
    loopback.setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})", true});
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=3&key=bn&num=10&f=2", "urp_ctl_data_cr",
                                                false, "change", nullptr);
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=3&key=bn&num=20&f=2", "urp_ctl_data_cr",
                                                false, "change", nullptr);
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 2; }, 15));
    EXPECT_EQ(encryptCount, 2);
    std::vector<std::string> plain;
    for (const std::string& target : loopback.targets()) {
        // decryptX recovers the plain query from the target, which shows that i was appended
        // before encryption, while gid and uid stay outside the encrypted part.
        plain.push_back(decryptX(target));
        // "x" first, then the ids in the clear.
        EXPECT_EQ(target.rfind("/wapi/urp_ctl_data_cr?x=", 0), 0u) << target;
        EXPECT_TRUE(endsWith(target, "&gid=234&uid=100001")) << target;
    }
    EXPECT_EQ(plain[0], "ch=1&ctype=3&key=bn&num=10&f=2&i=0");
    EXPECT_EQ(plain[1], "ch=1&ctype=3&key=bn&num=20&f=2&i=1");
}

TEST_F(TestHttpTest, PushesWhileWaitingAreHeldWithinTheSecondOfTheLastSend) {
    useLoopback();
    useTestKey();
    loopback.setReply("/wapi/wait", {200, R"({"code":1})", true});
    // Starts on a whole second, so the first advance of 0.5 stays within the second of the send
    // and the next one leaves it. lastHttpSendTime is in milliseconds, hence the three extra zeros
    // below.
    director()->getClock().setWallSeconds(1'800'000'000);
    TestHttp& http = *TestHttp::getInstance();

    http.pushEncryptHttpMsg("a=1", "wait", true, "w", nullptr);
    EXPECT_TRUE(isWaitEncryptMsg);
    EXPECT_EQ(lastHttpSendTime, 1'800'000'000'000LL);
    advance(0.5);
    http.pushEncryptHttpMsg("b=1", "wait", false, "w", nullptr);
    http.pushEncryptHttpMsg("c=1", "wait", false, "w", nullptr);
    ASSERT_EQ(httpMsgCacheDeque.size(), 2u);
    // A held message gets its i when it is queued, and queueing does not raise encryptCount. So b
    // and c both carry 1, and the count stays at 1.
    EXPECT_EQ(httpMsgCacheDeque[0].query, "b=1&i=1");
    EXPECT_EQ(httpMsgCacheDeque[1].query, "c=1&i=1");
    EXPECT_EQ(encryptCount, 1);

    // In the next second a push goes out at once, though the wait is still on.
    advance(0.5);
    http.pushEncryptHttpMsg("d=1", "wait", false, "w", nullptr);
    // The direct send of d does not flush b and c; it overtakes them. It takes i=1 as well, since
    // the count had not moved, and then raises it to 2.
    EXPECT_EQ(httpMsgCacheDeque.size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 2; }, 15));
    // Both requests are open at once, so either may reach the server first.
    std::set<std::string> sent;
    for (const std::string& target : loopback.targets()) {
        sent.insert(decryptX(target));
    }
    EXPECT_EQ(sent, (std::set<std::string>{"a=1&i=0", "d=1&i=1"}));
    EXPECT_EQ(encryptCount, 2);
}

TEST_F(TestHttpTest, ReplySendsTheQueueUpToTheNextWaitingMessage) {
    useLoopback();
    useTestKey();
    observe({"changeProp"});
    loopback.setReply("/wapi/wait", {200, R"({"code":1})", true});
    loopback.setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})"});
    TestHttp& http = *TestHttp::getInstance();

    http.pushEncryptHttpMsg("a=1", "wait", true, "w", nullptr);
    http.pushEncryptHttpMsg("b=1", "wait", true, "w", nullptr);
    {
        // A temporary, as callers pass it; the queued message keeps its own copy.
        const PropInfo goods{30, 0, "p2", 1, 2};
        http.pushEncryptHttpMsg("key=p2", "urp_ctl_data_cr", false, "changeProp", &goods);
    }
    ASSERT_EQ(httpMsgCacheDeque.size(), 2u);
    // The server must have a's request before releaseHeld is called, or there would be no held
    // reply to release.
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 1; }, 15));

    loopback.releaseHeld();  // a's reply: b goes out and waits; the change stays behind it
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 2; }, 15));
    EXPECT_EQ(decryptX(loopback.targets()[1]), "b=1&i=1");
    ASSERT_EQ(httpMsgCacheDeque.size(), 1u);
    EXPECT_TRUE(isWaitEncryptMsg);

    loopback.releaseHeld();  // b's reply: the change goes out
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 1; }, 15));
    // The change was queued while the count was 1 and keeps that number, although b has been sent
    // with i=1 in the meantime.
    EXPECT_EQ(decryptX(loopback.targets()[2]), "key=p2&i=1");
    ASSERT_TRUE(posted[0].hasGoods);
    EXPECT_EQ(posted[0].goods.id, "p2");
    EXPECT_EQ(posted[0].goods.day, 30);
    EXPECT_EQ(posted[0].goods.num, 1);
    EXPECT_EQ(posted[0].goods.type, 2);
    EXPECT_TRUE(httpMsgCacheDeque.empty());
}

TEST_F(TestHttpTest, WithoutUsableKeyMaterialRequestsWaitForIt) {
    useLoopback();
    observe({"changeProp"});
    loopback.setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})"});
    TestHttp& http = *TestHttp::getInstance();

    const PropInfo s0{0, 0, "s0", -1, 1};
    const PropInfo s1{0, 0, "s1", -1, 1};
    http.pushEncryptHttpMsg("key=s0&num=-1", "urp_ctl_data_cr", false, "changeProp", &s0);
    http.pushEncryptHttpMsg("key=s1&num=-1", "urp_ctl_data_cr", false, "changeProp", &s1);
    // Neither push asked to wait, so it is the lack of a key that holds them. encryptCount stays
    // 0, and both are stored with i=0.
    EXPECT_EQ(httpMsgCacheDeque.size(), 2u);
    EXPECT_EQ(encryptCount, 0);
    EXPECT_EQ(loopback.requestCount(), 0);

    // Key material with a short IV is taken but still cannot be used.
    loopback.setReply("/wapi/k1", {200, R"({"code":1,"ck":"abcdefghijkl7","ci":"short","ct":2})"});
    http.sendData(reqDomain + "k1?", "k", nullptr);
    ASSERT_TRUE(waitForReplies(1));
    // Digit 7 plus ct 2 gives 0009. The key is taken although the IV has 5 characters instead of
    // 16, and the queue stays put; the one request counted is k1 itself.
    EXPECT_EQ(encryptionKey, "abcdefghijkl0009");
    EXPECT_EQ(httpMsgCacheDeque.size(), 2u);
    EXPECT_EQ(loopback.requestCount(), 1);

    loopback.setReply("/wapi/k2",
                      {200, R"({"code":1,"ck":"abcdefghijkl7","ci":"0123456789abcdef","ct":2})"});
    http.sendData(reqDomain + "k2?", "k", nullptr);
    // Four requests: k1, k2, then s0 and s1, released in the order they were pushed.
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 4; }, 15));
    EXPECT_TRUE(httpMsgCacheDeque.empty());
    EXPECT_EQ(decryptX(loopback.targets()[2]), "key=s0&num=-1&i=0");
    EXPECT_EQ(decryptX(loopback.targets()[3]), "key=s1&num=-1&i=0");
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 2; }, 15));
    EXPECT_EQ(posted[0].goods.id, "s0");
    EXPECT_EQ(posted[1].goods.id, "s1");
}

TEST_F(TestHttpTest, EncryptedGoodsChangeIsDecryptedAndAppliedByTheServer) {
    startDevserver();
    observe({"connectServer", "changeProp"});
    uidArray[0] = "700001";
    ASSERT_FALSE(login().empty());
    // Reads whichever reply TestJson holds at the moment, so it has to be called after a login and
    // before a later reply takes its place. Returns 0 when s0 is not listed.
    const auto countOfS0 = [] {
        for (const PropInfo& p : TestJson::getInstance()->getArrayByKey("is")) {
            if (p.id == "s0") {
                return p.num;
            }
        }
        return 0;
    };
    const int before = countOfS0();
    {
        const PropInfo goods{0, 0, "s0", 3, 1};
        TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=17&key=s0&num=3&f=1",
                                                    "urp_ctl_data_cr", false, "changeProp", &goods);
    }
    // The first post is the login reply, the second the answer to the change.
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 2; }, 15));
    ASSERT_TRUE(posted[1].hasGoods);
    EXPECT_EQ(posted[1].goods.id, "s0");
    EXPECT_EQ(posted[1].goods.num, 3);
    EXPECT_TRUE(serverLogContains("goods change of 700001: i=0 ctype=17 key=s0 num=3"));

    // The next login lists the goods.
    login();
    EXPECT_EQ(countOfS0(), before + 3);
}

TEST_F(TestHttpTest, KeyRotatesWithEveryLogin) {
    startDevserver();
    observe({"connectServer", "changeProp"});
    std::vector<std::string> keys;
    for (int i = 0; i < 3; ++i) {
        const std::string reply = login();
        ASSERT_FALSE(reply.empty());
        EXPECT_EQ(encryptionKey, expectedKey(reply));
        keys.push_back(encryptionKey);
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);

    const PropInfo goods{0, 0, "s1", 1, 1};
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=17&key=s1&num=1&f=1", "urp_ctl_data_cr",
                                                false, "changeProp", &goods);
    // Three logins and one change make four posts, so the change is at index 3.
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 4; }, 15));
    EXPECT_EQ(posted[3].name, "changeProp");

    // The first key is two logins old: the server no longer takes it.
    const std::string current = encryptionKey;
    // Just the key goes back; the IV remains that of the last login. The refusal shows as a toast
    // with no fifth post.
    encryptionKey = keys[0];
    clearToast();
    const int before = repliesHandled();
    TestHttp::getInstance()->pushEncryptHttpMsg("ch=1&ctype=17&key=s1&num=1&f=1", "urp_ctl_data_cr",
                                                false, "changeProp", &goods);
    ASSERT_TRUE(waitForReplies(before + 1));
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(toastText(), kFailureToast);
}

}  // namespace

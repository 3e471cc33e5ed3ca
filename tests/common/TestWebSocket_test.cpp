/*
 * Drives the client singleton without a server: text frames go straight into onMessage, and
 * connection callbacks are called by hand. Observers on the notification centre turn what the
 * client posts into lines in a shared vector, which the tests compare with expected text. Other
 * tests step frames to exercise pings, time-outs and the delayed resend, and read the results from
 * the client's public fields, the global player arrays and the log. Client and globals are
 * process-wide state, so the fixture resets them before and after a test.
 */
#include "common/TestWebSocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BoardRefreshInfo.h"
#include "common/GameInfor.h"
#include "common/GameUseProp.h"
#include "common/globals.h"
#include "common/time_helpers.h"
#include "engine/label.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

// Grouped by payload, because an observer must know what type to cast the void pointer to. For
// these names no payload is expected.
const char* const kBareNames[] = {"onMatching", "onMatchSuccess", "onMatchFail", "noDesk", "G1",
                                  "G1R",        "playAgain"};
// Posted with a GameInfor. "gameOver" here and the "gameover" observed further down are different
// notifications that differ only in case and carry different payload types.
const char* const kRecordNames[] = {"bountCout",  "otherSkin", "diceRoFinish", "nextPlayer",
                                    "moveFinish", "againTip",  "removeWudi",   "removeRoad",
                                    "sayDialog",  "emontion",  "interact",     "accpetInfor",
                                    "gameOver"};
const char* const kPropNames[] = {"propAgain", "propfly", "propWudi", "propRoad"};

// Lists just the fields that are not zero or empty, so an expected string stays short and a field
// filled by mistake shows up as extra text. The cost is that a member sent as 0 looks like an
// absent one: "num2":"0" leaves no trace.
std::string describe(const GameInfor& i) {
    std::string out;
    const auto add = [&out](const char* name, int value) {
        if (value != 0) {
            out += std::string(" ") + name + "=" + std::to_string(value);
        }
    };
    add("num1", i.num1);
    add("num2", i.num2);
    add("skin", i.skin);
    add("end_rand", i.end_rand);
    add("next_boutCount", i.next_boutCount);
    add("nodeIndex", i.nodeIndex);
    add("nowBoutCount", i.nowBoutCount);
    add("p_rand", i.p_rand);
    add("fly", i.fly);
    add("move", i.move);
    add("bout", i.bout);
    add("index", i.index);
    add("m_tag", i.m_tag);
    add("m_bout", i.m_bout);
    if (!i.m_name.empty()) {
        out += " m_name=" + i.m_name;
    }
    add("m_idx", i.m_idx);
    add("m_value", i.m_value);
    add("m_type", i.m_type);
    add("m_obj", i.m_obj);
    add("m_user", i.m_user);
    add("type", i.type);
    add("over_type", i.over_type);
    add("bout_num", i.bout_num);
    return out;
}

// Runs each test with a fresh client, reset globals, a running scene and observers for the names
// above. The scene matters because toasts are looked up in it and the delayed resend runs on it.
class TestWebSocketTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        TestWebSocket::resetForTests();
        director()->runWithScene(engine::Scene::create());
        frame();
        observeEverything();
    }
    void TearDown() override {
        // The observers capture this fixture, so they must be gone before it is destroyed; a later
        // post would otherwise write into a dead vector.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        TestWebSocket::resetForTests();
        resetGlobalsForTests();
        EngineTest::TearDown();
    }

    TestWebSocket* client() const { return TestWebSocket::getInstance(); }

    // Hands the frame over synchronously with a null connection, so its effects can be checked on
    // the next line. It does not clear posts, so several calls in one test add up.
    void receive(const std::string& text, bool binary = false) {
        engine::WebSocket::Data data;
        data.bytes = text;
        data.isBinary = binary;
        client()->onMessage(nullptr, data);
    }

    // Each post as one line: the name, then what its payload holds.
    std::string postsOf(const std::string& frameText) {
        // Clearing first limits the result to this frame. Two posts would come out as "a; b", so
        // an unexpected second post fails the comparison too.
        posts.clear();
        receive(frameText);
        std::string joined;
        for (const std::string& p : posts) {
            joined += (joined.empty() ? "" : "; ") + p;
        }
        return joined;
    }

    // Matches whole log lines, so "reConnect" counts only lines that are exactly that text.
    int count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : logLines()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> posts;

private:
    void observeEverything() {
        engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
        for (const char* name : kBareNames) {
            centre->addObserver(
                this,
                [this, name](void* payload) {
                    // A payload on a bare name is marked " (object)", which makes the comparison
                    // with the plain name fail.
                    posts.push_back(std::string(name) + (payload != nullptr ? " (object)" : ""));
                },
                name);
        }
        for (const char* name : kRecordNames) {
            centre->addObserver(
                this,
                [this, name](void* payload) {
                    // The cast is unchecked, so a name belongs in this list only if it is posted
                    // with a GameInfor. No separator is needed because describe starts each field
                    // with a space.
                    posts.push_back(name + describe(*static_cast<GameInfor*>(payload)));
                },
                name);
        }
        for (const char* name : kPropNames) {
            centre->addObserver(
                this,
                [this, name](void* payload) {
                    // Prints zeros as well, unlike describe, so "index=0" in an expected string
                    // shows that a missing index becomes 0.
                    const auto& p = *static_cast<GameUseProp*>(payload);
                    posts.push_back(std::string(name) + " user=" + std::to_string(p.user) +
                                    " bout=" + std::to_string(p.bout) +
                                    " index=" + std::to_string(p.index));
                },
                name);
        }
        centre->addObserver(
            this,
            [this](void* payload) {
                // The payload points to a plain int, not to a GameInfor.
                posts.push_back("gameover " + std::to_string(*static_cast<int*>(payload)));
            },
            "gameover");
        centre->addObserver(
            this,
            [this](void* payload) {
                const auto& b = *static_cast<BoardRefreshInfo*>(payload);
                posts.push_back("freshBoard tid=" + std::to_string(b.tid) + " bd=" + b.bd +
                                " tk=" + std::to_string(b.tk) + " rd=" + std::to_string(b.rd));
            },
            "freshBoard");
    }
};

// The table pins down how strict the parsing is. The code must be an integer that fits: 4294967399
// is 2^32 + 103 and would pass for 103 if cut to 32 bits. Inside game data, "m_type":"4" is read
// as 4, while 3.5 and "x" leave the field at 0. For prop messages the type must be an integer, so
// "28" posts nothing.
TEST_F(TestWebSocketTest, EachReceivedFramePostsWhatItsCodeAndMembersSay) {
    const struct {
        const char* frame;
        const char* posts;
    } cases[] = {
        // Not a JSON object with an integer "code".
        {"not json", ""},
        {"", ""},
        {R"([{"code":103,"msg":{"action":"G1"}}])", ""},
        {R"("code")", ""},
        {R"({"msg":{"action":"G1"}})", ""},
        {R"({"code":"103","msg":{"action":"G1"}})", ""},
        {R"({"code":103.0,"msg":{"action":"G1"}})", ""},
        {R"({"code":4294967399,"msg":{"action":"G1"}})", ""},
        {R"({"code":0})", ""},
        {R"({"code":999,"msg":{"action":"G1"}})", ""},
        // Game messages.
        {R"({"code":103,"msg":{"action":"G1","data":{}}})", "G1"},
        {R"({"code":103,"msg":{"action":"G1R"}})", "G1R"},
        {R"({"code":103,"msg":{"action":"playAgain","data":{"type":1}}})", "playAgain"},
        {R"({"code":103,"msg":{"action":"againTip","data":{"num1":1}}})", "againTip"},
        {R"({"code":103,"msg":{"action":"bountCout","data":{"num1":2,"num2":"0"}}})",
         "bountCout num1=2"},
        {R"({"code":103,"msg":{"action":"sayDialog","data":{"m_tag":"3","m_bout":2}}})",
         "sayDialog m_tag=3 m_bout=2"},
        {R"({"code":103,"msg":{"action":"sayDialog","data":{"m_tag":3.5}}})", "sayDialog"},
        {R"({"code":103,"msg":{"action":"interact","data":{"m_type":"4","m_obj":2,"m_user":"x"}}})",
         "interact m_type=4 m_obj=2"},
        {R"({"code":103,"msg":{"action":"moveFinish","data":{"nodeIndex":1,"fly":true}}})",
         "moveFinish nodeIndex=1 fly=1"},
        {R"({"code":103,"msg":{"action":"moveFinish","data":{"move":true}}})", "moveFinish"},
        {R"({"code":103,"msg":{"action":"emontion","data":{"m_name":"b2","m_idx":1}}})",
         "emontion m_name=b2 m_idx=1"},
        {R"({"code":103,"msg":{"action":"gameOver","data":{"over_type":2,"bout_num":2}}})",
         "gameOver over_type=2 bout_num=2"},
        {R"({"code":103,"msg":{"action":"unknown","data":{}}})", ""},
        {R"({"code":103,"msg":{"action":7}})", ""},
        {R"({"code":103,"msg":[]})", ""},
        {R"({"code":103})", ""},
        // Prop messages.
        {R"({"code":110,"msg":{"action":"propAgain","type":27,"user":2,"data":{"bout":2}}})",
         "propAgain user=2 bout=2 index=0"},
        {R"({"code":110,"msg":{"action":"propWudi","type":29,"user":2,"data":{"bout":2,"index":3}}})",
         "propWudi user=2 bout=2 index=3"},
        {R"({"code":110,"msg":{"action":"propRoad","type":30,"user":0,"data":{"index":41}}})",
         "propRoad user=0 bout=0 index=41"},
        {R"({"code":110,"msg":{"action":"x","type":31,"user":2,"data":{"bout":2}}})", ""},
        {R"({"code":110,"msg":{"action":"propfly","type":"28","data":{"bout":2}}})", ""},
        {R"({"code":110})", ""},
        // The match server's notices.
        {R"({"code":201})", ""},
        {R"({"code":202,"matchCode":1,"uid":"100001"})", "onMatching"},
        {R"({"code":202,"matchCode":3})", "onMatchFail"},
        {R"({"code":202,"matchCode":4})", ""},
        {R"({"code":202,"matchCode":"3"})", ""},
        {R"({"code":202})", ""},
        {R"({"code":207})", "noDesk"},
        {R"({"code":208,"num":3})", ""},
        {R"({"code":209,"type":102})", ""},
        {R"({"code":215,"type":5})", "gameover 5"},
        {R"({"code":215,"type":"5"})", "gameover 0"},
        {R"({"code":215})", ""},
        {R"({"code":216,"tid":4,"bd":"0,1,2","tk":2,"rd":1})",
         "freshBoard tid=4 bd=0,1,2 tk=2 rd=1"},
        {R"({"code":216,"tid":"4","bd":7})", "freshBoard tid=0 bd= tk=0 rd=0"},
    };
    // All rows run on one client, so a row must not depend on what an earlier one left behind. The
    // frame is added to the message to identify the failing row.
    for (const auto& c : cases) {
        EXPECT_EQ(postsOf(c.frame), c.posts) << c.frame;
    }
}

TEST_F(TestWebSocketTest, EveryFrameEmptiesThePendingMessages) {
    // One readable answer, one binary frame, one text that is not JSON and one empty text: the
    // queue is emptied whatever the content.
    const struct {
        const char* text;
        bool binary;
    } frames[] = {{R"({"code":201})", false}, {"\x01\x02", true}, {"garbage", false}, {"", false}};
    for (const auto& f : frames) {
        client()->sendData("a");
        client()->sendData("b");
        // No frame has been stepped, so the first ping has not joined the queue. Exactly two
        // entries also confirms that the previous round left nothing.
        ASSERT_EQ(client()->pendingMessages.size(), 2u);
        receive(f.text, f.binary);
        EXPECT_TRUE(client()->pendingMessages.empty()) << f.text;
    }
    // The text frames above may have logged the line that must be absent after the binary one. The
    // same JSON is then sent as binary, so only the flag can make the difference.
    clearLog();
    receive(R"({"code":201})", true);
    EXPECT_FALSE(logContains("received message is"));  // a binary frame is not read
}

TEST_F(TestWebSocketTest, MatchResultFillsThePlayerSlotsTableAndFirstValue) {
    // Slots 2 and 3 start with other names, so the checks below prove that the message replaced
    // them.
    nickNameArray[2] = "电脑甲";
    nickNameArray[3] = "电脑乙";
    // The members starting with "m" fill slot 1. "mp" is a JSON object encoded as a string and has
    // to be parsed a second time; its nick1 goes to slot 2 and its nick2 to slot 3, an offset of
    // one.
    receive(R"({"code":202,"matchCode":2,"tableId":42,"isFirst":1,"muid":"200002",)"
            R"("mnick":"对手","mpic":"http://p/1.png","mvip":"17abc",)"
            R"("mp":"{\"nick1\":\"甲\",\"pic1\":\"http://p/2.png\",\"vip1\":3,)"
            R"(\"nick2\":\"乙\",\"pic2\":\"http://p/3.png\",\"vip2\":\"4\"}"})");
    EXPECT_EQ(posts, std::vector<std::string>{"onMatchSuccess"});
    EXPECT_TRUE(client()->matchAnswered);
    EXPECT_EQ(client()->tableId, 42);
    EXPECT_EQ(client()->isFirst, 1);
    EXPECT_EQ(fristValue, 1);
    EXPECT_TRUE(logContains("fristValue.... 1"));
    EXPECT_EQ(uidArray[1], "200002");
    EXPECT_EQ(nickNameArray[1], "对手");
    EXPECT_EQ(avatarUrlArray[1], "http://p/1.png");
    // The value comes from the leading digits of the text, so "17abc" gives 17.
    EXPECT_EQ(starNumberArray[1], 17);
    EXPECT_EQ(nickNameArray[2], "甲");
    EXPECT_EQ(avatarUrlArray[2], "http://p/2.png");
    EXPECT_EQ(starNumberArray[2], 3);
    EXPECT_EQ(nickNameArray[3], "乙");
    EXPECT_EQ(avatarUrlArray[3], "http://p/3.png");
    EXPECT_EQ(starNumberArray[3], 0);  // "vip2" must be an int

    // The table stays for the messages of later matches against the computer.
    client()->sendCancleMatch();
    client()->sendExitDesk();
    client()->sendAgainMsg();
    client()->sendGameOverMsg(1);
    // No frame runs in this test, so no ping, which carries no "tid", is in the queue. The closing
    // brace in the pattern requires "tid" to be the last member and keeps 42 from matching 420.
    for (const std::string& text : client()->pendingMessages) {
        EXPECT_NE(text.find(",\"tid\":42}"), std::string::npos) << text;
    }
}

TEST_F(TestWebSocketTest, UnreadableOthersLeaveSlotsTwoAndThree) {
    // In order: text that is not JSON, an object without nick1, an array, an object sent directly
    // instead of as a string, a number, and no "mp" at all.
    const char* const others[] = {
        R"("mp":"not json")", R"("mp":"{\"nick2\":\"乙\"}")",
        R"("mp":"[1]")",      R"("mp":{"nick1":"甲","nick2":"乙"})",
        R"("mp":3)",          R"("other":1)",
    };
    for (const char* mp : others) {
        // Seeded again in each round, with one value from each of three arrays, so that a write by
        // any variant is noticed.
        nickNameArray[2] = "电脑甲";
        avatarUrlArray[3] = "http://ai/3.png";
        starNumberArray[2] = 9;
        // The rest of the result must still be taken: the table becomes 5, and "x", having no
        // leading digits, gives slot 1 the value 0.
        receive(std::string(R"({"code":202,"matchCode":2,"tableId":5,"mvip":"x",)") + mp + "}");
        EXPECT_EQ(nickNameArray[2], "电脑甲") << mp;
        EXPECT_EQ(avatarUrlArray[3], "http://ai/3.png") << mp;
        EXPECT_EQ(starNumberArray[2], 9) << mp;
        EXPECT_EQ(starNumberArray[1], 0) << mp;
        EXPECT_EQ(client()->tableId, 5) << mp;
    }
}

TEST_F(TestWebSocketTest, StillSearchingTakesTheServersIdButKeepsOursWithoutOne) {
    uidArray[0] = "100001";
    receive(R"({"code":202,"matchCode":1,"uid":"300003"})");
    EXPECT_EQ(uidArray[0], "300003");
    // Neither a missing "uid" nor a numeric one may overwrite the id taken from the first message.
    receive(R"({"code":202,"matchCode":1})");
    receive(R"({"code":202,"matchCode":1,"uid":12})");
    EXPECT_EQ(uidArray[0], "300003");
    // All three messages still post, including the two whose id was not used.
    EXPECT_EQ(posts.size(), 3u);
}

TEST_F(TestWebSocketTest, AnswersMarkThePingAndTheMatchRequest) {
    client()->sendPingMsg("");
    client()->sendMatchMsg();
    EXPECT_FALSE(client()->pongReceived);
    EXPECT_FALSE(client()->matchAnswered);
    EXPECT_EQ(client()->pingSentTime, getTime());
    EXPECT_EQ(client()->matchSentTime, getTime());
    receive(R"({"code":201})");
    EXPECT_TRUE(client()->pongReceived);
    // A 202 without a matchCode posts nothing but still counts as an answer, so the wait for one
    // ends.
    receive(R"({"code":202})");
    EXPECT_TRUE(client()->matchAnswered);
    // Sending again clears matchAnswered; without this the check after the 207 would pass on the
    // value left by the 202.
    client()->sendMatchMsg();
    receive(R"({"code":207})");
    EXPECT_TRUE(client()->matchAnswered);
}

// Finds the toast's label by node names and returns null if the scene, the toast or the label is
// absent or the child is not a Label, so tests can use it to check that no toast exists.
engine::Label* toastLabel(engine::Scene* scene) {
    engine::Node* toast = scene != nullptr ? scene->getChildByName("toastNode") : nullptr;
    return toast != nullptr ? dynamic_cast<engine::Label*>(toast->getChildByName("toastLabel"))
                            : nullptr;
}

TEST_F(TestWebSocketTest, FairPlayToastOnlyForType101) {
    // The rejected variants come first, because a toast put up by the accepted one could still be
    // in the scene and fail the null checks. "101" is a string and 101.0 a floating-point number,
    // so neither is the integer 101.
    for (const char* frameText : {R"({"code":209,"type":102})", R"({"code":209})",
                                  R"({"code":209,"type":"101"})", R"({"code":209,"type":101.0})"}) {
        receive(frameText);
        EXPECT_EQ(toastLabel(director()->getRunningScene()), nullptr) << frameText;
    }
    receive(R"({"code":209,"type":101})");
    engine::Label* label = toastLabel(director()->getRunningScene());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "你进行了违规操作,请公平竞争");
}

TEST_F(TestWebSocketTest, FirstPingIsQueuedInTheFrameTheClientIsMadeAndPingsFollowEvery15s) {
    // With an unusable address no connection opens, so pings stay in the queue where the test can
    // read them.
    webSocketUrl = "not a url";
    TestWebSocket* ws = client();
    // Creating the client queues nothing by itself; the ping comes from the next frame.
    EXPECT_TRUE(ws->pendingMessages.empty());
    frame();
    const std::string ping = R"({"code":101,"uid":")" + uidArray[0] + R"(","c":""})";
    EXPECT_EQ(ws->pendingMessages, std::vector<std::string>{ping});
    EXPECT_TRUE(logContains("sendMsg fail " + ping));

    // Pings more than 14 and at most 15 s apart, whatever the frame falls on.
    std::vector<double> pings{director()->getClock().now()};
    int64_t last = ws->pingSentTime;
    while (director()->getClock().now() < 70) {
        frame();
        // A ping is recorded in the frame where its send time changes, and only if lastPingTime
        // holds the same value.
        if (ws->pingSentTime != last && ws->lastPingTime == ws->pingSentTime) {
            pings.push_back(director()->getClock().now());
        }
        last = ws->pingSentTime;
    }
    // In 70 s, pings at most 15 s apart give at least 0, 15, 30, 45 and 60, so four recorded times
    // is a modest minimum that keeps the loop below from checking too little.
    ASSERT_GE(pings.size(), 4u);
    for (size_t i = 1; i < pings.size(); ++i) {
        EXPECT_GT(pings[i] - pings[i - 1], 14.0);
        // The added 1e-3 absorbs floating-point rounding in the clock times.
        EXPECT_LE(pings[i] - pings[i - 1], 15.0 + 1e-3);
    }
}

TEST_F(TestWebSocketTest, UnansweredPingsStartAtMostThreeAttemptsThenNone) {
    webSocketUrl = "not a url";  // every connection object fails to set up
    TestWebSocket* ws = client();
    std::vector<int> countsAfterEachTimeOut;
    // 5 minutes and half a second: the ping due at 300 s must not hang on the rounding of the
    // clock's start.
    for (int i = 0; i < 5 * 60 * 60 + 30; ++i) {
        // Comparing the count around a single frame finds the frame in which a time-out was
        // handled, so reconnectCount is read right after it.
        const int before = count("reConnect");
        frame();
        if (count("reConnect") != before) {
            EXPECT_FALSE(ws->reconnecting);  // each attempt fails at once
            EXPECT_EQ(ws->socket, nullptr);
            countsAfterEachTimeOut.push_back(ws->reconnectCount);
        }
    }
    // At least five time-outs are needed to show that the counter goes 1, 2, 3 and then stays at
    // 3.
    ASSERT_GE(countsAfterEachTimeOut.size(), 5u);
    EXPECT_EQ(countsAfterEachTimeOut[0], 1);
    EXPECT_EQ(countsAfterEachTimeOut[1], 2);
    EXPECT_EQ(countsAfterEachTimeOut[2], 3);
    EXPECT_EQ(countsAfterEachTimeOut.back(), 3);
    // Time-outs go on being logged after the third, but no further connection is tried.
    EXPECT_EQ(count("TestWebSocket: cannot set up a connection to not a url"), 3);
    EXPECT_FALSE(ws->connected);
    // Every ping since the start is still waiting.
    int pings = 0;
    for (const std::string& line : logLines()) {
        pings += line.rfind("sendMsg fail {\"code\":101,", 0) == 0 ? 1 : 0;
    }
    // 300 s / 15 s gives 20 pings, plus the one at the start: 21.
    EXPECT_EQ(pings, 5 * 60 / 15 + 1);
    // No frame was received and nothing was sent, so the queue holds exactly those pings.
    EXPECT_EQ(ws->pendingMessages.size(), static_cast<size_t>(pings));
}

TEST_F(TestWebSocketTest, CancelDoesNotDisarmTheMatchTimeOut) {
    webSocketUrl = "not a url";
    TestWebSocket* ws = client();
    frame();
    // Answers the first ping. An unanswered one also leads to "reConnect", which would spoil the
    // counts that are meant for the match request alone.
    receive(R"({"code":201})");
    advance(5);
    ASSERT_EQ(count("reConnect"), 0);
    ws->sendMatchMsg();
    ws->sendCancleMatch();
    // The total wait is 2 s, then 3.05 s, which places the time-out between the two. The test
    // stays below 15 s throughout, so the next regular ping does not interfere.
    advance(2);
    EXPECT_EQ(count("reConnect"), 0);
    advance(1.05);
    EXPECT_EQ(count("reConnect"), 1);
    // No 202 or 207 arrived; the time-out itself marks the request as answered.
    EXPECT_TRUE(ws->matchAnswered);
    EXPECT_EQ(ws->reconnectCount, 1);

    // An answered request leads to nothing.
    receive(R"({"code":201})");
    ws->sendMatchMsg();
    receive(R"({"code":202,"matchCode":1,"uid":"1"})");
    advance(4);
    EXPECT_EQ(count("reConnect"), 1);
}

TEST_F(TestWebSocketTest, ReportsOfAReplacedConnectionAreIgnoredButItsFramesAreRead) {
    // A well-formed address is needed for a connection object to be made. No frame is stepped and
    // the callbacks are called directly, so nothing has to listen there.
    webSocketUrl = "ws://127.0.0.1:9/qevsocket";
    TestWebSocket* ws = client();
    ws->initSocket();
    engine::WebSocket* first = ws->socket;
    ASSERT_NE(first, nullptr);
    ws->initSocket();
    engine::WebSocket* second = ws->socket;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);

    ws->onOpen(first);
    EXPECT_FALSE(ws->connected);
    // Set by hand: a close or error that was acted on would clear it, so its staying true shows
    // that both reports were dropped.
    ws->reconnecting = true;
    ws->onClose(first);
    ws->onError(first, engine::WebSocket::ErrorCode::ConnectionFailure);
    EXPECT_TRUE(ws->reconnecting);
    EXPECT_FALSE(logContains("WebSocket close"));
    EXPECT_FALSE(logContains("WebSocket error"));

    engine::WebSocket::Data data;
    data.bytes = R"({"code":103,"msg":{"action":"G1"}})";
    ws->sendData("x");
    // Frames are not filtered by sender: one from the replaced connection posts its action and
    // empties the queue like any other.
    ws->onMessage(first, data);
    EXPECT_EQ(posts, std::vector<std::string>{"G1"});
    EXPECT_TRUE(ws->pendingMessages.empty());

    // A non-zero count makes the reset visible: an open on the current connection sets it back to
    // 0, which gives later time-outs their three attempts again.
    ws->reconnectCount = 2;
    ws->onOpen(second);
    EXPECT_TRUE(ws->connected);
    EXPECT_FALSE(ws->reconnecting);
    EXPECT_EQ(ws->reconnectCount, 0);
    ws->reconnecting = true;
    ws->onError(second, engine::WebSocket::ErrorCode::ConnectionFailure);
    EXPECT_FALSE(ws->reconnecting);
    EXPECT_TRUE(ws->connected);  // a drop is noticed by the next ping's time-out
}

TEST_F(TestWebSocketTest, ResendAfterAnOpenIsAnActionOfTheRunningScene) {
    webSocketUrl = "ws://127.0.0.1:9/qevsocket";
    TestWebSocket* ws = client();
    ws->initSocket();
    ws->sendData("one");
    ws->sendData("two");
    ws->onOpen(ws->socket);
    // The resend is due 0.25 s after the open, so 0.2 s is just too early and the next 0.1 s
    // passes it.
    advance(0.2);  // the first frame queues the first ping
    EXPECT_EQ(count("重发消息"), 0);
    ASSERT_EQ(ws->pendingMessages.size(), 3u);
    advance(0.1);
    // One log line for each of "one", "two" and the ping.
    EXPECT_EQ(count("重发消息"), 3);
    // "c" is "1" here, where onOpen ran before the first ping, and empty in the earlier test where
    // nothing had opened.
    const std::string ping1 = R"({"code":101,"uid":")" + uidArray[0] + R"(","c":"1"})";
    EXPECT_TRUE(logContains("sendMsg success " + ping1));
    EXPECT_TRUE(ws->pendingMessages.empty());

    // A scene replaced within the 0.25 s takes the resend with it.
    ws->sendData("three");
    ws->onOpen(ws->socket);
    advance(0.1);
    // Replaced 0.1 s after the open, before the resend is due. The full second that follows would
    // have been ample for it, yet the count stays at 3 and "three" stays queued.
    director()->replaceScene(engine::Scene::create());
    advance(1);
    EXPECT_EQ(count("重发消息"), 3);
    EXPECT_EQ(ws->pendingMessages, std::vector<std::string>{"three"});
}

}  // namespace

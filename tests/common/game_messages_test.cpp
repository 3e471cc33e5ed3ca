/*
 * Pins the JSON text of the match messages in both directions: game actions with code 103 and prop
 * uses with code 110. The writing tests compare whole strings, so member order and the absence of
 * extra members count too. The reading tests parse a frame with parseMatchJson, hand the document
 * to the reader and compare the record it fills. Records passed to the readers start with leftover
 * values, which shows whether the reader clears what a frame does not supply.
 */
#include "common/game_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "common/match_json.h"

namespace {

class GameMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTests();
        // The writers take the sender's uid from this global, and each expected frame in the
        // writing tests contains it.
        uidArray[0] = "100001";
    }
    void TearDown() override { resetGlobalsForTests(); }
};

// The integers run from 1 to 20 without a repeat, so a member written under another's name shows
// up as a wrong number. The reading test also uses this record as its stale starting content.
GameInfor filled() {
    GameInfor info;
    info.num1 = 1;
    info.num2 = 2;
    info.skin = 3;
    info.end_rand = 4;
    info.next_boutCount = 5;
    info.nodeIndex = 6;
    info.nowBoutCount = 7;
    info.p_rand = 8;
    info.fly = true;
    info.move = false;
    info.bout = 9;
    info.index = 10;
    info.m_tag = 11;
    info.m_bout = 12;
    info.m_name = "b2";
    info.m_idx = 13;
    info.m_value = 14;
    info.m_type = 15;
    info.m_obj = 16;
    info.m_user = 17;
    info.type = 18;
    info.over_type = 19;
    info.bout_num = 20;
    return info;
}

// The record is full in every case, so a member that does not belong to the action would appear in
// the text and fail the comparison.
TEST_F(GameMessagesTest, GameMessageCarriesOnlyTheMembersOfItsAction) {
    const GameInfor info = filled();
    // Ends inside the open quote of the action's value; the loop appends the action, the data and
    // the two closing braces.
    const std::string head = R"({"code":103,"tid":0,"uid":"100001","msg":{"action":")";
    const struct {
        const char* action;
        const char* data;
    } cases[] = {
        {"G1", "{}"},
        {"G1R", "{}"},
        {"againTip", "{}"},
        {"playAgain", "{}"},
        {"bountCout", R"({"num1":1,"num2":2})"},
        {"otherSkin", R"({"skin":3})"},
        {"diceRoFinish", R"({"end_rand":4})"},
        {"nextPlayer", R"({"next_boutCount":5})"},
        {"moveFinish", R"({"nodeIndex":6,"nowBoutCount":7,"p_rand":8,"fly":true,"move":false})"},
        {"removeWudi", R"({"bout":9,"index":10})"},
        {"removeRoad", R"({"index":10})"},
        {"sayDialog", R"({"m_tag":11,"m_bout":12})"},
        {"emontion", R"({"m_name":"b2","m_idx":13,"m_value":14,"m_bout":12})"},
        {"interact", R"({"m_type":15,"m_obj":16,"m_user":17})"},
        {"accpetInfor", R"({"type":18})"},
        {"gameOver", R"({"over_type":19,"bout_num":20})"},
        {"g1", "{}"},
        {"", "{}"},
    };
    for (const auto& c : cases) {
        // For "otherSkin" the pieces join to
        // {"code":103,"tid":0,"uid":"100001","msg":{"action":"otherSkin","data":{"skin":3}}}. An
        // unknown action, such as "g1" in lower case, is still written as given but with empty
        // data.
        EXPECT_EQ(gameMsgText(0, "action", 103, c.action, info),
                  head + c.action + R"(","data":)" + c.data + "}}")
            << c.action;
    }
}

TEST_F(GameMessagesTest, GameMessageCarriesTheTableIdAndAnEmptyRecordWritesZeros) {
    EXPECT_EQ(gameMsgText(0, "action", 103, "G1", GameInfor()),
              R"({"code":103,"tid":0,"uid":"100001","msg":{"action":"G1","data":{}}})");
    // Members at zero or false are written out and not left out, so the data keeps its shape.
    EXPECT_EQ(gameMsgText(77, "action", 103, "moveFinish", GameInfor()),
              R"({"code":103,"tid":77,"uid":"100001","msg":{"action":"moveFinish","data":)"
              R"({"nodeIndex":0,"nowBoutCount":0,"p_rand":0,"fly":false,"move":false}}})");
    GameInfor quoted;
    quoted.m_name = "表情\"\\";
    EXPECT_EQ(gameMsgText(1, "action", 103, "emontion", quoted),
              R"({"code":103,"tid":1,"uid":"100001","msg":{"action":"emontion","data":)"
              R"({"m_name":"表情\"\\","m_idx":0,"m_value":0,"m_bout":0}}})");
}

TEST_F(GameMessagesTest, PropMessageCarriesTheMembersOfItsType) {
    // All three members differ from each other and from the receiver 1 passed below, so a mix-up
    // between them is visible.
    GameUseProp prop;
    prop.user = 3;  // not sent: the receiver takes "user"
    prop.bout = 2;
    prop.index = 40;
    const struct {
        const char* action;
        int type;
        const char* data;
    } cases[] = {
        {"propAgain", 27, R"({"bout":2})"},
        {"propfly", 28, R"({"bout":2})"},
        {"propWudi", 29, R"({"bout":2,"index":40})"},
        {"propRoad", 30, R"({"index":40})"},
        {"other", 31, "{}"},
    };
    for (const auto& c : cases) {
        // The arguments are table id, action, type, receiver and record; code 110 is not passed,
        // the writer adds it. Type 29 sends bout and index, 27 and 28 just bout, 30 just index,
        // and 31 empty data.
        EXPECT_EQ(usePropText(5, c.action, c.type, 1, prop),
                  std::string(R"({"code":110,"tid":5,"uid":"100001","msg":{"action":")") +
                      c.action + R"(","type":)" + std::to_string(c.type) + R"(,"user":1,"data":)" +
                      c.data + "}}")
            << c.type;
    }
    EXPECT_EQ(usePropText(0, "propAgain", 27, 0, GameUseProp()),
              R"({"code":110,"tid":0,"uid":"100001","msg":{"action":"propAgain","type":27,)"
              R"("user":0,"data":{"bout":0}}})");
}

// One frame and what reading it must give.
struct ReadCase {
    const char* what;
    const char* frame;
    GameMsgKind kind;
    // Compared just when kind is not None.
    const char* action;
    // Compared for every kind, so a frame that is refused must still leave the record at its
    // defaults.
    GameInfor expected;
};

// Builds an expected record from the defaults plus the few members a case sets. The parameter is a
// plain function pointer, so the lambdas passed in cannot capture anything.
GameInfor with(void (*fill)(GameInfor&)) {
    GameInfor info;
    fill(info);
    return info;
}

// A readable action decides which members are looked up; members of other actions are ignored, and
// one that is missing or of the wrong JSON type keeps its default. A bad member does not make the
// message fail: the kind stays Record.
TEST_F(GameMessagesTest, ReadingAGameMessage) {
    const ReadCase cases[] = {
        {"not an object", "[1]", GameMsgKind::None, "", {}},
        {"no msg", R"({"code":103})", GameMsgKind::None, "", {}},
        {"msg not an object", R"({"code":103,"msg":"G1"})", GameMsgKind::None, "", {}},
        {"no action", R"({"msg":{"data":{}}})", GameMsgKind::None, "", {}},
        {"action not a string", R"({"msg":{"action":1}})", GameMsgKind::None, "", {}},
        {"unknown action", R"({"msg":{"action":"g1","data":{}}})", GameMsgKind::None, "g1", {}},
        {"G1", R"({"msg":{"action":"G1"}})", GameMsgKind::Bare, "G1", {}},
        {"G1R", R"({"msg":{"action":"G1R","data":{}}})", GameMsgKind::Bare, "G1R", {}},
        {"playAgain with data",
         R"({"msg":{"action":"playAgain","data":{"type":1}}})",
         GameMsgKind::Bare,
         "playAgain",
         {}},
        {"againTip reads nothing",
         R"({"msg":{"action":"againTip","data":{"type":1}}})",
         GameMsgKind::Record,
         "againTip",
         {}},
        {"bountCout", R"({"msg":{"action":"bountCout","data":{"num1":2,"num2":0}}})",
         GameMsgKind::Record, "bountCout", with([](GameInfor& i) { i.num1 = 2; })},
        {"bountCout without data",
         R"({"msg":{"action":"bountCout"}})",
         GameMsgKind::Record,
         "bountCout",
         {}},
        {"bountCout data not an object",
         R"({"msg":{"action":"bountCout","data":[2,0]}})",
         GameMsgKind::Record,
         "bountCout",
         {}},
        {"other action's members ignored",
         R"({"msg":{"action":"otherSkin","data":{"skin":4,"num1":9,"end_rand":3}}})",
         GameMsgKind::Record, "otherSkin", with([](GameInfor& i) { i.skin = 4; })},
        {"dice as a string",
         R"({"msg":{"action":"diceRoFinish","data":{"end_rand":"5"}}})",
         GameMsgKind::Record,
         "diceRoFinish",
         {}},
        {"next seat as a float",
         R"({"msg":{"action":"nextPlayer","data":{"next_boutCount":2.0}}})",
         GameMsgKind::Record,
         "nextPlayer",
         {}},
        {"next seat past int",
         R"({"msg":{"action":"nextPlayer","data":{"next_boutCount":4294967298}}})",
         GameMsgKind::Record,
         "nextPlayer",
         {}},
        {"move without fly",
         R"({"msg":{"action":"moveFinish","data":{"nodeIndex":1,"nowBoutCount":2,"p_rand":5,"move":true}}})",
         GameMsgKind::Record, "moveFinish", with([](GameInfor& i) {
             // The frame also says "move":true, yet the expected record leaves move false: without
             // fly, move is not taken over. In the "both flags" case fly is present, though false,
             // and move comes through.
             i.nodeIndex = 1;
             i.nowBoutCount = 2;
             i.p_rand = 5;
         })},
        {"fly without move", R"({"msg":{"action":"moveFinish","data":{"fly":true}}})",
         GameMsgKind::Record, "moveFinish", with([](GameInfor& i) { i.fly = true; })},
        {"flags not literal true",
         R"({"msg":{"action":"moveFinish","data":{"fly":1,"move":"true"}}})",
         GameMsgKind::Record,
         "moveFinish",
         {}},
        {"both flags", R"({"msg":{"action":"moveFinish","data":{"fly":false,"move":true}}})",
         GameMsgKind::Record, "moveFinish", with([](GameInfor& i) { i.move = true; })},
        {"shield ends", R"({"msg":{"action":"removeWudi","data":{"bout":2,"index":1}}})",
         GameMsgKind::Record, "removeWudi", with([](GameInfor& i) {
             // This action reads both members. The roadblock case after it sends bout too but
             // expects just index, and a negative index passes unchanged.
             i.bout = 2;
             i.index = 1;
         })},
        {"roadblock ends", R"({"msg":{"action":"removeRoad","data":{"bout":2,"index":-7}}})",
         GameMsgKind::Record, "removeRoad", with([](GameInfor& i) { i.index = -7; })},
        {"phrase as a string", R"({"msg":{"action":"sayDialog","data":{"m_tag":"3","m_bout":2}}})",
         GameMsgKind::Record, "sayDialog", with([](GameInfor& i) {
             // The phrase number is accepted as a string or as an integer, but not as the float
             // 3.0. The seat m_bout is less lenient: sent as "2" it stays 0.
             i.m_tag = 3;
             i.m_bout = 2;
         })},
        {"phrase as an int", R"({"msg":{"action":"sayDialog","data":{"m_tag":3}}})",
         GameMsgKind::Record, "sayDialog", with([](GameInfor& i) { i.m_tag = 3; })},
        {"phrase as a float",
         R"({"msg":{"action":"sayDialog","data":{"m_tag":3.0}}})",
         GameMsgKind::Record,
         "sayDialog",
         {}},
        {"phrase seat as a string",
         R"({"msg":{"action":"sayDialog","data":{"m_bout":"2"}}})",
         GameMsgKind::Record,
         "sayDialog",
         {}},
        {"phrase missing",
         R"({"msg":{"action":"sayDialog","data":{}}})",
         GameMsgKind::Record,
         "sayDialog",
         {}},
        {"emotion",
         R"({"msg":{"action":"emontion","data":{"m_name":"b1","m_idx":4,"m_value":1,"m_bout":3}}})",
         GameMsgKind::Record, "emontion", with([](GameInfor& i) {
             // The name must be a JSON string; the number 5 in the next case leaves it at its
             // default.
             i.m_name = "b1";
             i.m_idx = 4;
             i.m_value = 1;
             i.m_bout = 3;
         })},
        {"emotion name not a string",
         R"({"msg":{"action":"emontion","data":{"m_name":5}}})",
         GameMsgKind::Record,
         "emontion",
         {}},
        {"item as strings",
         R"({"msg":{"action":"interact","data":{"m_type":"4","m_obj":" 2","m_user":"0x"}}})",
         GameMsgKind::Record, "interact", with([](GameInfor& i) {
             // Strings are converted by their leading digits: " 2" skips the blank and gives 2,
             // and "0x" stops after the zero, so m_user stays 0.
             i.m_type = 4;
             i.m_obj = 2;
         })},
        {"item past int as a string",
         R"({"msg":{"action":"interact","data":{"m_type":"99999999999","m_obj":"-99999999999"}}})",
         GameMsgKind::Record, "interact", with([](GameInfor& i) {
             // Numbers too large for an int are held at its limits instead of wrapping.
             i.m_type = 2147483647;
             // The smallest int is written as a difference because 2147483648 does not fit an int
             // before the minus sign applies.
             i.m_obj = -2147483647 - 1;
         })},
        {"rematch answer", R"({"msg":{"action":"accpetInfor","data":{"type":1}}})",
         GameMsgKind::Record, "accpetInfor", with([](GameInfor& i) { i.type = 1; })},
        {"game over", R"({"msg":{"action":"gameOver","data":{"over_type":1,"bout_num":2}}})",
         GameMsgKind::Record, "gameOver", with([](GameInfor& i) {
             // Both are plain integers, and neither is touched by the other actions.
             i.over_type = 1;
             i.bout_num = 2;
         })},
    };
    for (const ReadCase& c : cases) {
        rapidjson::Document doc;
        // Parsing has to succeed even for frames that are no object, such as [1], so that the
        // refusal comes from readGameMsg and not from the parser.
        ASSERT_TRUE(parseMatchJson(c.frame, doc)) << c.what;
        // Must be overwritten whenever a kind other than None is returned.
        std::string action = "stale";
        // Starting from a full record exposes members that are not reset: for a bare "G1", num1
        // has to go from 1 back to its default.
        GameInfor info = filled();
        EXPECT_EQ(readGameMsg(doc, action, info), c.kind) << c.what;
        if (c.kind != GameMsgKind::None) {
            EXPECT_EQ(action, c.action) << c.what;
        }
        // Members are compared one by one, so a failure names the member along with the case.
        const GameInfor& e = c.expected;
        EXPECT_EQ(info.num1, e.num1) << c.what;
        EXPECT_EQ(info.num2, e.num2) << c.what;
        EXPECT_EQ(info.skin, e.skin) << c.what;
        // A dice value sent as the string "5" is not converted and reads as 0, unlike the phrase
        // number.
        EXPECT_EQ(info.end_rand, e.end_rand) << c.what;
        // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give seat 2; the case expects the
        // default instead.
        EXPECT_EQ(info.next_boutCount, e.next_boutCount) << c.what;
        EXPECT_EQ(info.nodeIndex, e.nodeIndex) << c.what;
        EXPECT_EQ(info.nowBoutCount, e.nowBoutCount) << c.what;
        EXPECT_EQ(info.p_rand, e.p_rand) << c.what;
        EXPECT_EQ(info.fly, e.fly) << c.what;
        EXPECT_EQ(info.move, e.move) << c.what;
        EXPECT_EQ(info.bout, e.bout) << c.what;
        EXPECT_EQ(info.index, e.index) << c.what;
        EXPECT_EQ(info.m_tag, e.m_tag) << c.what;
        EXPECT_EQ(info.m_bout, e.m_bout) << c.what;
        EXPECT_EQ(info.m_name, e.m_name) << c.what;
        EXPECT_EQ(info.m_idx, e.m_idx) << c.what;
        EXPECT_EQ(info.m_value, e.m_value) << c.what;
        EXPECT_EQ(info.m_type, e.m_type) << c.what;
        EXPECT_EQ(info.m_obj, e.m_obj) << c.what;
        EXPECT_EQ(info.m_user, e.m_user) << c.what;
        EXPECT_EQ(info.type, e.type) << c.what;
        EXPECT_EQ(info.over_type, e.over_type) << c.what;
        EXPECT_EQ(info.bout_num, e.bout_num) << c.what;
    }
}

// Here the numeric type selects the result and the members to read, while the action text has no
// say: type 30 sent with "propAgain" comes back as "propRoad". A frame without an action is
// accepted as well.
TEST_F(GameMessagesTest, ReadingAPropMessage) {
    const struct {
        const char* what;
        const char* frame;
        const char* posted;  // null: nothing
        // The expected record, checked just for frames that give a name.
        int user, bout, index;
    } cases[] = {
        {"roll again",
         R"({"msg":{"action":"propAgain","type":27,"user":2,"data":{"bout":2,"index":9}}})",
         "propAgain", 2, 2, 0},
        {"take off", R"({"msg":{"action":"propfly","type":28,"user":0,"data":{"bout":0}}})",
         "propfly", 0, 0, 0},
        {"shield",
         R"({"msg":{"action":"propWudi","type":29,"user":2,"data":{"bout":2,"index":3}}})",
         "propWudi", 2, 2, 3},
        {"roadblock",
         R"({"msg":{"action":"propRoad","type":30,"user":2,"data":{"bout":2,"index":33}}})",
         "propRoad", 2, 0, 33},
        {"type decides, not action",
         R"({"msg":{"action":"propAgain","type":30,"data":{"index":1}}})", "propRoad", 0, 0, 1},
        {"type 31", R"({"msg":{"action":"x","type":31,"user":2,"data":{"bout":1}}})", nullptr, 0, 0,
         0},
        {"type as a string", R"({"msg":{"type":"27","data":{"bout":1}}})", nullptr, 0, 0, 0},
        {"no type", R"({"msg":{"data":{"bout":1}}})", nullptr, 0, 0, 0},
        {"no data", R"({"msg":{"type":29,"user":1}})", "propWudi", 1, 0, 0},
        {"members of other types",
         R"({"msg":{"type":29,"user":"1","data":{"bout":"2","index":1.5}}})", "propWudi", 0, 0, 0},
        {"no msg", R"({"type":27})", nullptr, 0, 0, 0},
        {"not an object", "27", nullptr, 0, 0, 0},
    };
    // The roadblock frame sends bout 2, but type 30 takes index alone, so bout is expected as 0. A
    // type that is missing, sent as a string or unknown, such as 31, gives null. Missing data is
    // no refusal: type 29 without it still gives "propWudi", with bout and index at 0.
    for (const auto& c : cases) {
        rapidjson::Document doc;
        ASSERT_TRUE(parseMatchJson(c.frame, doc)) << c.what;
        // No case expects a 7, so a member that the reader leaves alone is noticed, even where the
        // right value is 0.
        GameUseProp prop{7, 7, 7};
        const char* posted = readUsePropMsg(doc, prop);
        // A std::string must not be built from a null pointer, so null is mapped to a marker on
        // both sides, which also keeps a mismatch readable.
        EXPECT_EQ(posted == nullptr ? std::string("(none)") : std::string(posted),
                  c.posted == nullptr ? std::string("(none)") : std::string(c.posted))
            << c.what;
        // When nothing is to be posted, the content of the record is left open.
        if (c.posted != nullptr) {
            EXPECT_EQ(prop.user, c.user) << c.what;
            EXPECT_EQ(prop.bout, c.bout) << c.what;
            EXPECT_EQ(prop.index, c.index) << c.what;
        }
    }
}

}  // namespace

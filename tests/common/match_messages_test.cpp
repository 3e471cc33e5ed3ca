/*
 * Pins the exact JSON text of the outgoing match messages, byte for byte and with the members in
 * order. The writers take a few values as arguments and read the rest from process-wide globals,
 * which the fixture fills before each test and resets afterwards. One test compares each writer
 * with its literal, and the other changes the globals between two calls.
 */
#include "common/match_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"

namespace {

class MatchMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that values left by another test in the process cannot show up
        // in the texts.
        resetGlobalsForTests();
        uidArray[0] = "100001";
        // The last name holds quotes so that escaping is exercised. Entry 0 is the sender, and
        // entries 2 and 3 fill the "mp" part of the match request; entry 1 appears in no message.
        nickNameArray = {"我", "对手", "电脑二", "电脑\"三\""};
        avatarUrlArray = {"http://a/0.png", "1", "http://a/2.png", "http://a/3.png"};
        starNumberArray = {12, 0, 7, -1};
        modeType = "aaff";
    }
    void TearDown() override { resetGlobalsForTests(); }
};

struct WriterCase {
    const char* what;
    std::string text;
    const char* expected;
};

TEST_F(MatchMessagesTest, EachMessageHasItsMembersInOrder) {
    // The texts are produced while this array is built, after SetUp() has filled the globals. A
    // table id of 0 leaves "tid" out, and any other value, even -3, is appended as the last
    // member.
    const WriterCase cases[] = {
        {"periodic ping", pingMsgText(""), R"({"code":101,"uid":"100001","c":""})"},
        {"ping after a resend", pingMsgText("1"), R"({"code":101,"uid":"100001","c":"1"})"},
        {"match request", matchMsgText(1),
         R"({"code":102,"uid":"100001","gid":"234","nick":"我","pic":"http://a/0.png","vip":12,)"
         R"("mtype":1,"gf":"aaff","mp":{"nick1":"电脑二","pic1":"http://a/2.png","vip1":7,)"
         R"("nick2":"电脑\"三\"","pic2":"http://a/3.png","vip2":-1}})"},
        {"cancel before a table", cancelMatchText(0),
         R"({"code":106,"uid":"100001","gid":"234","gf":"aaff"})"},
        {"cancel after a table", cancelMatchText(42),
         R"({"code":106,"uid":"100001","gid":"234","gf":"aaff","tid":42})"},
        {"game over before a table", gameOverMsgText(2, 0),
         R"({"code":107,"uid":"100001","gid":"234","nick":"我","pic":"http://a/0.png","ver":"50",)"
         R"("type":2,"value":12})"},
        {"game over after a table", gameOverMsgText(1, 7),
         R"({"code":107,"uid":"100001","gid":"234","nick":"我","pic":"http://a/0.png","ver":"50",)"
         R"("type":1,"value":12,"tid":7})"},
        {"leave before a table", exitDeskText(0), R"({"code":108,"uid":"100001","gf":"aaff"})"},
        {"leave after a table", exitDeskText(-3),
         R"({"code":108,"uid":"100001","gf":"aaff","tid":-3})"},
        {"play again before a table", againMsgText(0),
         R"({"code":109,"gf":"aaff","uid":"100001"})"},
        {"play again after a table", againMsgText(9),
         R"({"code":109,"gf":"aaff","uid":"100001","tid":9})"},
    };
    for (const WriterCase& c : cases) {
        EXPECT_EQ(c.text, c.expected) << c.what;
    }
}

TEST_F(MatchMessagesTest, TextsAreTakenAtTheMomentOfWriting) {
    const std::string before = gameOverMsgText(0, 0);
    starNumberArray[0] = 13;
    // The line break must come out as a backslash and an n, since JSON allows no raw control
    // character in a string.
    uidArray[0] = "7\n";
    EXPECT_NE(before, gameOverMsgText(0, 0));
    EXPECT_EQ(gameOverMsgText(0, 0),
              R"({"code":107,"uid":"7\n","gid":"234","nick":"我","pic":"http://a/0.png",)"
              R"("ver":"50","type":0,"value":13})");
}

}  // namespace

/*
 * Turns command lines into MatchOptions and checks defaults, accepted values, refusals and the
 * addresses derived from one server URL. The parse helper runs the parser on a list of arguments
 * and returns the verdict, the help flag, the error text and the options together, so a check fits
 * on one line. No match is started, and the tests share no state. A refusal has to come with a
 * message, which the tests check for being non-empty.
 */
#include "host/match_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct parsed {
    bool ok = false;
    bool help = false;
    std::string error;
    host::MatchOptions options;
};

parsed parse(std::vector<const char*> args) {
    // The parser expects the program's name in front, as in argv; without it the first option
    // would stand in that place. There is no closing null pointer as in a real argv, so the count
    // alone tells the parser where to stop.
    args.insert(args.begin(), "skyrove");
    parsed p;
    p.ok = host::parseMatchOptions(static_cast<int>(args.size()), args.data(), p.options, p.error,
                                   p.help);
    return p;
}

TEST(MatchOptions, NoOptionsIsAFourPlayerClassicMatchOnTheVirtualClock) {
    const parsed p = parse({});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.options.flyMode, 1);
    EXPECT_EQ(p.options.flyPeople, 4);
    EXPECT_EQ(p.options.flyhard, 0);
    EXPECT_FALSE(p.options.realTime);
    EXPECT_FALSE(p.options.seedGiven);
    EXPECT_TRUE(p.options.tracePath.empty());
    EXPECT_EQ(p.options.matches, 1);
}

TEST(MatchOptions, EveryOptionIsRead) {
    const parsed p = parse({"--mode", "ludo", "--hard", "2", "--seed", "1700000000", "--real",
                            "--trace", "/tmp/t.jsonl", "--limit", "90.5", "--quiet"});
    ASSERT_TRUE(p.ok) << p.error;
    // The mode words map to numbers: "fast" is 0, "ludo" is 2, and 1 is the classic default.
    EXPECT_EQ(p.options.flyMode, 2);
    EXPECT_EQ(p.options.flyhard, 2);
    EXPECT_EQ(p.options.seed, 1700000000);
    EXPECT_TRUE(p.options.seedGiven);
    EXPECT_TRUE(p.options.realTime);
    EXPECT_EQ(p.options.tracePath, "/tmp/t.jsonl");
    EXPECT_DOUBLE_EQ(p.options.limitSeconds, 90.5);
    EXPECT_TRUE(p.options.quiet);
    // These values need command lines of their own: two players are refused together with the fast
    // or ludo mode, and a speed is refused together with --real.
    EXPECT_EQ(parse({"--mode", "fast"}).options.flyMode, 0);
    EXPECT_EQ(parse({"--players", "2"}).options.flyPeople, 2);
    EXPECT_DOUBLE_EQ(parse({"--speed", "5"}).options.speed, 5);
    // 0 stands for "no speed asked for". Typing --speed 0 is refused, so the two cases can't be
    // confused.
    EXPECT_DOUBLE_EQ(parse({}).options.speed, 0);
    EXPECT_EQ(parse({"--matches", "5"}).options.matches, 5);
    EXPECT_TRUE(parse({"--help"}).help);
}

TEST(MatchOptions, WhatTheSetupPanelDoesNotOfferIsRefused) {
    // Some rows have a value out of range (--hard takes 2 but not 3 or -1), some have trailing
    // characters such as "12x", and --trace lacks its value. The rows with two options pair values
    // that are accepted on their own, so the parser also has to check options against each other,
    // not just one by one.
    const std::vector<std::vector<const char*>> bad = {{"--mode", "chess"},
                                                       {"--players", "3"},
                                                       {"--hard", "3"},
                                                       {"--hard", "-1"},
                                                       {"--seed", "12x"},
                                                       {"--seed", "-5"},
                                                       {"--limit", "0"},
                                                       {"--trace"},
                                                       {"--matches", "0"},
                                                       {"--matches", "two"},
                                                       {"--speed", "0"},
                                                       {"--speed", "fast"},
                                                       {"--speed", "5", "--real"},
                                                       {"--mode", "fast", "--players", "2"},
                                                       {"--mode", "ludo", "--players", "2"},
                                                       {"--frobnicate"}};
    for (const auto& args : bad) {
        const parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args[0];
        EXPECT_FALSE(p.error.empty());
    }
}

TEST(MatchOptions, PropsOnlyWhenAsked) {
    EXPECT_TRUE(parse({"--props"}).options.props);
    EXPECT_FALSE(parse({}).options.props);
}

TEST(MatchOptions, TheRoadOptionsOfTwoRunnersOnOneServer) {
    const parsed p = parse({"--server", "http://127.0.0.1:8080/", "--uid", "200001", "--start-at",
                            "1798897320000", "--chores", "--until-board", "--social"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.serverGiven);
    // One --server address yields all three URLs. Its closing slash is not doubled, and http turns
    // into ws for the socket.
    EXPECT_EQ(p.options.reqDomain, "http://127.0.0.1:8080/wapi/");
    EXPECT_EQ(p.options.aiHeadPath, "http://127.0.0.1:8080/img/ah/");
    EXPECT_EQ(p.options.webSocketUrl, "ws://127.0.0.1:8080/qevsocket");
    EXPECT_EQ(p.options.uid, "200001");
    // Milliseconds, far beyond the range of 32 bits, so the field and the parsing have to be 64
    // bits wide.
    EXPECT_EQ(p.options.startAtMs, 1798897320000);
    EXPECT_TRUE(p.options.chores);
    EXPECT_TRUE(p.options.untilBoard);
    EXPECT_TRUE(p.options.social);
    const parsed none = parse({});
    EXPECT_FALSE(none.options.social);
    EXPECT_FALSE(none.options.serverGiven);
    // -1 means that no start time was given; it can't be typed, because --start-at refuses
    // negative numbers.
    EXPECT_EQ(none.options.startAtMs, -1);
    EXPECT_FALSE(none.options.chores);
    EXPECT_FALSE(none.options.untilBoard);
    EXPECT_EQ(none.options.rematch, host::MatchOptions::Rematch::None);
    EXPECT_EQ(parse({"--rematch", "ask"}).options.rematch, host::MatchOptions::Rematch::Ask);
    EXPECT_EQ(parse({"--rematch", "accept"}).options.rematch, host::MatchOptions::Rematch::Accept);
    EXPECT_EQ(parse({"--rematch", "refuse"}).options.rematch, host::MatchOptions::Rematch::Refuse);

    std::string api, ws, avatars;
    // The path of the address stays in front of what is appended, with a slash put in where the
    // address has none, and https gives wss.
    ASSERT_TRUE(host::serverUrlsOf("https://games.example/sky", api, ws, avatars));
    EXPECT_EQ(api, "https://games.example/sky/wapi/");
    EXPECT_EQ(ws, "wss://games.example/sky/qevsocket");
    EXPECT_EQ(avatars, "https://games.example/sky/img/ah/");
    // In turn: no scheme, a foreign scheme, three forms of an empty host, a space, and a query,
    // which would end up in the middle of the URLs built from it.
    for (const char* bad : {"127.0.0.1:8080", "ftp://host", "http://", "http:///wapi",
                            "http://:8080", "http://host/a b", "http://host/?x=1"}) {
        EXPECT_FALSE(host::serverUrlsOf(bad, api, ws, avatars)) << bad;
    }
}

TEST(MatchOptions, ARoadOptionThatDoesNotParseIsRefused) {
    // The list below keeps a bare pointer into this string, so the string has to outlive the loop.
    const std::string tooLong(65, '7');
    const std::vector<std::vector<const char*>> bad = {{"--server", "localhost:8080"},
                                                       {"--server"},
                                                       {"--uid", ""},
                                                       {"--uid", "two words"},
                                                       {"--uid", "a\nb"},
                                                       {"--uid", tooLong.c_str()},
                                                       {"--start-at", "-1"},
                                                       {"--start-at", "soon"},
                                                       {"--rematch"},
                                                       {"--rematch", "yes"}};
    for (const auto& args : bad) {
        const parsed p = parse(args);
        // Some rows hold a single argument, so the second is read only when it exists.
        EXPECT_FALSE(p.ok) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(p.error.empty());
    }
}

}  // namespace

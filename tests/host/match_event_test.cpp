/*
 * Pins down the text that events and rolls turn into: a JSON object on one line for the trace, and
 * a readable line for a person. The events are filled in by hand, so neither the engine nor a
 * match is involved. Most expectations compare whole strings, which makes key order, spacing and
 * left-out fields part of the contract; recorded matches are compared byte for byte in the same
 * format.
 */
#include "host/match_event.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

namespace {

using Kind = host::MatchEvent::Kind;

TEST(MatchEvent, AMoveIsOneJsonObjectWithItsCaptures) {
    host::MatchEvent move;
    move.kind = Kind::Move;
    move.time = 12.3456;
    move.seat = 2;
    move.plane = 1;
    move.from = 12;
    move.to = 30;
    move.jumps = 1;
    move.flights = 1;
    // A capture is a seat and then a plane: {0, 3} is plane 3 of seat 0. The order of the list is
    // kept in the JSON array.
    move.captured = {{0, 3}, {1, 0}};
    const std::string line = host::toJsonLine(move);
    // A trace holds one event per line, so a line break inside an event would split it in two for
    // a reader.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    rapidjson::Document doc;
    ASSERT_FALSE(doc.Parse(line.c_str()).HasParseError()) << line;
    EXPECT_STREQ(doc["event"].GetString(), "move");
    // Times are written with three decimals: 12.3456 becomes 12.346.
    EXPECT_DOUBLE_EQ(doc["t"].GetDouble(), 12.346);
    EXPECT_EQ(doc["seat"].GetInt(), 2);
    EXPECT_EQ(doc["plane"].GetInt(), 1);
    EXPECT_EQ(doc["from"].GetInt(), 12);
    EXPECT_EQ(doc["to"].GetInt(), 30);
    EXPECT_EQ(doc["jumps"].GetInt(), 1);
    EXPECT_EQ(doc["flights"].GetInt(), 1);
    ASSERT_EQ(doc["captured"].Size(), 2u);
    EXPECT_EQ(doc["captured"][1]["seat"].GetInt(), 1);
    EXPECT_EQ(doc["captured"][0]["plane"].GetInt(), 3);
}

// A time left at its default prints as 0.0, and fields that don't concern the kind are left out: a
// turn has no die and an emotion no target.
TEST(MatchEvent, EveryKindNamesItself) {
    host::MatchEvent thrown;
    thrown.kind = Kind::Throw;
    thrown.seat = 2;
    thrown.what = "egg";
    thrown.target = 0;
    EXPECT_EQ(host::toJsonLine(thrown),
              "{\"event\":\"throw\",\"t\":0.0,\"seat\":2,\"what\":\"egg\",\"at\":0}");
    host::MatchEvent emotion;
    emotion.kind = Kind::Emotion;
    emotion.seat = 1;
    emotion.what = "b0/6";
    EXPECT_EQ(host::toJsonLine(emotion),
              "{\"event\":\"emotion\",\"t\":0.0,\"seat\":1,\"what\":\"b0/6\"}");
    host::MatchEvent over;
    over.kind = Kind::GameOver;
    // The three numbers are isWin, playerCount and place, in that order, which come out as "win",
    // "players" and "place".
    over.result = {1, 4, 2};
    EXPECT_EQ(host::toJsonLine(over),
              "{\"event\":\"gameover\",\"t\":0.0,\"win\":1,\"players\":4,\"place\":2}");
    host::MatchEvent roll;
    roll.kind = Kind::Roll;
    roll.seat = 3;
    roll.die = 6;
    EXPECT_EQ(host::toJsonLine(roll), "{\"event\":\"roll\",\"t\":0.0,\"seat\":3,\"die\":6}");
    host::MatchEvent turn;
    turn.kind = Kind::Turn;
    turn.seat = 1;
    EXPECT_EQ(host::toJsonLine(turn), "{\"event\":\"turn\",\"t\":0.0,\"seat\":1}");
    host::MatchEvent home;
    home.kind = Kind::Home;
    home.seat = 0;
    home.plane = 2;
    EXPECT_EQ(host::toJsonLine(home), "{\"event\":\"home\",\"t\":0.0,\"seat\":0,\"plane\":2}");
    // Take-off and home carry the same fields, so changing the kind alone must change only the
    // name in the line.
    home.kind = Kind::TakeOff;
    EXPECT_EQ(host::toJsonLine(home), "{\"event\":\"takeoff\",\"t\":0.0,\"seat\":0,\"plane\":2}");
}

TEST(MatchEvent, PropEventsNameWhatTheyConcern) {
    // One row of the table below. -1 fills the fields that the kind doesn't use, and none of them
    // may show up in the line. Zero is a real value: the row with index 0 still prints it. "prop"
    // is written when byProp is set; the plain take-off in the test above has no such key.
    struct Case {
        Kind kind;
        int seat;
        int plane;
        int propKind;
        bool byProp;
        int square;
        int index;
        const char* line;
    };
    const Case cases[] = {
        {Kind::Prop, 2, -1, 3, false, -1, -1, R"({"event":"prop","t":0.0,"seat":2,"kind":3})"},
        {Kind::TakeOff, 2, 1, -1, true, -1, -1,
         R"({"event":"takeoff","t":0.0,"seat":2,"plane":1,"prop":true})"},
        {Kind::Shield, 0, 3, -1, false, -1, -1, R"({"event":"shield","t":0.0,"seat":0,"plane":3})"},
        {Kind::ShieldEnd, 0, 3, -1, false, -1, -1,
         R"({"event":"shieldEnd","t":0.0,"seat":0,"plane":3})"},
        {Kind::Roadblock, -1, -1, -1, false, 17, 1,
         R"({"event":"roadblock","t":0.0,"square":17,"index":1})"},
        {Kind::RoadblockEnd, -1, -1, -1, false, 17, 0,
         R"({"event":"roadblockEnd","t":0.0,"square":17,"index":0})"},
        {Kind::ExtraThrow, 1, -1, -1, false, -1, -1, R"({"event":"extraThrow","t":0.0,"seat":1})"},
    };
    for (const Case& c : cases) {
        host::MatchEvent e;
        e.kind = c.kind;
        e.seat = c.seat;
        e.plane = c.plane;
        e.propKind = c.propKind;
        e.byProp = c.byProp;
        e.square = c.square;
        e.index = c.index;
        EXPECT_EQ(host::toJsonLine(e), c.line);
    }
}

TEST(MatchEvent, ARollReadsAsOneLine) {
    host::RollSummary roll;
    roll.time = 61.25;
    roll.seat = 1;
    roll.die = 4;
    // 61.25 is exact in binary and lies halfway between 61.2 and 61.3; the tie goes to the even
    // digit, so 61.2 is printed. A roll without actions reads "no move".
    EXPECT_EQ(host::describeRoll(roll), "    61.2 s  seat 1 rolls 4: no move");

    host::MatchEvent move;
    move.kind = Kind::Move;
    move.plane = 3;
    move.from = 52;
    move.to = 56;
    host::MatchEvent other;
    other.kind = Kind::Move;
    other.plane = 0;
    other.from = 14;
    other.to = 34;
    other.jumps = 1;
    other.flights = 1;
    other.captured = {{2, 1}};
    roll.actions = {move, other};
    roll.mine = true;
    // homes holds positions in actions, not plane numbers. The 0 marks the first action, the move
    // of plane 3, as the one that reached home; plane 0 is the second action and gets no "home".
    roll.homes = {0};
    EXPECT_EQ(
        host::describeRoll(roll),
        "    61.2 s  seat 1 (you) rolls 4: plane 3 52 -> 56, home; plane 0 14 -> 34, jump and "
        "flight, captures seat 2 plane 1");
    EXPECT_EQ(host::describeResult({0, 4, 3}), "lost, place 3 of 4");
    EXPECT_EQ(host::describeResult({1, 2, 1}), "won, place 1 of 2");
}

}  // namespace

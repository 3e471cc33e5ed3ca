/*
 * Checks the rules of movement as pure functions, without a scene: how a roll turns into single
 * motions, and where a roadblock stops a plane. Plans are compared as short strings, so one table
 * row shows the whole path with its timing. A roadblock search yields the step that planMove then
 * takes as its stop, though the two are tested apart here.
 */
#include "board/move_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_route.h"

namespace {

using boardRoute::kClassicMode;
using boardRoute::kFastMode;
using boardRoute::kLudoMode;
using moveRules::motion;

// "slot:step" per motion, "j" marking jumps and flights.
std::string describe(const std::vector<motion>& motions) {
    // Turning the motions into text lets a failing row print both paths in readable form.
    std::string out;
    for (const motion& m : motions) {
        if (!out.empty()) {
            out += ' ';
        }
        out += std::to_string(m.slot) + ":" + std::to_string(m.step) + (m.jump ? "j" : "");
    }
    return out;
}

TEST(MoveRules, WalksJumpsFlightsAndBounces) {
    struct Case {
        const char* name;
        int mode, start, face;
        int finalStep, slots;
        const char* motions;
    };
    // Walking n squares fills slots 0 to n-1. The first jump or flight comes at slot n+2. Alone it
    // makes the total n+3, as in fast 8+2: slot 4, total 5. With a second one the total is n+5. A
    // flight after a jump comes three slots later, at 4 and 7 for classic 12+2, and a jump after a
    // flight two slots later, at 4 and 6 for 16+2. A bounce spends an extra slot on the home
    // square, so 54+4 takes 5 slots. Fast 20+6 reaches home twice and takes 8.
    const Case cases[] = {
        {"classic plain walk", kClassicMode, 3, 1, 4, 1, "0:4"},
        {"classic from the take-off square", kClassicMode, 0, 3, 3, 3, "0:1 1:2 2:3"},
        {"classic 12+2 jumps to 18 and flies to 30", kClassicMode, 12, 2, 30, 7,
         "0:13 1:14 4:18j 7:30j"},
        {"classic landing on 18 flies to 30 and jumps to 34", kClassicMode, 16, 2, 34, 7,
         "0:17 1:18 4:30j 6:34j"},
        {"classic jump from 46 to the last ring step", kClassicMode, 45, 1, 50, 4, "0:46 3:50j"},
        {"classic no jump from the last ring step", kClassicMode, 48, 2, 50, 2, "0:49 1:50"},
        {"classic bounce 54+4", kClassicMode, 54, 4, 54, 5, "0:55 1:56 2:56 3:55 4:54"},
        {"classic exactly home", kClassicMode, 52, 4, 56, 4, "0:53 1:54 2:55 3:56"},
        {"fast landing on 10 jumps to 14", kFastMode, 8, 2, 14, 5, "0:9 1:10 4:14j"},
        {"fast landing on 14 jumps to 18", kFastMode, 13, 1, 18, 4, "0:14 3:18j"},
        {"fast landing on 2 jumps to 6 and flies to 10", kFastMode, 0, 2, 10, 7,
         "0:1 1:2 4:6j 7:10j"},
        {"fast landing on 6 flies to 10 and jumps to 14", kFastMode, 5, 1, 14, 6,
         "0:6 3:10j 5:14j"},
        {"fast bounce 20+2", kFastMode, 20, 2, 20, 3, "0:21 1:21 2:20"},
        {"fast bounce 20+3", kFastMode, 20, 3, 19, 4, "0:21 1:21 2:20 3:19"},
        {"fast bounce 20+4", kFastMode, 20, 4, 20, 5, "0:21 1:21 2:20 3:19 4:20"},
        {"fast bounce 19+6 reaches home", kFastMode, 19, 6, 21, 7,
         "0:20 1:21 2:21 3:20 4:19 5:20 6:21"},
        {"fast bounce 20+6", kFastMode, 20, 6, 20, 8, "0:21 1:21 2:20 3:19 4:20 5:21 6:21 7:20"},
        {"ludo never jumps", kLudoMode, 1, 1, 2, 1, "0:2"},
        {"ludo bounce at 57", kLudoMode, 55, 4, 55, 5, "0:56 1:57 2:57 3:56 4:55"},
    };
    for (const Case& c : cases) {
        // The roll's target is passed as the stopping step as well, with the flag false, which
        // means that no roadblock cuts the walk short.
        const int target = c.start + c.face;
        const moveRules::plan p = moveRules::planMove(c.mode, c.start, target, target, false);
        EXPECT_EQ(p.finalStep, c.finalStep) << c.name;
        EXPECT_EQ(p.slots, c.slots) << c.name;
        EXPECT_EQ(describe(p.motions), c.motions) << c.name;
    }
}

TEST(MoveRules, ARoadblockStopMakesNoJump) {
    // Stopped on step 6, a jump square, two squares ahead of a roll of 5.
    moveRules::plan p = moveRules::planMove(kClassicMode, 4, 9, 6, true);
    // The walk ends after two squares, and the jump that step 6 would otherwise give is left out,
    // so only two slots are used.
    EXPECT_EQ(p.finalStep, 6);
    EXPECT_EQ(p.slots, 2);
    EXPECT_EQ(describe(p.motions), "0:5 1:6");
    // Stopped at once by a roadblock under the plane.
    p = moveRules::planMove(kClassicMode, 6, 9, 6, true);
    EXPECT_EQ(p.finalStep, 6);
    EXPECT_EQ(p.slots, 0);
    EXPECT_TRUE(p.motions.empty());
}

// The rings are squares of the shared ring, while from, to and step count along one colour's
// route. For colour 0 in classic mode, ring 5 is step 6. Colour 2 starts at ring 26, so ring 28 is
// its step 3. The starting step is included in the search and the target is not.
TEST(MoveRules, RoadblockStops) {
    struct Case {
        const char* name;
        int mode, colour, from, to;
        std::vector<int> rings;
        int step;
        // Positions in the rings list, not squares. The list is walked in order and the stop moves
        // closer with each hit: {7, 5} stops at step 8 and then at 6, giving hits 0 and 1. With
        // {5, 7} the stop is already at 6, so step 8 is out of reach.
        std::vector<int> hits;
    };
    const Case cases[] = {
        {"in reach", kClassicMode, 0, 4, 9, {5}, 6, {0}},
        {"on the target square stays", kClassicMode, 0, 4, 9, {8}, 9, {}},
        {"under the plane stops at once", kClassicMode, 0, 6, 9, {5}, 6, {0}},
        {"behind the plane", kClassicMode, 0, 6, 9, {2}, 9, {}},
        {"from the take-off square", kClassicMode, 0, -1, 3, {0}, 1, {0}},
        {"colour 2 counts from its own first square", kClassicMode, 2, 1, 5, {28}, 3, {0}},
        {"fast 18 is off colour 0's route", kFastMode, 0, 16, 21, {18}, 21, {}},
        {"fast 19 is off colour 0's route", kFastMode, 0, 16, 21, {19}, 21, {}},
        {"fast 18 is on colour 1's route", kFastMode, 1, 11, 16, {18}, 14, {0}},
        {"ludo 51 is off colour 0's route", kLudoMode, 0, 48, 54, {51}, 54, {}},
        {"the nearer one listed last also stops", kClassicMode, 0, 4, 9, {7, 5}, 6, {0, 1}},
        {"the farther one listed last does not", kClassicMode, 0, 4, 9, {5, 7}, 6, {0}},
        {"a bad ring index is skipped", kClassicMode, 0, 4, 9, {52, -1}, 9, {}},
    };
    for (const Case& c : cases) {
        const moveRules::roadblockStop s =
            moveRules::findRoadblockStop(c.mode, c.colour, c.from, c.to, c.rings);
        // Without a hit the step is simply the target and the list of hits is empty.
        EXPECT_EQ(s.step, c.step) << c.name;
        EXPECT_EQ(s.hits, c.hits) << c.name;
    }
}

}  // namespace

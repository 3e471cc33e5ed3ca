#include "board/computer_choice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using computerChoice::act;
using computerChoice::choose;
using computerChoice::planeView;

constexpr planeView kHangar{false, false, -1, -1};
constexpr planeView kWaiting{true, false, -1, -1};  // on the take-off square
constexpr planeView kHome{false, true, 56, -1};

planeView at(int step, int worldPos) {
    return planeView{true, false, step, worldPos};
}

struct choiceCase {
    std::string name;
    bool fly;
    bool move;
    std::vector<planeView> planes;
    int diceValue;
    int mode;
    std::set<int> occupied;  // world positions holding an unfinished plane of another seat
    act action;
    int index;
};

class ComputerChoice : public ::testing::TestWithParam<choiceCase> {};

TEST_P(ComputerChoice, PicksThePlaneInListOrder) {
    const choiceCase& c = GetParam();
    const auto capture = [&](int worldPos) { return c.occupied.count(worldPos) > 0; };
    const auto never = [](int) -> int {
        ADD_FAILURE() << "no draw expected";
        return 0;
    };
    const computerChoice::choice got =
        choose(c.fly, c.move, c.planes, c.diceValue, c.mode, capture, never);
    EXPECT_EQ(got.action, c.action);
    EXPECT_EQ(got.index, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComputerChoice,
    ::testing::Values(
        // Classic 52 and 20, face 4, nothing to capture: 52 + 4 = 56 goes home.
        choiceCase{"HomeExactlyBeatsTheRing",
                   true,
                   true,
                   {at(20, 21), at(52, -1)},
                   3,
                   1,
                   {},
                   act::move,
                   1},
        choiceCase{
            "HomeExactlyMoveOnly", false, true, {at(20, 21), at(52, -1)}, 3, 1, {}, act::move, 1},
        // A plane at step 10 with an opponent at its world position + face moves rather than a
        // later hangar plane taking off...
        choiceCase{
            "CaptureBeforeTakeOff", true, true, {at(10, 11), kHangar}, 5, 1, {17}, act::move, 0},
        // ... but a hangar plane listed before it takes off first.
        choiceCase{"HangarListedFirstTakesOff",
                   true,
                   true,
                   {kHangar, at(10, 11)},
                   5,
                   1,
                   {17},
                   act::takeOff,
                   0},
        // Face 6, two hangar planes and one ring plane that neither gets home nor captures.
        choiceCase{"FirstHangarPlaneTakesOff",
                   true,
                   true,
                   {at(30, 31), kHangar, kHangar},
                   5,
                   1,
                   {},
                   act::takeOff,
                   1},
        choiceCase{"FlyOnlyFirstHangarPlane",
                   true,
                   false,
                   {kHome, at(3, 4), kHangar, kHangar},
                   5,
                   1,
                   {},
                   act::takeOff,
                   2},
        choiceCase{
            "FinishedPlanesAreSkipped", true, true, {kHome, kHangar}, 5, 1, {}, act::takeOff, 1},
        // No rule met: the last ring plane seen.
        choiceCase{"LastRingPlaneMoves",
                   true,
                   true,
                   {at(5, 6), at(30, 31), at(12, 13)},
                   1,
                   1,
                   {},
                   act::move,
                   2},
        // A home-column plane never replaces a ring plane, and a ring plane replaces it.
        choiceCase{
            "RingPlaneBeatsHomeColumn", true, true, {at(8, 9), at(53, -1)}, 0, 1, {}, act::move, 0},
        choiceCase{"RingPlaneReplacesHomeColumn",
                   true,
                   true,
                   {at(53, -1), at(8, 9)},
                   0,
                   1,
                   {},
                   act::move,
                   1},
        choiceCase{
            "OnlyHomeColumnLastSeen", true, true, {at(51, -1), at(53, -1)}, 0, 1, {}, act::move, 1},
        // The last ring step itself does not count as on the ring.
        choiceCase{
            "LastRingStepIsNotRing", false, true, {at(9, 10), at(50, 48)}, 0, 1, {}, act::move, 0},
        // A plane on its take-off square tests the die value itself and counts as on the ring.
        choiceCase{"WaitingPlaneTestsTheDieValue",
                   false,
                   true,
                   {at(30, 31), kWaiting},
                   2,
                   1,
                   {2},
                   act::move,
                   1},
        choiceCase{
            "WaitingPlaneIsOnTheRing", false, true, {kWaiting, at(52, -1)}, 2, 1, {}, act::move, 0},
        // The sum is not taken round the ring: 50 + 5 never finds the plane on square 3.
        choiceCase{
            "NoWrapRoundTheRing", false, true, {at(30, 50), at(20, 21)}, 4, 1, {3}, act::move, 1},
        choiceCase{"FastHomeExactly", true, true, {kHangar, at(18, -1)}, 2, 0, {}, act::takeOff, 0},
        choiceCase{
            "FastHomeExactlyFirst", true, true, {at(18, -1), kHangar}, 2, 0, {}, act::move, 0},
        choiceCase{"LudoEndStep", false, true, {at(10, 11), at(54, -1)}, 2, 2, {}, act::move, 1},
        choiceCase{"NothingToMove", false, true, {kHangar, kHome}, 2, 1, {}, act::none, -1},
        choiceCase{"NothingToTakeOff", true, false, {kHome, at(3, 4)}, 5, 1, {}, act::none, -1}),
    [](const ::testing::TestParamInfo<choiceCase>& info) { return info.param.name; });

TEST(ComputerChoiceRandom, AllInTheHomeColumnMovesARandomOne) {
    const std::vector<planeView> planes{kHangar, at(51, -1), kHome, at(53, -1), at(54, -1)};
    for (int drawn = 0; drawn < 3; ++drawn) {
        int askedSize = 0;
        const computerChoice::choice got = choose(
            false, true, planes, 0, 1, [](int) { return false; },
            [&](int n) {
                askedSize = n;
                return drawn;
            });
        EXPECT_EQ(askedSize, 3);
        EXPECT_EQ(got.action, act::move);
        EXPECT_EQ(got.index, (std::vector<int>{1, 3, 4})[drawn]);
    }
}

TEST(ComputerChoiceRandom, ADrawOutOfRangeFallsBackToTheFirst) {
    const std::vector<planeView> planes{at(51, -1), at(53, -1)};
    const computerChoice::choice got = choose(
        false, true, planes, 0, 1, [](int) { return false; }, [](int) { return 7; });
    EXPECT_EQ(got.index, 0);
}

TEST(ComputerChoiceTarget, WorldPositionPlusFaceOrTheDieValueOffTheRing) {
    EXPECT_EQ(computerChoice::captureTarget(at(10, 11), 5), 17);
    EXPECT_EQ(computerChoice::captureTarget(kWaiting, 3), 3);
    EXPECT_EQ(computerChoice::captureTarget(at(53, -1), 1), 1);
    EXPECT_EQ(computerChoice::captureTarget(at(50, 50), 4), 55);
}

}  // namespace

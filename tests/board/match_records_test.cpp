/*
 * Checks how a finished match becomes a place and how the last few matches are kept in the
 * key-value store. The placement tests call pure functions with a table of seat states and need no
 * engine. The storage tests run on the engine fixture: they load the records, add one and then
 * read the raw keys, so that the stored layout itself is tested. The slot count is stored beside
 * the records and decides how many of them survive.
 */
#include "board/match_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/local_data.h"
#include "tests/support/engine_fixture.h"

namespace {

// One row of the placement table. The name becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores, as GoogleTest requires.
struct placeCase {
    std::string name;
    bool quit;
    int flyPeople;
    int myBout;
    // Indexed by seat: 1 is a seat that is home, 0 one still playing and -1 one that has gone. In
    // the two-player rows the seats used are 0 and 2.
    std::array<int, 4> boutState;
    int isWin;
    int place;
};

class MatchPlacement : public ::testing::TestWithParam<placeCase> {};

TEST_P(MatchPlacement, WinLossAndPlace) {
    const placeCase& c = GetParam();
    const overData got = matchRecords::resultOf(c.quit, c.flyPeople, c.myBout, c.boutState);
    EXPECT_EQ(got.isWin, c.isWin);
    EXPECT_EQ(got.playerCount, c.flyPeople);
    EXPECT_EQ(got.place, c.place);
}

// With four players the place of a seat that is home is the number of seats at 1, its own
// included. {1, -1, 0, 1} seen from seat 3 gives 2, and {1, 0, 1, 1} from seat 0 gives 3. Places 1
// and 2 count as wins there, but with two players only place 1 does. Quitting overrides the count:
// with two others home the leaver gets 4 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchPlacement,
    ::testing::Values(placeCase{"TwoPlayersWon", false, 2, 2, {0, 0, 1, 0}, 1, 1},
                      placeCase{"TwoPlayersLost", false, 2, 0, {0, 0, 1, 0}, 0, 2},
                      placeCase{"TwoPlayersLeft", true, 2, 0, {0, 0, 0, 0}, 0, 2},
                      placeCase{"FourPlayersFirst", false, 4, 1, {0, 1, 0, 0}, 1, 1},
                      placeCase{"FourPlayersSecond", false, 4, 3, {1, -1, 0, 1}, 1, 2},
                      placeCase{"FourPlayersThird", false, 4, 0, {1, 0, 1, 1}, 0, 3},
                      // Gone seats do not count as home.
                      placeCase{"GoneSeatsDoNotCount", false, 4, 0, {1, -1, -1, 0}, 1, 1},
                      // Leaving and two unplayed turns in a row are both forfeits.
                      placeCase{"FourPlayersLeft", true, 4, 2, {1, 1, 0, 0}, 0, 4}),
    [](const ::testing::TestParamInfo<placeCase>& info) { return info.param.name; });

// The last place equals the number of players, so it is 4 or 2 here.
TEST(MatchPlacementFail, LastOnTheBoardIsLastPlace) {
    const overData four = matchRecords::failResult(4);
    EXPECT_EQ(four.isWin, 0);
    EXPECT_EQ(four.place, 4);
    EXPECT_EQ(matchRecords::failResult(2).place, 2);
}

class MatchRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
    }

    // Writes the four raw keys of slot n without going through matchRecords, so a test can plant
    // broken slots. The captures are kept under "win_mode" and the losses under "lose_mode", while
    // the match mode has the key "record_mode".
    static void storeSlot(int n, int place, int captures, int losses, int mode) {
        const std::string s = std::to_string(n);
        setDataToLocal("record_rank" + s, place);
        setDataToLocal("win_mode" + s, captures);
        setDataToLocal("lose_mode" + s, losses);
        setDataToLocal("record_mode" + s, mode);
    }

    // Plays one match's share of the records: load, then store the result.
    static void playMatch(int place, int captures, int losses, int mode) {
        // The slot count is read again for every match, so a changed "record_num" takes effect
        // from the next match on.
        matchRecords::lists records = matchRecords::loadRecords(matchRecords::recordSlots());
        matchRecords::addRecord(records, place, captures, losses, mode);
    }

    // A key that was never written reads as 0. Tests ask for one slot more than they expect to be
    // filled, and so notice a record written too far.
    static std::vector<int> storedPlaces(int slots) {
        std::vector<int> places;
        for (int n = 0; n < slots; ++n) {
            places.push_back(getDataFromLocal("record_rank" + std::to_string(n)));
        }
        return places;
    }
};

// The first call stores the default of 5. A later value of 6 is returned as it is and not replaced
// by the default.
TEST_F(MatchRecordsTest, MissingCountMeansFiveAndIsStored) {
    EXPECT_EQ(matchRecords::recordSlots(), 5);
    EXPECT_EQ(getDataFromLocal("record_num"), 5);
    setDataToLocal("record_num", 6);
    EXPECT_EQ(matchRecords::recordSlots(), 6);
}

TEST_F(MatchRecordsTest, EveryFieldOfAMatchIsStoredInItsSlot) {
    playMatch(3, 2, 1, 0);
    playMatch(1, 4, 0, 2);
    EXPECT_EQ(getDataFromLocal("record_rank1"), 1);
    EXPECT_EQ(getDataFromLocal("win_mode1"), 4);
    EXPECT_EQ(getDataFromLocal("lose_mode1"), 0);
    EXPECT_EQ(getDataFromLocal("record_mode1"), 2);
    EXPECT_EQ(getDataFromLocal("record_rank0"), 3);
    EXPECT_EQ(getDataFromLocal("win_mode0"), 2);
    EXPECT_EQ(getDataFromLocal("lose_mode0"), 1);
    EXPECT_EQ(getDataFromLocal("record_mode0"), 0);
    EXPECT_EQ(getDataFromLocal("record_rank2"), 0);
}

TEST_F(MatchRecordsTest, TheSixthMatchDropsTheOldest) {
    for (int place = 1; place <= 5; ++place) {
        playMatch(place, place * 10, 0, 1);
    }
    EXPECT_EQ(storedPlaces(6), (std::vector<int>{1, 2, 3, 4, 5, 0}));
    // The five slots are full, so place 1 drops out, the others move down by one and the new 4
    // goes into slot 4. The captures must move along with the places: slot 0 now has 20, from the
    // second match, and slot 4 has 60.
    playMatch(4, 60, 0, 1);
    EXPECT_EQ(storedPlaces(6), (std::vector<int>{2, 3, 4, 5, 4, 0}));
    EXPECT_EQ(getDataFromLocal("win_mode0"), 20);
    EXPECT_EQ(getDataFromLocal("win_mode4"), 60);
}

TEST_F(MatchRecordsTest, ARaisedCountKeepsTheSixthMatch) {
    for (int place = 1; place <= 5; ++place) {
        playMatch(place, 0, 0, 1);
    }
    // Raised only after five matches are stored. The sixth is then appended in slot 5, and nothing
    // is dropped.
    setDataToLocal("record_num", 6);
    playMatch(2, 0, 0, 1);
    EXPECT_EQ(storedPlaces(7), (std::vector<int>{1, 2, 3, 4, 5, 2, 0}));
}

// A place of 0 or below marks an empty slot, whatever its other fields hold. Slots 1 and 2 are
// skipped and none of their nines appear, so the record from slot 3 becomes the second entry in
// all four lists.
TEST_F(MatchRecordsTest, EmptySlotsAreSkippedAndLaterRecordsMoveDown) {
    storeSlot(0, 1, 5, 0, 1);
    storeSlot(1, 0, 9, 9, 9);
    storeSlot(2, -3, 9, 9, 9);
    storeSlot(3, 2, 6, 1, 0);
    const matchRecords::lists loaded = matchRecords::loadRecords(5);
    EXPECT_EQ(loaded.places, (std::vector<int>{1, 2}));
    EXPECT_EQ(loaded.captures, (std::vector<int>{5, 6}));
    EXPECT_EQ(loaded.losses, (std::vector<int>{0, 1}));
    EXPECT_EQ(loaded.modes, (std::vector<int>{1, 0}));
    playMatch(3, 7, 2, 2);
    EXPECT_EQ(storedPlaces(4), (std::vector<int>{1, 2, 3, 2}));
}

// With a count of -2 nothing is loaded, not even the record planted in slot 0. Each added match
// still gets one slot, so the 4 is stored and then replaced by the 3.
TEST_F(MatchRecordsTest, ANegativeCountLoadsNothingAndKeepsOneSlot) {
    storeSlot(0, 1, 0, 0, 1);
    setDataToLocal("record_num", -2);
    EXPECT_TRUE(matchRecords::loadRecords(matchRecords::recordSlots()).places.empty());
    playMatch(4, 0, 0, 1);
    playMatch(3, 0, 0, 1);
    EXPECT_EQ(storedPlaces(2), (std::vector<int>{3, 0}));
}

}  // namespace

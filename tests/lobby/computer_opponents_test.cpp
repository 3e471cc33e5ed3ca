/*
 * Checks how the three computer seats get names, avatars and star numbers, and how the range draw
 * picks its values. setComputerInfor works on globals, reading the name list, the avatar path and
 * seat 0 and writing seats 1 to 3, so the fixture resets them around each test. Draws are seeded
 * from the engine clock's second, so a test picks its random sequence by setting the clock.
 */
#include "lobby/computer_opponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/support/engine_fixture.h"

namespace {

class ComputerOpponentsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        director()->getClock().setWallSeconds(1767225600);
    }
    void TearDown() override {
        resetGlobalsForTests();
        EngineTest::TearDown();
    }
};

std::vector<std::string> namesOf(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("飞手" + std::to_string(i));
    }
    return names;
}

TEST_F(ComputerOpponentsTest, FillsThreeSeatsWhateverTheSizeOfTheNameList) {
    struct Case {
        int names;
        bool distinctNames;
    };
    // Fewer than three names cannot fill three seats without a repeat; with exactly three, each
    // entry must be used once.
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {10, true}};
    for (const Case& c : cases) {
        for (int second = 0; second < 20; ++second) {
            SCOPED_TRACE("names " + std::to_string(c.names) + ", second " + std::to_string(second));
            resetGlobalsForTests();
            nameLibrary = namesOf(c.names);
            aiHeadPath = "http://127.0.0.1:9/img/ah/";
            starNumberArray[0] = 17;
            nickNameArray[0] = "我";
            director()->getClock().setWallSeconds(1767225600 + second * 7919);

            setComputerInfor();

            std::set<std::string> names;
            std::set<int> avatars;
            for (int seat = 1; seat <= 3; ++seat) {
                const std::string& name = nickNameArray[seat];
                if (c.names == 0) {
                    EXPECT_EQ(name, "未设置昵称");
                } else {
                    EXPECT_NE(std::find(nameLibrary.begin(), nameLibrary.end(), name),
                              nameLibrary.end());
                }
                names.insert(name);
                const std::string& url = avatarUrlArray[seat];
                // The prefix is checked first, as it also guarantees four characters for the
                // ending check; with both proven, the cut leaves "42" of prefix + "42.png".
                ASSERT_EQ(url.rfind(aiHeadPath, 0), 0u) << url;
                ASSERT_EQ(url.substr(url.size() - 4), ".png");
                const std::string number =
                    url.substr(aiHeadPath.size(), url.size() - aiHeadPath.size() - 4);
                const int avatar = std::stoi(number);
                // The round trip rejects padding and trailing characters that stoi accepts: "007"
                // parses as 7 and comes back as "7".
                EXPECT_EQ(std::to_string(avatar), number);
                EXPECT_GE(avatar, 0);
                EXPECT_LT(avatar, 300);
                avatars.insert(avatar);
                EXPECT_GE(starNumberArray[seat], 17);
                EXPECT_LE(starNumberArray[seat], 26);
            }
            EXPECT_EQ(avatars.size(), 3u);
            if (c.distinctNames) {
                EXPECT_EQ(names.size(), 3u);
            }
            EXPECT_EQ(nickNameArray[0], "我");
            EXPECT_EQ(starNumberArray[0], 17);
        }
    }
}

TEST_F(ComputerOpponentsTest, NamesLoadedTwiceMayRepeatAcrossSeats) {
    // Two copies of one name are two entries: distinct indices, the same name.
    nameLibrary = {"同名", "同名", "同名"};
    setComputerInfor();
    EXPECT_EQ(nickNameArray[1], "同名");
    EXPECT_EQ(nickNameArray[2], "同名");
    EXPECT_EQ(nickNameArray[3], "同名");
}

TEST_F(ComputerOpponentsTest, DrawNeverGivesAnExcludedValueNorTheUpperBound) {
    const int used[3] = {5, -1, -1};
    std::set<int> seen;
    // Each second is another seed. More than 250 of the 299 allowed values must turn up, which a
    // draw stuck in part of the range would miss; the -1 entries lie outside the range and exclude
    // nothing.
    for (int second = 0; second < 3000; ++second) {
        director()->getClock().setWallSeconds(1700000000 + second);
        const int r = getRand(0, 300, used);
        ASSERT_NE(r, 5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 300);
        seen.insert(r);
    }
    EXPECT_GT(seen.size(), 250u);
}

TEST_F(ComputerOpponentsTest, RawValueNearTheTopStaysBelowTheUpperBound) {
    // At this second the generator's first value rounds up to 2^31 in single precision.
    constexpr int64_t kSecond = 1001803619;
    srand(static_cast<unsigned>(kSecond));
    // 2147483584 is 2^31 - 64, halfway between the neighbouring floats 2^31 - 128 and 2^31, and
    // the tie rounds up. Scaled to the range that would give 300 itself, hence the 299 below.
    // Another C library's sequence would not reach this case.
    ASSERT_GE(rand(), 2147483584) << "the C library draws other values";
    director()->getClock().setWallSeconds(kSecond);
    const int none[3] = {-1, -1, -1};
    EXPECT_EQ(getRand(0, 300, none), 299);
    EXPECT_EQ(getRand(10, 11, none), 10);
}

TEST_F(ComputerOpponentsTest, EachDrawStartsAgainFromTheSecond) {
    const int none[3] = {-1, -1, -1};
    const int first = getRand(0, 300, none);
    EXPECT_EQ(getRand(0, 300, none), first);
    // The first value excluded: the second value of the same sequence comes out.
    const int used[3] = {first, -1, -1};
    const int second = getRand(0, 300, used);
    EXPECT_NE(second, first);
    EXPECT_EQ(getRand(0, 300, used), second);
}

TEST_F(ComputerOpponentsTest, RangeWithNoFreeValueEndsWithALogLine) {
    const int used[3] = {0, 1, -1};
    // With 0 and 1 both taken, the lower bound comes back although it is excluded, and the log
    // names the last value, 1. The empty range 4 .. 4 returns its lower bound too.
    EXPECT_EQ(getRand(0, 2, used), 0);
    EXPECT_TRUE(logContains("getRand: no free value in 0 .. 1"));
    const int none[3] = {-1, -1, -1};
    EXPECT_EQ(getRand(4, 4, none), 4);
}

TEST(IsChongFu, MatchesAnyOfTheThreeValues) {
    const int used[3] = {7, -1, 42};
    EXPECT_TRUE(isChongFu(7, used));
    EXPECT_TRUE(isChongFu(42, used));
    // The filler -1 is compared like any other value, so it is neutral only in ranges without
    // negative numbers.
    EXPECT_TRUE(isChongFu(-1, used));
    EXPECT_FALSE(isChongFu(0, used));
}

}  // namespace

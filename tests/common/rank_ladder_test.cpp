/*
 * Checks how a star count becomes a rank title with its sub-level, and the index of that title,
 * mostly at the edges of the ranges.
 */
#include "common/rank_ladder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LadderCase {
    int stars;
    const char* text;
    int index;
};

TEST(RankLadder, StarCountsGiveTitleSubLevelAndIndex) {
    // The sub-level falls as stars rise: 21 gives level 4 of its title and 40 gives level 1. From
    // 201 on it counts the stars above 201 instead, so 250 gives 49. Negative counts read like 0.
    const LadderCase cases[] = {
        {-5, "青铜菜鸟3", 0},
        {0, "青铜菜鸟3", 0},
        {3, "青铜菜鸟3", 0},
        {4, "青铜菜鸟2", 0},
        {6, "青铜菜鸟2", 0},
        {7, "青铜菜鸟1", 0},
        {8, "青铜菜鸟1", 0},
        {9, "不屈白银3", 1},
        {13, "不屈白银3", 1},
        {14, "不屈白银2", 1},
        {20, "不屈白银1", 1},
        {21, "荣耀黄金4", 2},
        {40, "荣耀黄金1", 2},
        {41, "勇猛铂金4", 3},
        {60, "勇猛铂金1", 3},
        {61, "永恒钻石5", 4},
        {85, "永恒钻石1", 4},
        {86, "不朽星耀5", 5},
        {110, "不朽星耀1", 5},
        {111, "英勇少将6", 6},
        {140, "英勇少将1", 6},
        {141, "尊贵中将6", 7},
        {170, "尊贵中将1", 7},
        {171, "无敌上将6", 8},
        {176, "无敌上将6", 8},
        {177, "无敌上将5", 8},
        {200, "无敌上将1", 8},
        {201, "皇牌元帅0", 9},
        {250, "皇牌元帅49", 9},
        {-2147483647, "青铜菜鸟3", 0},
        {2147483647, "皇牌元帅2147483446", 9},
    };
    for (const LadderCase& c : cases) {
        const std::pair<std::string, int> rank = getRankStringByStar(c.stars);
        EXPECT_EQ(rank.first, c.text) << "stars " << c.stars;
        EXPECT_EQ(rank.second, c.index) << "stars " << c.stars;
    }
}

}  // namespace

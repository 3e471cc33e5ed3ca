#pragma once

#include <string>
#include <utility>

// The star ladder: the rank title with its sub-level number ("荣耀黄金4"), and the title index
// 0 to 9.
std::pair<std::string, int> getRankStringByStar(int stars);

// One title of the ladder. The top title (9) has no sub-levels: its level is the stars above
// its first star count.
struct RankTitle {
    int firstStar;
    int subLevels;
    int starsPerSubLevel;
};

// Title index 0 to 9 of a star count; every count below 9, negative ones too, is title 0.
int getRankIndexByStar(int stars);
// The title at index 0 to 9 (an index outside is clamped).
RankTitle getRankTitle(int index);

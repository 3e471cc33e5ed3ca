/*
 * Maps a star count to a title and sub-level through a table of bands, with the open-ended top
 * title handled apart from the table. getRankStringByStar() takes the band from
 * getRankIndexByStar() and then divides the stars above the band's start.
 */
#include "common/rank_ladder.h"

#include "common/text_helpers.h"

namespace {

struct RankBand {
    const char* title;
    int firstStar;  // counts below 9 all fall in band 0, which counts from 0
    int subLevels;
    int starsPerSubLevel;
};

// Rows must stay in ascending order of firstStar, and kTopIndex must equal their number, because
// the lookups use it as the bound.
const RankBand kBands[] = {
    {"青铜菜鸟", 0, 3, 3},   {"不屈白银", 9, 3, 4},   {"荣耀黄金", 21, 4, 5},
    {"勇猛铂金", 41, 4, 5},  {"永恒钻石", 61, 5, 5},  {"不朽星耀", 86, 5, 5},
    {"英勇少将", 111, 6, 5}, {"尊贵中将", 141, 6, 5}, {"无敌上将", 171, 6, 5},
};
const char* const kTopTitle = "皇牌元帅";
const int kTopFirstStar = 201;
const int kTopIndex = 9;

}  // namespace

int getRankIndexByStar(int stars) {
    int index = 0;
    // Stops at the last row, 8, at the latest; index 9 has no row and is chosen by the return
    // below.
    while (index + 1 < kTopIndex && stars >= kBands[index + 1].firstStar) {
        ++index;
    }
    return stars >= kTopFirstStar ? kTopIndex : index;
}

RankTitle getRankTitle(int index) {
    if (index >= kTopIndex) {
        return RankTitle{kTopFirstStar, 0, 0};
    }
    const RankBand& band = kBands[index > 0 ? index : 0];
    return RankTitle{band.firstStar, band.subLevels, band.starsPerSubLevel};
}

std::pair<std::string, int> getRankStringByStar(int stars) {
    const int index = getRankIndexByStar(stars);
    if (index == kTopIndex) {
        return {kTopTitle + to_string_platform(stars - kTopFirstStar), kTopIndex};
    }
    const RankBand& band = kBands[index];
    const int above = stars - band.firstStar;
    // The highest k below the sub-level count with k * P < above; a band counts down to 1.
    int k = 0;
    if (above > 0) {
        // With 5 stars per sub-level from 41 on, 46 stars are 5 above: k = 4 / 5 = 0, sub-level 4.
        // 47 stars give k = 5 / 5 = 1, sub-level 3.
        k = (above - 1) / band.starsPerSubLevel;
        if (k > band.subLevels - 1) {
            k = band.subLevels - 1;
        }
    }
    return {band.title + to_string_platform(band.subLevels - k), index};
}

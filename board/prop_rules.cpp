/*
 * Answers questions about the props from a fixed table and plain arithmetic; rounds and counts
 * come from the caller, as nothing is remembered here. Table rows must stay in kind order, because
 * kindOf uses the kind as index.
 */
#include "board/prop_rules.h"

#include <algorithm>

#include "board/board_route.h"

namespace propRules {
namespace {

constexpr propKind kTable[kKinds] = {
    {"prop_again", 2, 10, "使用再摇一次道具", "propAgain", 27, "方使用了“多掷一次”道具"},
    {"prop_fly", 1, 11, "使用立即起飞道具", "propfly", 28, "方使用了“立即起飞”道具"},
    {"prop_wudi", 2, 12, "使用无敌状态道具", "propWudi", 29, "方使用了“无敌护罩”道具"},
    {"prop_roadblock", 3, 13, "使用设置路障道具", "propRoad", 30, "方使用了“路障”道具"},
};

constexpr const char* kColourWords[4] = {"绿色", "蓝色", "红色", "黄色"};

constexpr int kFirstOffers = 2;
constexpr int kFirstGap = 20;
constexpr int kLaterGap = 30;

}  // namespace

const propKind& kindOf(int kind) {
    return kTable[std::clamp(kind, 0, kKinds - 1)];
}

std::string goodsId(int kind) {
    return "s" + std::to_string(kind);
}

int roundsToWait(int cooldown, int lastUse, int round) {
    if (lastUse == 0) {
        return 0;
    }
    // With a cooldown of 3 and a use in round 5, round 6 still waits 2 and round 8 waits 0.
    const int passed = round - lastUse;
    return passed < cooldown ? cooldown - passed : 0;
}

int storedRound(int round) {
    // Round 0 becomes 1, since roundsToWait reads 0 as never used.
    return std::max(round, 1);
}

bool giftDue(int movesCounted, int offersMade) {
    // The test is for equality, so a count that has run past the gap brings no offer.
    return movesCounted == (offersMade < kFirstOffers ? kFirstGap : kLaterGap);
}

int ringSquares(int mode) {
    return mode == boardRoute::kFastMode ? 20 : 52;
}

const char* colourWord(int seat) {
    return seat >= 0 && seat < 4 ? kColourWords[seat] : "";
}

}  // namespace propRules

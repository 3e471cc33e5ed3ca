/*
 * Draws random numbers and settles the value a roll finally shows. Die values run from 0 to 5, one
 * below the face. The draws share the rand sequence that seedFromClock starts, while the counters
 * finalValue works with belong to its caller.
 */
#include "board/dice_rules.h"

#include <cstdlib>

#include "engine/director.h"

namespace diceRules {

void seedFromClock() {
    const auto seconds = engine::Director::getInstance()->getClock().wallSeconds();
    srand(static_cast<unsigned>(seconds));
}

int scaleDraw(int drawn, int n) {
    // Dividing first, as a double, avoids int overflow: 1073741824 is half of 2^31, so n = 6 gives
    // 3.
    return static_cast<int>(static_cast<double>(drawn) / 2147483648.0 * n);
}

int scaledRand(int n) {
    return scaleDraw(rand(), n);
}

int drawDifferent(int previous) {
    int value = rand() % 6;
    while (value == previous) {
        value = rand() % 6;
    }
    return value;
}

bool takesOff(int flyhard, int value) {
    switch (flyhard) {
        case 0:
            return value == 1 || value == 3 || value == 5;
        case 1:
            return value == 4 || value == 5;
        case 2:
            return value == kSix;
        default:
            return false;
    }
}

int finalValue(int drawn, bool replay, int peerValue, bool ownRoll, aids& state) {
    // Order matters: replayed rolls and those of others return before any counter is touched.
    if (replay) {
        return peerValue;
    }
    if (!ownRoll) {
        return drawn;
    }
    if (state.homeHelpCount == 6 || state.homeHelpCount == 7) {
        state.homeHelpCount = 0;
        if (state.homeHelpValue != kSix) {
            state.noSixCount += 1;
        }
        return state.homeHelpValue;
    }
    // Five counted rolls without a six force one on the next roll that gets here. The count runs
    // from the last forced six, as a drawn six does not reset it.
    if (state.noSixCount > 4) {
        state.noSixCount = 0;
        return kSix;
    }
    if (drawn != kSix) {
        state.noSixCount += 1;
    }
    return drawn;
}

}  // namespace diceRules

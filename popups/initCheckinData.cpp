/*
 * Splits a packed decimal number into the sign-in week, filling a local copy first and then
 * replacing the global ckData in one assignment.
 */
#include "popups/initCheckinData.h"

#include <cmath>
#include <vector>

#include "common/globals.h"
#include "engine/base/log.h"

int GetIntBit(int n, int k) {
    if (k <= 0) {
        return -1;
    }
    // Every int has fewer than 11 digits; 10^10 would not fit an int.
    if (k > 10) {
        return 0;
    }
    const int power = static_cast<int>(std::pow(10.0, k - 1));
    // For n 31200 and k 3: 31200 / 100 = 312, and 312 % 10 = 2.
    return (n / power) % 10;
}

void initCheckinData(int packed) {
    if (packed < 0) {
        engine::log("initCheckinData: %d is not a sign-in week, read as empty", packed);
        packed = 0;
    }
    checkinData week;
    week.dayStates.reserve(7);
    for (int k = 1; k <= 7; ++k) {
        const int state = GetIntBit(packed, k);
        week.dayStates.push_back(state);
        // One 2 among the seven days is enough to allow signing.
        if (state == 2) {
            week.canSignToday = 1;
        }
    }
    week.signedCount = GetIntBit(packed, 8);
    ckData = week;
}

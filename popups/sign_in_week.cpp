/*
 * Unpacks the decimal sign-in number, lowest digit first, into a fresh checkinData that then
 * replaces ckData.
 */
#include "popups/sign_in_week.h"

#include <cmath>

#include "common/globals.h"

int GetIntBit(int n, int k) {
    if (k <= 0) {
        return -1;
    }
    // For n = 20000233 and k = 2, power is 10 and 2000023 % 10 gives 3.
    const int power = static_cast<int>(std::pow(10.0, k - 1));
    return n / power % 10;
}

void initCheckinData(int packed) {
    checkinData data;
    for (int k = 1; k <= 7; ++k) {
        const int state = GetIntBit(packed, k);
        data.dayStates.push_back(state);
        if (state == 2) {
            data.canSignToday = 1;
        }
    }
    data.signedCount = GetIntBit(packed, 8);
    ckData = data;
}

#pragma once

#include <vector>

// The sign-in week as the login reply packs it (global ckData).
struct checkinData {
    // Day 0 to 6: 0 still to come, 1 missed, 2 today and not yet claimed, 3 signed.
    std::vector<int> dayStates;
    int signedCount = 0;
    // 1 while some day has state 2.
    int canSignToday = 0;
};

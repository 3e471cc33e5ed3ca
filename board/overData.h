#pragma once

#include <cstdint>

// The result of a match for this player, handed to the results panel.
struct overData {
    int32_t isWin = 0;        // 1 won, 0 lost
    int32_t playerCount = 0;  // 2 or 4
    int32_t place = 0;        // 1 to 4
};

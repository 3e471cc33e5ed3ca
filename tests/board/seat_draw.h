#pragma once

#include <cstdint>
#include <cstdlib>

#include "common/globals.h"

// The whole second of the engine clock from which the seat draw against the computer gives
// `seat` (two seats draw from seats 2 and 0, four seats from 0 to 3).
inline int64_t secondsForSeat(int seat) {
    for (int64_t s = 1700000000;; ++s) {
        srand(static_cast<unsigned>(s));
        const int r = rand();
        const int drawn = flyPeople == 2 ? (r % 2 == 0 ? 2 : 0) : r % 4;
        if (drawn == seat) {
            return s;
        }
    }
}

/*
 * Checks turnOrder::nextPlayingSeat with a table of starting seats and seat states.
 */
#include "board/turn_order.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnOrder, NextPlayingSeatSkipsSeatsThatAreDone) {
    struct Case {
        int now;
        std::array<int, 4> state;
        int seat;
        bool wrapped;
    };
    // From seat 2 with {1, 0, 0, -1}, seats 3 (-1) and 0 (1) are passed over and seat 1 is found
    // past the end, so wrapped is true.
    const Case cases[] = {
        {0, {0, 0, 0, 0}, 1, false}, {3, {0, 0, 0, 0}, 0, true},  {1, {0, 0, 1, 0}, 3, false},
        {3, {0, 0, 1, 0}, 0, true},  {2, {1, 0, 0, -1}, 1, true}, {1, {1, 0, 1, -1}, 1, true},
        {0, {0, 1, 1, 1}, 0, true},  {3, {1, 1, -1, 0}, 3, true}, {2, {1, 1, 1, -1}, -1, false},
    };
    for (const Case& c : cases) {
        const turnOrder::next n = turnOrder::nextPlayingSeat(c.now, c.state);
        EXPECT_EQ(n.seat, c.seat) << "from " << c.now;
        if (n.seat >= 0) {
            EXPECT_EQ(n.wrapped, c.wrapped) << "from " << c.now;
        }
    }
}

}  // namespace

#pragma once

#include <array>

// Who plays next in a four-seat match.
namespace turnOrder {

struct next {
    int seat = -1;         // -1: no seat is still playing
    bool wrapped = false;  // the search passed seat 3 on its way round to seat 0
};

// The first seat after `now`, in increasing order round the table, whose state is 0 (playing).
// Each seat is looked at once, `now` itself last.
next nextPlayingSeat(int now, const std::array<int, 4>& boutState);

}  // namespace turnOrder

#include "board/turn_order.h"

namespace turnOrder {

next nextPlayingSeat(int now, const std::array<int, 4>& boutState) {
    next result;
    int seat = now;
    bool wrapped = false;
    // The seat on turn comes last: when every other seat is done it plays on alone.
    for (int looked = 0; looked < 4; ++looked) {
        seat += 1;
        if (seat > 3) {
            seat = 0;
            wrapped = true;
        }
        if (boutState[seat] == 0) {
            result.seat = seat;
            result.wrapped = wrapped;
            return result;
        }
    }
    return result;
}

}  // namespace turnOrder

#pragma once

#include <functional>
#include <vector>

// The computer seat's choice of plane after its roll, worked out on plain values so that the
// board only carries it out.
namespace computerChoice {

// What the choice needs to know of one plane of the seat.
struct planeView {
    bool isFly = false;
    bool isFinish = false;
    int nowStep = -1;
    int worldPos = -1;
};

// End step and last ring step of a rule set (0 fast, 1 classic, 2 Ludo; anything else classic).
struct routeEnds {
    int endStep = 56;
    int lastRingStep = 50;
};
routeEnds endsOf(int mode);

enum class act { none, takeOff, move };

struct choice {
    act action = act::none;
    int index = -1;  // position in the seat's plane list
};

// The world position the capture test looks at for a plane and a die value (0 to 5). Off the
// ring it is the die value itself; on it the sum is not taken round the ring.
int captureTarget(const planeView& plane, int diceValue);

// `fly` and `move` say what the roll allows. `canCapture(worldPos)` answers the capture test;
// `randomBelow(n)` draws 0 to n - 1 for a seat whose movable planes are all in the home column.
// The list order decides: with fly and move the first plane that can get home exactly, capture
// or take off acts.
choice choose(bool fly, bool move, const std::vector<planeView>& planes, int diceValue, int mode,
              const std::function<bool(int)>& canCapture,
              const std::function<int(int)>& randomBelow);

}  // namespace computerChoice

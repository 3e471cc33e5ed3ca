/*
 * Picks which plane a computer seat takes off or moves after a roll, without touching the board.
 * choose gets the end steps for the mode and hands over to one of three strategies, depending on
 * what the roll allows. Capture tests and random draws come in as functions, so the same answers
 * give the same choice. A result of act::none means that no plane was chosen.
 */
#include "board/computer_choice.h"

namespace computerChoice {

// These steps must agree with boardRoute's shapes: endStep is the same, and lastRingStep is
// lastRingPath + 1, for example 17 + 1 = 18 on the fast board.
routeEnds endsOf(int mode) {
    switch (mode) {
        case 0:
            return {21, 18};
        case 2:
            return {57, 51};
        default:
            return {56, 50};
    }
}

int captureTarget(const planeView& plane, int diceValue) {
    if (plane.worldPos == -1) {
        return diceValue;
    }
    return plane.worldPos + diceValue + 1;
}

namespace {

bool getsHomeExactly(const planeView& plane, int face, const routeEnds& ends) {
    // An overshoot does not count: on the fast board a plane at step 18 needs a face of exactly 3
    // to reach 21.
    return plane.nowStep + face == ends.endStep;
}

// A plane on its take-off square (step -1) counts as on the ring.
bool onRing(const planeView& plane, const routeEnds& ends) {
    // Strictly less, so a plane on the last ring step is grouped with the home column, where any
    // move takes it.
    return plane.nowStep < ends.lastRingStep;
}

choice flyAndMove(const std::vector<planeView>& planes, int diceValue, const routeEnds& ends,
                  const std::function<bool(int)>& canCapture) {
    const int face = diceValue + 1;
    int candidate = -1;
    bool ringSeen = false;
    for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
        const planeView& plane = planes[i];
        if (plane.isFinish) {
            continue;
        }
        if (getsHomeExactly(plane, face, ends)) {
            return {act::move, i};
        }
        if (plane.isFly && canCapture(captureTarget(plane, diceValue))) {
            return {act::move, i};
        }
        if (!plane.isFly) {
            return {act::takeOff, i};
        }
        // Reached only by flown planes that neither get home nor capture. The last ring plane
        // wins, and ringSeen keeps a later home-column plane from replacing it: ring, home, ring
        // gives index 2, while ring, home gives 0.
        if (onRing(plane, ends)) {
            candidate = i;
            ringSeen = true;
        } else if (!ringSeen) {
            candidate = i;
        }
    }
    if (candidate < 0) {
        return {};
    }
    return {act::move, candidate};
}

choice flyOnly(const std::vector<planeView>& planes) {
    for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
        if (!planes[i].isFinish && !planes[i].isFly) {
            return {act::takeOff, i};
        }
    }
    return {};
}

choice moveOnly(const std::vector<planeView>& planes, int diceValue, const routeEnds& ends,
                const std::function<bool(int)>& canCapture,
                const std::function<int(int)>& randomBelow) {
    const int face = diceValue + 1;
    std::vector<int> out;  // B: unfinished planes out of the hangar, in list order
    for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
        if (!planes[i].isFinish && planes[i].isFly) {
            out.push_back(i);
        }
    }
    if (out.empty()) {
        return {};
    }
    for (const int i : out) {
        if (getsHomeExactly(planes[i], face, ends) ||
            canCapture(captureTarget(planes[i], diceValue))) {
            return {act::move, i};
        }
    }
    // Walks backwards so that the last ring plane is chosen, as in flyAndMove.
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        if (onRing(planes[*it], ends)) {
            return {act::move, *it};
        }
    }
    const int size = static_cast<int>(out.size());
    // out is not empty here, so randomBelow gets at least 1. A draw outside the range falls back
    // to the first entry.
    int drawn = randomBelow(size);
    if (drawn < 0 || drawn >= size) {
        drawn = 0;
    }
    // drawn counts within out and is mapped back to the seat's list: with planes 1 and 3 out, a
    // draw of 1 gives plane 3.
    return {act::move, out[drawn]};
}

}  // namespace

choice choose(bool fly, bool move, const std::vector<planeView>& planes, int diceValue, int mode,
              const std::function<bool(int)>& canCapture,
              const std::function<int(int)>& randomBelow) {
    const routeEnds ends = endsOf(mode);
    if (fly && move) {
        return flyAndMove(planes, diceValue, ends, canCapture);
    }
    if (fly) {
        return flyOnly(planes);
    }
    if (move) {
        return moveOnly(planes, diceValue, ends, canCapture, randomBelow);
    }
    return {};
}

}  // namespace computerChoice

/*
 * Works out a plane's move as timed motions and a final step, without touching the board.
 * findRoadblockStop yields the stopping step that planMove takes as input; planMove then walks and
 * may add a jump or flight, or bounces when the target lies past the end step. The helpers append
 * to the same plan and start from its slots count, so they must run after the walk has been added.
 */
#include "board/move_rules.h"

#include <cstddef>

#include "board/board_route.h"

namespace moveRules {

namespace {

// Fast home column 19-21 reflects at both ends; home holds the plane one slot each time.
int bounceFast(int end, int target, plan& out) {
    const int bottom = end - 2;
    int step = end;
    int direction = -1;
    int remaining = target - end;
    out.motions.push_back({out.slots++, end, false});
    // With an end of 21 and a target of 24, three squares remain: the plane goes to 20, 19 and
    // back to 20.
    while (remaining > 0) {
        step += direction;
        --remaining;
        out.motions.push_back({out.slots++, step, false});
        if (step == bottom) {
            direction = 1;
        } else if (step == end && remaining > 0) {
            // The extra slot at home is added only when squares remain; a bounce that finishes
            // there needs no second hold.
            out.motions.push_back({out.slots++, end, false});
            direction = -1;
        }
    }
    return step;
}

int bounceBack(int end, int target, plan& out) {
    // The overshoot is mirrored once: an end of 50 and a target of 53 finish on 47.
    const int final = 2 * end - target;
    out.motions.push_back({out.slots++, end, false});
    for (int step = end - 1; step >= final; --step) {
        out.motions.push_back({out.slots++, step, false});
    }
    return final;
}

void jumpOrFly(int mode, int lastRingStep, plan& out) {
    const int stop = out.finalStep;
    // Jumps start only from steps 2, 6, 10 and so on, short of the last ring step.
    if (stop >= lastRingStep || (stop - 2) % 4 != 0) {
        return;
    }
    const bool fast = mode == boardRoute::kFastMode;
    const int flightStart = fast ? 6 : 18;
    const int flightLength = fast ? 4 : 12;
    const int n = out.slots;
    // A flight is followed by one more jump: outside fast mode 18 goes to 30 and then 34.
    if (stop == flightStart) {
        out.motions.push_back({n + 2, stop + flightLength, true});
        out.motions.push_back({n + 4, stop + flightLength + 4, true});
        out.finalStep = stop + flightLength + 4;
        out.slots = n + 5;
    } else if (stop == flightStart - 4) {
        out.motions.push_back({n + 2, stop + 4, true});
        out.motions.push_back({n + 5, stop + 4 + flightLength, true});
        out.finalStep = stop + 4 + flightLength;
        out.slots = n + 5;
    } else {
        out.motions.push_back({n + 2, stop + 4, true});
        out.finalStep = stop + 4;
        out.slots = n + 3;
    }
}

}  // namespace

roadblockStop findRoadblockStop(int mode, int colour, int from, int to,
                                const std::vector<int>& roadblockRings) {
    roadblockStop result;
    result.step = to;
    const boardRoute::routeShape* shape = boardRoute::shapeOf(mode);
    if (shape == nullptr) {
        return result;
    }
    for (std::size_t i = 0; i < roadblockRings.size(); ++i) {
        const int path = boardRoute::getNowStepByRoleAndWorldPos(mode, colour, roadblockRings[i]);
        if (path < 0 || path > shape->lastRingPath) {
            continue;
        }
        const int step = path + 1;
        // The stop shrinks as the list is read, so order matters: walking from 3 to 9, roadblocks
        // at steps 7 then 5 are both hit, but 5 then 7 hits only the first.
        if (from <= step && step < result.step) {
            result.hits.push_back(static_cast<int>(i));
            result.step = step;
        }
    }
    return result;
}

plan planMove(int mode, int start, int target, int stop, bool stoppedByRoadblock) {
    plan out;
    const boardRoute::routeShape* shape = boardRoute::shapeOf(mode);
    if (shape == nullptr) {
        out.finalStep = start;
        return out;
    }
    const int end = shape->endStep;
    if (target <= end) {
        for (int step = start + 1; step <= stop; ++step) {
            out.motions.push_back({out.slots++, step, false});
        }
        out.finalStep = stop;
        if (mode != boardRoute::kLudoMode && !stoppedByRoadblock) {
            jumpOrFly(mode, shape->lastRingPath + 1, out);
        }
        return out;
    }
    for (int step = start + 1; step <= end; ++step) {
        out.motions.push_back({out.slots++, step, false});
    }
    out.finalStep =
        mode == boardRoute::kFastMode ? bounceFast(end, target, out) : bounceBack(end, target, out);
    return out;
}

}  // namespace moveRules

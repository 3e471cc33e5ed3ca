#pragma once

#include <vector>

// A plane's move worked out in steps and slots, before anything is animated. Steps count from
// the take-off square (1 = the colour's first ring square); slot k starts k step times after the
// move begins.
namespace moveRules {

// One move action of one step time towards a step of the plane's route.
struct motion {
    int slot = 0;
    int step = 0;
    bool jump = false;  // a jump or a flight (its own sound); otherwise a walk square
};

struct plan {
    std::vector<motion> motions;
    int finalStep = 0;
    // Slots used by the motions; the landing follows at slots + 1 and a driving move hands the
    // turn on at slots + 3.
    int slots = 0;
};

// Where a walk from `from` towards `to` stops. Roadblocks are 0-based ring indices in placement
// order; each one on the colour's ring part with from <= its step < the current stop becomes the
// stop, so one under the plane stops it at once and one on the target square does not.
struct roadblockStop {
    int step = 0;
    std::vector<int> hits;  // list indices of the roadblocks met, in list order
};
roadblockStop findRoadblockStop(int mode, int colour, int from, int to,
                                const std::vector<int>& roadblockRings);

// The motions of a move from `start` (0 on the take-off square) towards `target`. Up to the end
// step the plane walks to `stop` and then jumps or flies unless a roadblock stopped it; past the
// end step it bounces back from home, and roadblocks play no part.
plan planMove(int mode, int start, int target, int stop, bool stoppedByRoadblock);

}  // namespace moveRules

#pragma once

// The route model of the three boards: how a colour's progress (its step) maps to path indices,
// shared ring squares and world positions. Ring indices and path indices are 0-based; a world
// position is 1-based (ring index + 1) and -1 off the ring.
namespace boardRoute {

constexpr int kFastMode = 0;
constexpr int kClassicMode = 1;
constexpr int kLudoMode = 2;
constexpr int kColours = 4;

struct routeShape {
    int ringSquares;      // R
    int colourOffset;     // K: colour c enters the ring at ring index K * c
    int lastRingPath;     // last path index on the shared ring
    int firstHomePath;    // first path index of the home column
    int homeSquares;      // squares per home column
    int endStep;          // step of home (the last home path index + 1)
    int planesPerColour;  // hangar spots per colour
};

bool isValidMode(int mode);

// Shape of a board; nullptr for an unknown mode.
const routeShape* shapeOf(int mode);

// (value mod divisor) in [0, divisor), whatever the sign of value.
int wrapIndex(int value, int divisor);

// Ring index of path index p of a colour; -1 when p lies in the home column or off the route.
int ringIndexOfPath(int mode, int colour, int pathIndex);

// Shared ring square (1-based) of a colour's step; -1 for steps off the ring part.
int getWorldPosByRoleAndNowStep(int mode, int colour, int step);

// 0-based path index at which a colour stands on a 0-based ring index, -1 off the ring. The
// result may lie past the colour's ring part (the squares it never enters); callers check.
int getNowStepByRoleAndWorldPos(int mode, int colour, int ringIndex);

// Ludo squares where no plane is sent back (1-based world positions).
bool isUnPutBack(int worldPos);

}  // namespace boardRoute

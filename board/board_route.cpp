/*
 * Turns a colour's progress into squares of the shared ring and back, for three boards held as
 * rows of one table. Each conversion is checked against the row that shapeOf finds, then shifted
 * by the colour's offset and wrapped round the ring; bad input gives -1.
 */
#include "board/board_route.h"

#include <array>

namespace boardRoute {

namespace {

// The mode number is the row index, so the rows stay in the order fast, classic, Ludo.
constexpr std::array<routeShape, 3> kShapes = {{
    {20, 5, 17, 18, 3, 21, 2},
    {52, 13, 49, 50, 6, 56, 4},
    {52, 13, 50, 51, 6, 57, 4},
}};

// 1, 14, 27 and 40 are where the four colours enter the ring; the others lie eight squares further
// on.
constexpr std::array<int, 8> kLudoSafeWorldPos = {1, 9, 14, 22, 27, 35, 40, 48};

bool isValidColour(int colour) {
    return colour >= 0 && colour < kColours;
}

}  // namespace

bool isValidMode(int mode) {
    return mode >= 0 && mode < static_cast<int>(kShapes.size());
}

const routeShape* shapeOf(int mode) {
    return isValidMode(mode) ? &kShapes[mode] : nullptr;
}

int wrapIndex(int value, int divisor) {
    // C++ gives % the sign of the value, so -3 % 20 is -3 and needs the divisor added to become
    // 17.
    const int m = value % divisor;
    return m < 0 ? m + divisor : m;
}

int ringIndexOfPath(int mode, int colour, int pathIndex) {
    const routeShape* shape = shapeOf(mode);
    if (shape == nullptr || !isValidColour(colour) || pathIndex < 0 ||
        pathIndex > shape->lastRingPath) {
        return -1;
    }
    // Fast path 17 of colour 3 gives 17 + 15 = 32, which wraps to ring index 12.
    return wrapIndex(pathIndex + shape->colourOffset * colour, shape->ringSquares);
}

int getWorldPosByRoleAndNowStep(int mode, int colour, int step) {
    const int ring = ringIndexOfPath(mode, colour, step - 1);
    return ring < 0 ? -1 : ring + 1;
}

int getNowStepByRoleAndWorldPos(int mode, int colour, int ringIndex) {
    const routeShape* shape = shapeOf(mode);
    if (shape == nullptr || !isValidColour(colour) || ringIndex < 0 ||
        ringIndex >= shape->ringSquares) {
        return -1;
    }
    return wrapIndex(ringIndex - shape->colourOffset * colour, shape->ringSquares);
}

bool isUnPutBack(int worldPos) {
    for (const int safe : kLudoSafeWorldPos) {
        if (worldPos == safe) {
            return true;
        }
    }
    return false;
}

}  // namespace boardRoute

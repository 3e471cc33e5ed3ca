#pragma once

#include "engine/sprite.h"

// One plane of the board. Its children: "role" (the plane picture), "fly" and "count" (badges
// with the digit labels "num" and "num1"), "dot" (badge with "num2") and "wudi" (shield), all
// hidden until the board shows them.
class chess : public engine::Sprite {
public:
    static chess* create();

    bool init() override;
    // Own picture and scale, and the five children.
    void createChess();
    // Texture of "role": the skin of this player's or the opponent's colour, else the colour's
    // picture for the facing.
    void setRoleSpriteFrame(int colour, int facing);

    int bout = 0;
    int chessIndex = 0;
    bool isFly = false;     // left the hangar: on its take-off square or on its route
    int nowStep = -1;       // squares from the take-off square; -1 in the hangar or on it
    int worldPos = -1;      // shared ring square, 1-based; -1 off the ring
    bool isFinish = false;  // reached the end of its home column
    bool isSelect = false;  // offered to the local player's choice
    bool isWudi = false;    // carries a shield
};

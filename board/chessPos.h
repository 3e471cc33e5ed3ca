#pragma once

#include "engine/base/geometry.h"

class chess;

// Where every spot of the three boards lies and which way a plane faces on each square. All
// points are local to the board's "chessNode" (750 x 1334 design space, y up). Lookups without a
// mode argument use the board of the running match.
class chessPos {
public:
    // A square of a colour's route: its point and its facing code (ring index, or 100 + colour in
    // the home column; -1 when the path index is off the route).
    struct square {
        engine::Vec2 pos;
        int facingCode = -1;
    };

    static chessPos* getInstance();
    // Drops the singleton so that a test starts from a fresh one.
    static void resetForTests();

    // Hangar spot of a global plane index, take-off point of a colour, ring square of a 0-based
    // ring index, on the board of `flyMode`.
    engine::Vec2 startPos(int index) const;
    engine::Vec2 fristPos(int colour) const;
    engine::Vec2 chessboardPos(int ringIndex) const;

    engine::Vec2 startPosForMode(int mode, int index) const;
    engine::Vec2 fristPosForMode(int mode, int colour) const;
    engine::Vec2 chessboardPosForMode(int mode, int ringIndex) const;
    // Home-column square of a path index of the home column.
    engine::Vec2 endPosForMode(int mode, int pathIndex, int colour) const;
    square squareForMode(int mode, int pathIndex, int colour) const;
    // Facing 0-3 of a facing code, -1 when the code is in no facing set.
    int facingForMode(int mode, int code) const;

    // Board position of a path index of a colour; the plane turns to that square's facing after
    // `delay` seconds (the caller sets it off toward the square after the same delay).
    engine::Vec2 posInforForMode(int mode, float delay, int pathIndex, int colour, chess* plane);
    // The plane turns to the facing of a facing code after `delay`; nothing for a code in no
    // facing set or a missing plane.
    void chessDirectionForMode(int mode, int code, chess* plane, float delay);

    engine::Vec2 get_fast_posInfor(float delay, int pathIndex, int colour, chess* plane);
    engine::Vec2 get_jindian_posInfor(float delay, int pathIndex, int colour, chess* plane);
    engine::Vec2 get_ludo_posInfor(float delay, int pathIndex, int colour, chess* plane);
    void fast_chessDirection(int code, chess* plane, float delay);
    void jindian_chessDirection(int code, chess* plane, float delay);
    void ludo_chessDirection(int code, chess* plane, float delay);
    static void changeImage(chess* plane, int facing);

    engine::Vec2 get_fast_endPos(int pathIndex, int colour) const;
    engine::Vec2 get_jindian_endPos(int pathIndex, int colour) const;
    engine::Vec2 get_ludo_endPos(int pathIndex, int colour) const;

private:
    chessPos() = default;
};

#pragma once

#include <array>

#include "engine/base/geometry.h"

// Fixed points of the four seats (0 green bottom right, 1 blue bottom left, 2 red top left,
// 3 yellow top right), each in the space of the parent of the node it places.
using seatTable = std::array<engine::Vec2, 4>;

// Start and end of a thrown item, under the scene root.
inline constexpr seatTable itemPointTable = {{{302, -267}, {-302, -267}, {-302, 489}, {302, 500}}};
// Avatar, finishing badge and offline badge inside the seat's head node.
inline constexpr seatTable headBadgeTable = {{{231, 69}, {60, 69}, {60, 69}, {231, 69}}};
// Quick-chat bubble.
inline constexpr seatTable chatBubbleTable = {{{200, -160}, {-200, -160}, {-200, 525}, {200, 525}}};
// Emotion display.
inline constexpr seatTable emotionPointTable = {
    {{260, -140}, {-260, -140}, {-260, 500}, {260, 500}}};
// Waving flag of this player's seat inside "headNode".
inline constexpr seatTable flagPointTable = {{{44, -253}, {-44, -253}, {-44, 481}, {44, 481}}};
// Turn-timer node of the seat on turn.
inline constexpr seatTable timerPointTable = {{{223, -165}, {-221, -165}, {-221, 385}, {223, 385}}};

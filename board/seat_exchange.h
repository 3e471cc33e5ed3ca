#pragma once

// The seat and skin exchange at the start of an online match.

// With 0 (the host) draws two different seats into short_num1 and short_num2 and sends them
// as "bountCout"; any other argument does nothing.
void decisionBout(int first);
// Sends this player's plane skin as "otherSkin".
void sendSkin();

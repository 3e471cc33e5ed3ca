#pragma once

// The computer opponents that matchmaking prepares: shown like matched players, so they get
// names, avatars and star counts near the player's own.

// Fills player slots 1 to 3 with computer opponents: names from nameLibrary (distinct when it
// holds three or more), three distinct avatar numbers 0 to 299 under aiHeadPath, and the own
// star count plus 0 to 9.
void setComputerInfor();

// A random lo <= r < hi that is none of used[0], used[1], used[2]. Re-seeds the C generator from
// the engine clock's whole second at every call.
int getRand(int lo, int hi, const int* used);

// Whether value is one of used[0], used[1], used[2].
bool isChongFu(int value, const int* used);

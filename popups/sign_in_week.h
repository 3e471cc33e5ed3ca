#pragma once

// The sign-in week as the login reply packs it into one decimal number.

// The k-th decimal digit of n from the right, from 1; -1 for k of 0 or less.
int GetIntBit(int n, int k);

// Digits 1 to 7 are the states of days 0 to 6, digit 8 the signed-day count; replaces ckData
// whole ("20000233": days 3, 3, 2, 0, 0, 0, 0, two signed, today can be signed).
void initCheckinData(int packed);

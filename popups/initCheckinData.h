#pragma once

// The sign-in week of the login reply ("cd"), packed as decimal digits: day 0 to 6 in digits 1
// to 7 from the right, the signed-day count in digit 8.

// The k-th decimal digit of n from the right, k from 1; -1 when k is 0 or less. A negative n
// gives negative digits.
int GetIntBit(int n, int k);

// Unpacks the week into ckData, replacing all three fields. A negative value is not a week: it
// is logged and read as an empty week (nothing to claim).
void initCheckinData(int packed);

#pragma once

// The rules of the die that need no board: the draws, the take-off rule and the aids of this
// player's own die. Dice values are 0 to 5 (face minus one).
namespace diceRules {

constexpr int kSix = 5;

// Seeds the C generator from the engine clock's whole seconds, so that a match on the virtual
// clock repeats exactly.
void seedFromClock();

// int(drawn / 2^31 * n), worked out in double: the largest rand() still gives n - 1 (in float
// it would round up to n).
int scaleDraw(int drawn, int n);
// scaleDraw(rand(), n).
int scaledRand(int n);

// rand() % 6, drawn again and again until it differs from `previous`.
int drawDifferent(int previous);

// Whether `value` takes a plane off under the difficulty `flyhard` (0 to 2; anything else never).
bool takesOff(int flyhard, int value);

// This player's own die aids, kept by the board.
struct aids {
    int noSixCount = 0;     // own non-six rolls since the last forced six
    int homeHelpCount = 0;  // own stops inside the home column
    int homeHelpValue = 0;  // the value that brings that plane exactly home
};

// The value the last dice frame settles on. A replay takes the peer's value; this player's own
// roll goes through the home-column aid, then the forced six, then counts its non-sixes; any
// other roll keeps the drawn value.
int finalValue(int drawn, bool replay, int peerValue, bool ownRoll, aids& state);

}  // namespace diceRules

#pragma once

#include <array>
#include <string>

// The four in-match props by kind (0 roll again, 1 take off now, 2 shield, 3 roadblock): what
// needs no board.
namespace propRules {

constexpr int kKinds = 4;
constexpr int kAgain = 0;
constexpr int kFly = 1;
constexpr int kWudi = 2;
constexpr int kRoad = 3;

struct propKind {
    const char* button;      // panel button
    int cooldown;            // rounds
    int videoType;           // xAdBackType of its video
    const char* useToast;    // shown on use
    const char* action;      // prop-use message
    int messageType;         // its code 110 type
    const char* noticeText;  // after the colour word, on the peer's use
};

const propKind& kindOf(int kind);

// "s" + kind.
std::string goodsId(int kind);

// lastUseRound keeps its rounds in the order roll again, shield, take-off, roadblock; freeProp
// keeps its uses by kind.
constexpr std::array<int, kKinds> kLastUseSlotByKind = {0, 2, 1, 3};
constexpr std::array<int, kKinds> kFreePropSlotByKind = {0, 1, 2, 3};

// Rounds still to wait before a prop last used in `lastUse` (0 = never) can be used in `round`;
// 0 when it can.
int roundsToWait(int cooldown, int lastUse, int round);

// The round a use in `round` is stored as.
int storedRound(int round);

// Whether the move just counted (the count since the last offer) brings a gift offer, given the
// offers made so far.
bool giftDue(int movesCounted, int offersMade);

// Ring squares of a rule set (20 fast, 52 otherwise).
int ringSquares(int mode);

// The colour word of a seat 0 to 3, empty otherwise.
const char* colourWord(int seat);

}  // namespace propRules

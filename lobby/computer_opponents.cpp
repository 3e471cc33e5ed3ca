/*
 * Invents the three opponents for slots 1 to 3 and writes them into the shared player arrays,
 * leaving slot 0 to the player. Names and avatars are drawn as random indexes, and each drawn
 * index is stored in a small list that the next draw must avoid; -1 marks an unused place in it.
 * The star counts are drawn without such a list, so they can repeat.
 */
#include "lobby/computer_opponents.h"

#include <cstdlib>
#include <string>

#include "common/globals.h"
#include "common/time_helpers.h"
#include "engine/base/log.h"

namespace {

constexpr int kAvatarCount = 300;
// Both the number of computer seats and the length of every used list; the helpers read this many
// entries without checking.
constexpr int kUsedCount = 3;
constexpr float kRandSpan = 2147483648.0f;  // 2^31: RAND_MAX + 1 on the phone and here
const char* const kNoName = "未设置昵称";

// How many of lo .. hi - 1 the used list leaves free.
int freeValues(int lo, int hi, const int* used) {
    // Repeated entries count once and those outside the range not at all: for 0 .. 2 with used {1,
    // 1, -1}, taken is 1 and two values are free.
    int taken = 0;
    for (int i = 0; i < kUsedCount; ++i) {
        bool seen = false;
        for (int j = 0; j < i; ++j) {
            seen = seen || used[j] == used[i];
        }
        taken += !seen && used[i] >= lo && used[i] < hi ? 1 : 0;
    }
    return hi - lo - taken;
}

int drawBelow(int lo, int hi) {
    // Scales the raw number to the span: with a span of 300, a raw value of 2^30 gives 150.
    const float product = static_cast<float>(hi - lo) * static_cast<float>(rand()) / kRandSpan;
    const int r = lo + static_cast<int>(product);
    // A raw value near 2^31 rounds the single-precision product up to the whole span.
    return r < hi ? r : hi - 1;
}

}  // namespace

bool isChongFu(int value, const int* used) {
    for (int i = 0; i < kUsedCount; ++i) {
        if (used[i] == value) {
            return true;
        }
    }
    return false;
}

int getRand(int lo, int hi, const int* used) {
    srand(static_cast<unsigned>(getTime() / 1000));
    // Without a free value the redraw loop below would never end.
    if (freeValues(lo, hi, used) <= 0) {
        engine::log("getRand: no free value in %d .. %d", lo, hi - 1);
        return lo;
    }
    int r = drawBelow(lo, hi);
    // Calls within the same second start from the same raw value, so it is this loop that moves a
    // later seat on to another number.
    while (isChongFu(r, used)) {
        r = drawBelow(lo, hi);
    }
    return r;
}

void setComputerInfor() {
    const int ownStars = starNumberArray[0];
    int usedNames[kUsedCount] = {-1, -1, -1};
    int usedAvatars[kUsedCount] = {-1, -1, -1};
    const int noneUsed[kUsedCount] = {-1, -1, -1};
    const int nameCount = static_cast<int>(nameLibrary.size());
    // Fewer names than seats: the names repeat rather than the draw running dry.
    const int* const nameExclusions = nameCount >= kUsedCount ? usedNames : noneUsed;

    for (int seat = 1; seat <= kUsedCount; ++seat) {
        std::string name = kNoName;
        if (nameCount > 0) {
            const int n = getRand(0, nameCount, nameExclusions);
            usedNames[seat - 1] = n;
            name = nameLibrary[n];
        }
        const int avatar = getRand(0, kAvatarCount, usedAvatars);
        usedAvatars[seat - 1] = avatar;
        const std::string url = aiHeadPath + std::to_string(avatar) + ".png";
        // Computed in double, where even the largest raw value stays just below 10, so the cast
        // gives at most 9 and needs no clamp.
        const int stars = ownStars + static_cast<int>(rand() / 2147483648.0 * 10);

        nickNameArray[seat] = name;
        avatarUrlArray[seat] = url;
        engine::log("tUrl %s", url.c_str());
        starNumberArray[seat] = stars;
    }
}

#pragma once

#include <array>
#include <vector>

#include "board/overData.h"

// Win, loss and placement at the end of a match, and the list of the latest matches kept in the
// key-value store ("record_rank", "win_mode", "lose_mode", "record_mode" + slot, with the slot
// count "record_num").
namespace matchRecords {

constexpr int kDefaultSlots = 5;

// The four lists of kept records, oldest first, always of equal length.
struct lists {
    std::vector<int> places;
    std::vector<int> captures;
    std::vector<int> losses;
    std::vector<int> modes;
};

// This player's result when its match ends: a forfeit (`quit`) loses in last place; otherwise
// the seats already home decide (this player's own seat is already marked home).
overData resultOf(bool quit, int flyPeople, int myBout, const std::array<int, 4>& boutState);
// Loss in last place without a forfeit message.
overData failResult(int flyPeople);

// "record_num"; a missing or 0 count becomes 5 and is stored.
int recordSlots();
// The kept records of `slots` slots, empty slots skipped; when every slot is used the oldest is
// dropped so that the coming match fits.
lists loadRecords(int slots);
// Appends the match and writes every record to slots 0 upward.
void addRecord(lists& records, int place, int captures, int losses, int mode);

}  // namespace matchRecords

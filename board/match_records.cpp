/*
 * Turns the seat states at a match's end into a win flag and a place, and keeps the latest matches
 * as parallel lists mirrored in numbered store slots. loadRecords makes room for the coming match,
 * while addRecord has no limit of its own, so it relies on lists loaded that way. A stored place
 * of 0 or less marks an empty slot.
 */
#include "board/match_records.h"

#include <string>

#include "common/local_data.h"

namespace matchRecords {

overData resultOf(bool quit, int flyPeople, int myBout, const std::array<int, 4>& boutState) {
    const int lastPlace = flyPeople == 4 ? 4 : 2;
    if (quit) {
        return {0, flyPeople, lastPlace};
    }
    int othersHome = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat != myBout && boutState[seat] == 1) {
            ++othersHome;
        }
    }
    // Two of four players win: one other seat home gives place 2 and a win, two give place 3 and a
    // loss.
    if (flyPeople == 4) {
        const bool win = othersHome < 2;
        return {win ? 1 : 0, flyPeople, othersHome + 1};
    }
    const bool win = othersHome < 1;
    return {win ? 1 : 0, flyPeople, win ? 1 : 2};
}

overData failResult(int flyPeople) {
    return {0, flyPeople, flyPeople == 2 ? 2 : 4};
}

int recordSlots() {
    int slots = getDataFromLocal("record_num");
    if (slots == 0) {
        slots = kDefaultSlots;
        setDataToLocal("record_num", slots);
    }
    return slots;
}

lists loadRecords(int slots) {
    lists records;
    for (int i = 0; i < slots; ++i) {
        const std::string n = std::to_string(i);
        const int place = getDataFromLocal("record_rank" + n);
        if (place <= 0) {
            continue;
        }
        records.places.push_back(place);
        records.captures.push_back(getDataFromLocal("win_mode" + n));
        records.losses.push_back(getDataFromLocal("lose_mode" + n));
        records.modes.push_back(getDataFromLocal("record_mode" + n));
    }
    // All four lists lose the same entry, which keeps their indices matched. The store itself is
    // untouched until addRecord.
    if (slots > 0 && static_cast<int>(records.places.size()) == slots) {
        records.places.erase(records.places.begin());
        records.captures.erase(records.captures.begin());
        records.losses.erase(records.losses.begin());
        records.modes.erase(records.modes.begin());
    }
    return records;
}

void addRecord(lists& records, int place, int captures, int losses, int mode) {
    records.places.push_back(place);
    records.captures.push_back(captures);
    records.losses.push_back(losses);
    records.modes.push_back(mode);
    // Every slot is rewritten because skipped or dropped entries shift the later ones down.
    for (size_t k = 0; k < records.places.size(); ++k) {
        const std::string n = std::to_string(k);
        setDataToLocal("record_rank" + n, records.places[k]);
        setDataToLocal("win_mode" + n, records.captures[k]);
        setDataToLocal("lose_mode" + n, records.losses[k]);
        setDataToLocal("record_mode" + n, records.modes[k]);
    }
}

}  // namespace matchRecords

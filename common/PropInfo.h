#pragma once

#include <cstdint>
#include <string>

// One owned goods entry, as the game API sends it and as the inventory keeps it.
struct PropInfo {
    int day = 0;
    std::int64_t expire = 0;  // ms since the epoch, 0 = never
    std::string id;
    int num = 0;
    int type = 0;
};

#pragma once

#include <string>
#include <vector>

#include "common/PropInfo.h"

// One row of the rank list ("rankList").
struct RankInfo {
    int awardType = 0;
    std::vector<PropInfo> is;
    std::string nick;
    int num = 0;  // place, -1 = not ranked
    std::string pic;
    int score = 0;
    std::string uid;
    std::string param;
};

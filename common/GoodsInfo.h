#pragma once

#include <string>
#include <vector>

#include "common/PropInfo.h"

// One shop offer ("shopList").
struct GoodsInfo {
    int b = 0;  // price in diamonds
    int dis = 0;
    std::string id;
    std::vector<PropInfo> is;
    int ix = 0;
    int p = 0;  // rewarded videos that unlock it
    int qb = 0;
    int type = 0;
    int ver = 0;
};

#pragma once

#include <string>

// The match server's board refresh (code 216).
struct BoardRefreshInfo {
    int tid = 0;
    std::string bd;
    int tk = 0;
    int rd = 0;
};

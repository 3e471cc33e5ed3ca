#pragma once

#include <string>
#include <utility>

// The star ladder: the rank title with its sub-level number ("荣耀黄金4"), and the title index
// 0 to 9.
std::pair<std::string, int> getRankStringByStar(int stars);

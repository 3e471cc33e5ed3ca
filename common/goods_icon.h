#pragma once

#include <string>

// The icon picture of a goods id.
std::string setGoodsIcon(const std::string& goodsId);

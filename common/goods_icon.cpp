/*
 * Builds a resource path without checking it: "s0" gives "skyRove/resources/goodsIcon/s0.png".
 */
#include "common/goods_icon.h"

std::string setGoodsIcon(const std::string& goodsId) {
    return "skyRove/resources/goodsIcon/" + goodsId + ".png";
}

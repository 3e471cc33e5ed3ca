#include "common/goods_icon.h"

#include <gtest/gtest.h>

TEST(GoodsIconTest, PathOfTheGoodsId) {
    EXPECT_EQ(setGoodsIcon("p3"), "skyRove/resources/goodsIcon/p3.png");
    EXPECT_EQ(setGoodsIcon("bn"), "skyRove/resources/goodsIcon/bn.png");
}

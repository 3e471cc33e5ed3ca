#include "common/goods_catalogue.h"

#include <gtest/gtest.h>

#include <string>

TEST(GoodsCatalogueTest, NamesAndDescriptionsAsShown) {
    const struct {
        std::string id;
        std::string name;
        std::string description;
    } cases[] = {
        {"bn", "钻石", "钻石"},
        {"s0", "多摇一次", "本回合内多掷一次骰子；每2回合使用一次"},
        {"s4", "保星卡", "排位对局失败时可抵扣一颗星"},
        {"t3", "少女阿狸", "我希望漫天星光，只有你在"},
        {"b2", "大黄", "是萌萌和小贱集于一身的大黄，可爱是我的最大优点"},
        {"p0", "经典棋子", "默认拥有"},
        {"p5", "企鹅嘟嘟", "圆嘟嘟的可爱企鹅，憨态可掬，快来领养吧"},
        // No entry: the items, the further kinds, anything else.
        {"a0", "", ""},
        {"z0", "", ""},
        {"q0", "", ""},
        {"p6", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const PropConstInfo info = getPropInfoById(c.id);
        EXPECT_EQ(info.propId, c.id);
        EXPECT_EQ(info.propName, c.name) << c.id;
        EXPECT_EQ(info.propDescription, c.description) << c.id;
    }
}

TEST(GoodsCatalogueTest, EveryListedGoodsHasAName) {
    for (const char* id : {"s0", "s1", "s2", "s3", "s4", "t0", "t1", "t2", "t3", "t4", "t5",
                           "t6", "b1", "b2", "b3", "p0", "p1", "p2", "p3", "p4", "p5"}) {
        EXPECT_FALSE(getPropInfoById(id).propName.empty()) << id;
        EXPECT_FALSE(getPropInfoById(id).propDescription.empty()) << id;
    }
}

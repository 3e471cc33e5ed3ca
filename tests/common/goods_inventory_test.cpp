#include "common/goods_inventory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/local_data.h"
#include "engine/notification_center.h"
#include "tests/support/engine_fixture.h"

// Found by argument lookup from the map comparisons and gtest's printer.
static bool operator==(const PropInfo& a, const PropInfo& b) {
    return a.day == b.day && a.expire == b.expire && a.id == b.id && a.num == b.num &&
           a.type == b.type;
}

static void PrintTo(const PropInfo& p, std::ostream* os) {
    *os << "{" << p.day << ", " << p.expire << ", " << p.id << ", " << p.num << ", " << p.type
        << "}";
}

namespace {

constexpr int64_t kNow = 1'800'000'000'000LL;
constexpr int64_t kDay = 86'400'000LL;

class GoodsInventoryTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGlobalsForTests();
        director()->getClock().setWallSeconds(kNow / 1000);
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](void* payload) {
                ++posts;
                EXPECT_EQ(payload, nullptr);
            },
            "changeProp");
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetGlobalsForTests();
    }

    int posts = 0;
};

struct Grant {
    const char* what;
    std::map<std::string, PropInfo> before;
    PropInfo grant;
    std::map<std::string, PropInfo> after;
    bool posted;
};

TEST_F(GoodsInventoryTest, GrantRules) {
    const PropInfo p2{0, 0, "p2", 1, 2};
    const PropInfo p2Timed{0, kNow + 5 * kDay, "p2", 1, 2};
    const Grant cases[] = {
        {"untimed skin granted", {}, {0, 0, "p2", 1, 2}, {{"p2", p2}}, true},
        {"untimed skin again is ignored", {{"p2", p2}}, {0, 0, "p2", 1, 2}, {{"p2", p2}}, false},
        {"timed grant over an untimed skin is ignored",
         {{"p2", p2}},
         {30, 0, "p2", 1, 2},
         {{"p2", p2}},
         false},
        {"timed skin, 30 days from now",
         {},
         {30, 0, "p2", 1, 2},
         {{"p2", {0, kNow + 2'592'000'000LL, "p2", 1, 2}}},
         true},
        {"30 more days from the old end",
         {{"p2", p2Timed}},
         {30, 0, "p2", 1, 2},
         {{"p2", {0, kNow + 35 * kDay, "p2", 1, 2}}},
         true},
        {"from the old end even when past",
         {{"p2", {0, kNow - 10 * kDay, "p2", 1, 2}}},
         {3, 0, "p2", 1, 2},
         {{"p2", {0, kNow - 7 * kDay, "p2", 1, 2}}},
         true},
        {"untimed over a timed entry",
         {{"p2", p2Timed}},
         {0, 0, "p2", 2, 2},
         {{"p2", {0, 0, "p2", 3, 2}}},
         true},
        {"consumable counts down",
         {{"s0", {0, 0, "s0", 3, 1}}},
         {0, 0, "s0", -1, 1},
         {{"s0", {0, 0, "s0", 2, 1}}},
         true},
        {"consumable may go negative",
         {{"s0", {0, 0, "s0", 0, 1}}},
         {0, 0, "s0", -2, 1},
         {{"s0", {0, 0, "s0", -2, 1}}},
         true},
        {"consumable count stops at the int range",
         {{"s0", {0, 0, "s0", std::numeric_limits<int>::max() - 1, 1}}},
         {0, 0, "s0", 5, 1},
         {{"s0", {0, 0, "s0", std::numeric_limits<int>::max(), 1}}},
         true},
        {"num 0 does nothing", {}, {0, 0, "s1", 0, 1}, {}, false},
        {"diamonds never enter the map", {}, {0, 0, "bn", -10, 0}, {}, true},
        {"timed pack, expire only",
         {},
         {0, kNow + kDay, "b1", 1, 4},
         {{"b1", {0, kNow, "b1", 1, 4}}},
         true},
    };
    for (const Grant& c : cases) {
        SCOPED_TRACE(c.what);
        propMap = c.before;
        posts = 0;
        addProNumber(c.grant);
        EXPECT_EQ(propMap, c.after);
        EXPECT_EQ(posts, c.posted ? 1 : 0);
    }
}

TEST_F(GoodsInventoryTest, DiamondsChangeTheBalanceOnly) {
    coinNumber = 25;
    addProNumber({0, 0, "bn", -10, 0});
    EXPECT_EQ(coinNumber, 15);
    addProNumber({0, 0, "bn", -20, 0});
    EXPECT_EQ(coinNumber, -5);
    EXPECT_TRUE(propMap.empty());
    EXPECT_EQ(posts, 2);
}

TEST_F(GoodsInventoryTest, GrantedSkinOrHeadIsEquippedAndStored) {
    addProNumber({0, 0, "p3", 1, 2});
    EXPECT_EQ(selectSkin, 3);
    EXPECT_EQ(getDataFromLocal("selectSkin"), 3);
    addProNumber({7, 0, "t5", 1, 3});
    EXPECT_EQ(selectHead, 5);
    EXPECT_EQ(getDataFromLocal("selectHead"), 5);
    // Owned for ever already: not equipped again.
    addProNumber({0, 0, "p1", 1, 2});
    addProNumber({0, 0, "p3", 1, 2});
    EXPECT_EQ(selectSkin, 1);
    // A consumable equips nothing; an id without a number equips the default.
    addProNumber({0, 0, "s0", 1, 1});
    EXPECT_EQ(selectSkin, 1);
    addProNumber({0, 0, "px", 1, 2});
    EXPECT_EQ(selectSkin, 0);
    addProNumber({0, 0, "p99999999999", 1, 2});
    EXPECT_EQ(selectSkin, 0);
}

TEST_F(GoodsInventoryTest, LoginListFillsTheInventoryWithDefaults) {
    propMap["s3"] = {0, 0, "s3", 2, 1};  // entries of other ids stay
    selectSkin = 4;
    selectHead = 2;
    parsePropNumber({
        {0, 0, "p3", 1, 2},
        {0, 0, "t2", 1, 3},
        {0, 0, "t0", 9, 3},  // the default overwrites it
        {0, 0, "s0", 4, 1},
        {0, 0, "a1", 2, 1},
        {0, 0, "x9", 5, -1},  // ignored
        {0, 0, "bn", 100, 0},
        {2, kNow, "q7", 1, 6},
    });
    const std::map<std::string, PropInfo> expected = {
        {"a1", {0, 0, "a1", 2, 1}}, {"p0", {0, 0, "p0", 1, 2}},    {"p3", {0, 0, "p3", 1, 2}},
        {"q0", {0, 0, "q0", 1, 6}}, {"q7", {2, kNow, "q7", 1, 6}}, {"s0", {0, 0, "s0", 4, 1}},
        {"s3", {0, 0, "s3", 2, 1}}, {"t0", {0, 0, "t0", 1, 3}},    {"t2", {0, 0, "t2", 1, 3}},
    };
    EXPECT_EQ(propMap, expected);
    EXPECT_EQ(coinNumber, 0);
    // Skin 4 is not held: back to 0; head 2 is held and stays.
    EXPECT_EQ(selectSkin, 0);
    EXPECT_EQ(getDataFromLocal("selectSkin"), 0);
    EXPECT_EQ(selectHead, 2);
    EXPECT_EQ(posts, 0);
}

TEST_F(GoodsInventoryTest, LoginListWithoutSkinsFallsBackToTheDefaults) {
    selectSkin = 3;
    selectHead = 1;
    setDataToLocal("selectSkin", 3);
    parsePropNumber({{0, 0, "s0", 1, 1}});
    EXPECT_EQ(propMap.count("p0"), 0u);
    EXPECT_EQ(selectSkin, 0);
    EXPECT_EQ(selectHead, 0);
    EXPECT_EQ(getDataFromLocal("selectSkin"), 0);
}

TEST_F(GoodsInventoryTest, PerpetualMeansHeldUntimedAndNotConsumable) {
    propMap = {
        {"p1", {0, 0, "p1", 1, 2}},
        {"p2", {0, kNow + kDay, "p2", 1, 2}},
        {"p3", {7, 0, "p3", 1, 2}},  // a day count alone does not end it
        {"s0", {0, 0, "s0", 3, 1}},
    };
    EXPECT_TRUE(checkGoodsIsPerpetual("p1"));
    EXPECT_FALSE(checkGoodsIsPerpetual("p2"));
    EXPECT_TRUE(checkGoodsIsPerpetual("p3"));
    EXPECT_FALSE(checkGoodsIsPerpetual("s0"));
    EXPECT_FALSE(checkGoodsIsPerpetual("p4"));
    EXPECT_EQ(propMap.size(), 4u);  // looking up never adds
}

}  // namespace

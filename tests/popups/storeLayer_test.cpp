#include "popups/storeLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/ui/image_view.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::propRows;
using shoptest::Row;
using shoptest::shopReply;
using shoptest::ShopTest;

const char* const kTabButtons[] = {"propBtn", "skinBtn", "headBtn", "emoticonBtn"};

bool highlightShown(const storeLayer* shop, int tab) {
    return UIUtils::seekNodeByName(const_cast<storeLayer*>(shop),
                                   std::string(kTabButtons[tab]) + "_1")
        ->isVisible();
}

TEST_F(ShopTest, EveryTabTapAsksAgainAndATabIsFilledOnce) {
    logIn("724001");
    storeLayer* const shop = openShop(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_TRUE(highlightShown(shop, 0));
    EXPECT_EQ(requestsWith("get_bean_shop?&type=31&gid=234&uid=724001"), 1);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(cardCount(shop, 0), 15u);

    // A second tap asks again; its reply finds the tab filled.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(shop, "propBtn")));
    EXPECT_EQ(requestsWith("get_bean_shop?&type=31"), 2);
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(cardCount(shop, 0), 15u);

    // The devserver's catalogue: 15 skins, 6 heads, 3 emotion packs.
    const size_t expected[] = {15, 15, 6, 3};
    for (int tab = 1; tab < storeLayer::kTabCount; ++tab) {
        SCOPED_TRACE(kTabButtons[tab]);
        const int before = repliesHandled();
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(shop, kTabButtons[tab])));
        EXPECT_EQ(shop->getCurrentTab(), tab);
        EXPECT_EQ(requestsWith("get_bean_shop?&type=" + std::to_string(31 + tab)), 1);
        for (int t = 0; t < storeLayer::kTabCount; ++t) {
            EXPECT_EQ(highlightShown(shop, t), t == tab);
            EXPECT_EQ(shop->getView(t)->isVisible(), t == tab);
        }
        ASSERT_TRUE(waitForReplies(before + 1));
        EXPECT_EQ(cardCount(shop, tab), expected[tab]);
    }
    EXPECT_EQ(cardCount(shop, 0), 15u);
}

TEST_F(ShopTest, SkinsTabOpensWithItsOwnRequest) {
    storeLayer* const shop = openShop(1);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), 1);
    EXPECT_TRUE(highlightShown(shop, 1));
    EXPECT_FALSE(highlightShown(shop, 0));
    EXPECT_EQ(requestsWith("get_bean_shop?&type=32"), 1);
    EXPECT_EQ(requestsWith("get_bean_shop?"), 1);
}

TEST_F(ShopTest, CardsAreNamedPlacedAndEnteredByRow) {
    struct Expect {
        int tab;
        int row;
        const char* name;
        float x, y;
        int slot;  // -1: not in the card table
    };
    const Expect cases[] = {
        {0, 0, "prop_100", 350, 1520, 0},    {0, 1, "prop_101", 350, 1520, 1},
        {0, 2, "prop_102", 350, 1520, 2},    {0, 3, "prop_103", 350, 1190, 3},
        {0, 5, "prop_105", 350, 1190, 5},    {1, 0, "skin_1000", 350, 1520, 15},
        {1, 2, "skin_1002", 350, 1520, 17},  {1, 3, "skin_1003", 350, 1190, 18},
        {2, 0, "head_900", 375, 1920, -1},   {2, 1, "head_901", 375, 1590, -1},
        {3, 0, "emotion_500", 375, 780, -1}, {3, 1, "emotion_501", 375, 450, -1},
    };
    storeLayer* const shop = openShop(0);
    for (int tab = 0; tab < storeLayer::kTabCount; ++tab) {
        shop->onSelectMode(tab);
        deliver(shopReply(propRows(6)));
    }
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* const found = card(shop, c.tab, c.name);
        ASSERT_NE(found, nullptr);
        const engine::Node* const root = found->getChildren().front();
        EXPECT_EQ(root->getPosition(), engine::Vec2(c.x, c.y));
        if (c.slot >= 0) {
            EXPECT_EQ(shop->cardAt(c.slot), found);
        }
    }
    for (int slot = 6; slot < 15; ++slot) {
        EXPECT_EQ(shop->cardAt(slot), nullptr);
    }
    EXPECT_EQ(shop->cardAt(21), nullptr);
    // Head and emotion cards are not entered in the table.
    EXPECT_EQ(shop->cardAt(30), nullptr);
}

TEST_F(ShopTest, ListsLongerThanATabHoldsBuildTheRowsItHolds) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply(propRows(20)));
    EXPECT_EQ(cardCount(shop, 0), 15u);
    EXPECT_NE(card(shop, 0, "prop_114"), nullptr);
    EXPECT_EQ(card(shop, 0, "prop_115"), nullptr);
    EXPECT_TRUE(logContains("store: tab 0 shows 15 of 20 offers, the rest are left out"));

    shop->onSelectMode(2);
    deliver(shopReply(propRows(10)));
    EXPECT_EQ(cardCount(shop, 2), 8u);
    EXPECT_NE(card(shop, 2, "head_907"), nullptr);
    EXPECT_TRUE(logContains("store: tab 2 shows 8 of 10 offers, the rest are left out"));
}

TEST_F(ShopTest, EmptyOrUnreadableListsBuildNothing) {
    storeLayer* const shop = openShop(0);
    for (const std::string& text :
         {std::string(R"({"code":1,"shopList":[]})"), std::string(R"({"code":1})"),
          std::string(R"({"code":1,"shopList":{"b":1}})"), std::string("not json")}) {
        SCOPED_TRACE(text);
        deliver(text);
        EXPECT_EQ(cardCount(shop, 0), 0u);
    }
    // The tab can still be filled afterwards.
    deliver(shopReply(propRows(2)));
    EXPECT_EQ(cardCount(shop, 0), 2u);
}

TEST_F(ShopTest, BackSequenceRemovesTheWindowAndLateRepliesReachNobody) {
    storeLayer* const first = openShop(0);
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(first, "backBtn")));
    advance(0.25);
    // A tap on the lobby's button during the slide-out adds nothing twice.
    EXPECT_EQ(storeLayer::openOn(scene, 0), first);
    EXPECT_EQ(first->getParent(), scene);
    advance(0.5);
    EXPECT_EQ(storeLayer::existing(), nullptr);
    for (engine::Node* child : scene->getChildren()) {
        EXPECT_EQ(dynamic_cast<storeLayer*>(child), nullptr);
    }
    deliver(shopReply(propRows(3)));

    storeLayer* const second = openShop(0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(storeLayer::existing(), second);
    EXPECT_EQ(cardCount(second, 0), 0u);
    deliver(shopReply(propRows(3)));
    EXPECT_EQ(cardCount(second, 0), 3u);
}

TEST_F(ShopTest, AnOldWindowGoingLaterLeavesTheNewOneInPlace) {
    storeLayer* const old = openShop(0);
    old->retain();  // something still holds the old window after its back sequence
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(old, "backBtn")));
    advance(1.1);
    EXPECT_EQ(old->getParent(), nullptr);
    storeLayer* const current = openShop(0);
    ASSERT_NE(current, old);
    old->release();
    EXPECT_EQ(storeLayer::existing(), current);
    EXPECT_EQ(storeLayer::getInstance(), current);
}

TEST_F(ShopTest, ReplacedSceneTakesTheShopAlong) {
    openShop(0);
    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_EQ(storeLayer::existing(), nullptr);
    deliver(shopReply(propRows(3)));  // nobody listens any more

    // A window made and never added goes at the end of the frame, and the pointer with it.
    ASSERT_NE(storeLayer::getInstance(), nullptr);
    frame();
    EXPECT_EQ(storeLayer::existing(), nullptr);
}

TEST_F(ShopTest, OptionLineBringsAnotherCardOfTheLineToTheFront) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply(propRows(6)));
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        engine::Node* const c = shop->cardAt(row);
        EXPECT_EQ(c->getLocalZOrder(), 0);
        EXPECT_EQ(UIUtils::seekNodeByName(c, "discountNode")->isVisible(), row % 3 == 2);
        for (int k = 0; k < 3; ++k) {
            engine::Node* const option = UIUtils::seekNodeByName(c, "gou" + std::to_string(k));
            EXPECT_EQ(option->getChildByName("gou")->isVisible(), k == row % 3);
        }
    }
    engine::Node* const row2 = shop->cardAt(2);
    // Row 2 was added last in its line, so it takes the taps there.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(row2, "gou2")));
    EXPECT_TRUE(logContains("touch my self 2"));
    EXPECT_EQ(row2->getLocalZOrder(), 0);

    ASSERT_TRUE(engine_test::clickWidget(widgetOf(row2, "gou1")));
    EXPECT_EQ(row2->getLocalZOrder(), -1);
    EXPECT_EQ(shop->cardAt(1)->getLocalZOrder(), 10);
    // Row 1 is in front now: its gou0 is what a tap on that spot reaches.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(row2, "gou0")));
    EXPECT_EQ(shop->cardAt(1)->getLocalZOrder(), -1);
    EXPECT_EQ(shop->cardAt(0)->getLocalZOrder(), 10);
    EXPECT_EQ(shop->cardAt(5)->getLocalZOrder(), 0);
}

TEST_F(ShopTest, OptionsPastTheEndOfTheListChangeNothing) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply(propRows(4)));
    engine::Node* const row3 = shop->cardAt(3);
    ASSERT_NE(row3, nullptr);
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(row3, "gou1")));
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(row3, "gou2")));
    EXPECT_EQ(row3->getLocalZOrder(), 0);

    // The same for skins, through their own half of the table.
    shop->onSelectMode(1);
    deliver(shopReply(propRows(2)));
    engine::Node* const skin1 = shop->cardAt(16);
    ASSERT_NE(skin1, nullptr);
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(skin1, "gou2")));
    EXPECT_EQ(skin1->getLocalZOrder(), 0);
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(skin1, "gou0")));
    EXPECT_EQ(skin1->getLocalZOrder(), -1);
    EXPECT_EQ(shop->cardAt(15)->getLocalZOrder(), 10);
}

}  // namespace

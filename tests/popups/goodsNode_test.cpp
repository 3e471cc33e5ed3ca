#include "popups/goodsNode.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"
#include "popups/getJewelLayer.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::propRows;
using shoptest::Row;
using shoptest::shopReply;
using shoptest::ShopTest;

getJewelLayer* diamondWindowOn(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* const window = dynamic_cast<getJewelLayer*>(child)) {
            return window;
        }
    }
    return nullptr;
}

TEST_F(ShopTest, CardShowsItsRowAndListensUnderItsOwnName) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply({{"31_0", 45, 3, "s2", 5, 1}}));
    auto* const c = dynamic_cast<goodsNode*>(card(shop, 0, "prop_100"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(textOf(c, "title_label"), "无敌状态");
    EXPECT_EQ(textOf(c, "describeLabel"), "棋子保持无敌状态直到下回合；每2回合使用一次");
    EXPECT_EQ(textOf(c, "coinLabel"), "45");
    EXPECT_EQ(textOf(c, "moneyLabel"), "0/3");
    EXPECT_EQ(
        dynamic_cast<engine::ui::ImageView*>(UIUtils::seekNodeByName(c, "propIcon"))->getPicture(),
        "skyRove/resources/goodsIcon/s2.png");
    EXPECT_EQ(c->goodsId, "31_0");
    EXPECT_EQ(c->grantInfo.num, 5);
    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    EXPECT_TRUE(center->hasObserver(c, "byGoodsByCoinprop_100"));
    EXPECT_TRUE(center->hasObserver(c, "videoOkprop_100"));

    // A skin card draws its icon as a sprite and sells for diamonds only.
    shop->onSelectMode(1);
    deliver(shopReply({{"32_0", 60, 0, "p3", 1, 2}}));
    auto* const skin = dynamic_cast<goodsNode*>(card(shop, 1, "skin_1000"));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(
        dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(skin, "propIcon"))->getTextureName(),
        "skyRove/resources/goodsIcon/p3.png");
    EXPECT_TRUE(center->hasObserver(skin, "byGoodsByCoinskin_1000"));
    EXPECT_FALSE(center->hasObserver(skin, "videoOkskin_1000"));

    // Removing the shop removes the cards' observers.
    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_FALSE(center->hasObserver(c, "byGoodsByCoinprop_100"));
}

TEST_F(ShopTest, TooFewDiamondsOpenTheDiamondWindowInsteadOfBuying) {
    struct Case {
        int diamonds;
        bool sends;
    };
    for (const Case& k : {Case{45, true}, Case{44, false}}) {
        SCOPED_TRACE(k.diamonds);
        storeLayer* const shop = openShop(0);
        deliver(shopReply({{"31_7", 45, 0, "s1", 1, 1}}));
        coinNumber = k.diamonds;
        const int before = requestsWith("bean_shop_exchange?id=31_7");
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(card(shop, 0, "prop_100"), "coinBtn")));
        EXPECT_EQ(requestsWith("bean_shop_exchange?id=31_7&gid=234") - before, k.sends ? 1 : 0);
        getJewelLayer* const offer = diamondWindowOn(scene);
        EXPECT_EQ(offer != nullptr, !k.sends);
        if (offer != nullptr) {
            EXPECT_EQ(offer->getLocalZOrder(), 999);
            offer->removeFromParent();
        }
        EXPECT_EQ(coinNumber, k.diamonds);  // nothing changes before the reply
        shop->removeFromParent();
        frame();
    }
}

TEST_F(ShopTest, ConfirmedPurchaseLowersDiamondsByThePriceAndGrants) {
    logIn("724101");
    observe({"changeProp"});
    storeLayer* const shop = openShop(0);
    ASSERT_TRUE(waitForReplies(2));
    // The devserver's first prop line: 1, 5 or 10 "s0"; the last (in front) for 80 diamonds.
    goodsNode* const c = dynamic_cast<goodsNode*>(shop->cardAt(2));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->price, 80);
    coinNumber = 100;  // whatever the client believes, the price comes off
    const int held = propMap.count("s0") ? propMap.at("s0").num : 0;
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(c, "coinBtn")));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(coinNumber, 20);
    ASSERT_EQ(propMap.count("s0"), 1u);
    EXPECT_EQ(propMap.at("s0").num, held + 10);
    EXPECT_EQ(toastText(), "购买道具成功");
    EXPECT_GE(posted.size(), 1u);
    EXPECT_TRUE(serverLogContains("724101 bought 31_2 for 80"));

    // A skin is equipped at once: the first option of the first skin line, brought to the front.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(shop, "skinBtn")));
    ASSERT_TRUE(waitForReplies(4));
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(shop->cardAt(17), "gou0")));
    goodsNode* const skin = dynamic_cast<goodsNode*>(shop->cardAt(15));
    ASSERT_NE(skin, nullptr);
    ASSERT_LE(skin->price, 20 + 100);
    coinNumber += 100;
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(skin, "coinBtn")));
    ASSERT_TRUE(waitForReplies(5));
    EXPECT_EQ(coinNumber, 120 - skin->price);
    EXPECT_EQ(selectSkin, 1);
    EXPECT_EQ(toastText(), "购买皮肤成功");
}

TEST_F(ShopTest, RefusedOrOwnedPurchasesChangeNothing) {
    logIn("724102");
    storeLayer* const shop = openShop(1);
    ASSERT_TRUE(waitForReplies(2));
    // The devserver's first skin line: 7 days, 30 days, for ever (480, more than its 200).
    goodsNode* const forever = dynamic_cast<goodsNode*>(shop->cardAt(17));
    ASSERT_NE(forever, nullptr);
    ASSERT_EQ(forever->goodsId, "p1");
    coinNumber = 1000;
    clearToast();
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(forever, "coinBtn")));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(toastText(), "请求数据失败");
    EXPECT_EQ(coinNumber, 1000);
    EXPECT_EQ(propMap.count("p1"), 0u);

    // Owned for ever: the toast, and no request at all.
    propMap["p1"] = PropInfo{0, 0, "p1", 1, 2};
    const int sent = requestsWith("bean_shop_exchange?");
    clearToast();
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(forever, "coinBtn")));
    EXPECT_EQ(requestsWith("bean_shop_exchange?"), sent);
    EXPECT_EQ(toastText(), "您已拥有，请不要重新购买");
    EXPECT_EQ(coinNumber, 1000);
}

TEST_F(ShopTest, VideosCountByRowAndGrantOnlyOnEquality) {
    storeLayer* shop = openShop(0);
    deliver(shopReply({{"31_0", 45, 3, "s2", 5, 1}}));
    goodsNode* c = dynamic_cast<goodsNode*>(card(shop, 0, "prop_100"));
    xAdBackType = 7;
    struct Step {
        const char* label;
        int held;  // s2 held afterwards
    };
    const Step steps[] = {{"1/3", 0}, {"2/3", 0}, {"2/3", 5}, {"4/3", 5}};
    for (const Step& s : steps) {
        clearToast();
        ASSERT_TRUE(engine_test::clickWidget(widgetOf(c, "adBtn")));
        ASSERT_EQ(videosAsked.back(), "videoOkprop_100");
        watchVideo();
        EXPECT_EQ(textOf(c, "moneyLabel"), s.label);
        EXPECT_EQ(propMap.count("s2") ? propMap.at("s2").num : 0, s.held);
        EXPECT_EQ(toastText(), std::string(s.label) == "2/3" && s.held ? "购买道具成功" : "");
    }
    EXPECT_EQ(propArray[0], 4);
    EXPECT_EQ(xAdBackType, 7);  // card videos need no purpose

    // The count belongs to the row position and outlives the window.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(shop, "backBtn")));
    advance(1.1);
    shop = openShop(0);
    deliver(shopReply({{"31_9", 10, 3, "s0", 1, 1}}));
    c = dynamic_cast<goodsNode*>(card(shop, 0, "prop_100"));
    EXPECT_EQ(textOf(c, "moneyLabel"), "4/3");

    // Head cards count in their own array; a granted head is equipped.
    shop->onSelectMode(2);
    deliver(shopReply({{"33_0", 120, 4, "t1", 1, 3}, {"33_1", 120, 1, "t4", 1, 3}}));
    goodsNode* const head = dynamic_cast<goodsNode*>(card(shop, 2, "head_901"));
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(head, "adBtn")));
    watchVideo();
    EXPECT_EQ(headArray[1], 1);
    EXPECT_EQ(selectHead, 4);
    EXPECT_EQ(toastText(), "购买头像成功");
    EXPECT_EQ(propArray[0], 4);
}

TEST_F(ShopTest, RowWithoutGoodsStaysBlankAndGrantsNothing) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply({{"31_0", 30, 1, "", 0, 0}}));
    goodsNode* const c = dynamic_cast<goodsNode*>(card(shop, 0, "prop_100"));
    ASSERT_NE(c, nullptr);
    for (const char* label : {"title_label", "describeLabel", "coinLabel", "moneyLabel"}) {
        EXPECT_EQ(textOf(c, label), "") << label;
    }
    EXPECT_TRUE(logContains("goods card prop_100: offer 31_0 grants no goods"));

    observe({"changeProp"});
    coinNumber = 100;
    engine::NotificationCenter::getInstance()->postNotification("byGoodsByCoinprop_100");
    EXPECT_EQ(coinNumber, 70);  // the server took them
    EXPECT_TRUE(propMap.empty());
    EXPECT_EQ(posted.size(), 1u);  // the diamonds changed
    EXPECT_TRUE(logContains("goods card prop_100: nothing to grant"));

    ASSERT_TRUE(engine_test::clickWidget(widgetOf(c, "adBtn")));
    watchVideo();
    EXPECT_TRUE(propMap.empty());
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(ShopTest, ReplyLogLeavesKeyMaterialOut) {
    storeLayer* const shop = openShop(0);
    deliver(shopReply(propRows(1), R"(,"ck":"SECRETKEY012345","ci":"SECRETIV01234567","ct":7)"));
    EXPECT_EQ(cardCount(shop, 0), 1u);
    bool seen = false;
    for (const std::string& line : logLines()) {
        if (line.rfind("jsonStr ", 0) == 0) {
            seen = true;
            EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
            EXPECT_NE(line.find(R"("ck":"***")"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(seen);
}

}  // namespace

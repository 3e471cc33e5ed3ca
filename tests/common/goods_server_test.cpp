#include "common/goods_server.h"

#include <gtest/gtest.h>

#include <string>

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/globals.h"
#include "common/goods_inventory.h"
#include "engine/notification_center.h"
#include "tests/common/game_api_fixture.h"
#include "tests/common/loopback_http_server.h"

namespace {

using gameapitest::decryptX;
using gameapitest::GameApiTest;
using loopbacktest::LoopbackHttpServer;

class GoodsServerTest : public GameApiTest {
protected:
    // Logs in at the devserver and fills the inventory, as the lobby does.
    void login() {
        const size_t before = posted.size();
        TestHttp::getInstance()->sendData(reqDomain + "config?&ch=1&ver=50&ct=1", "connectServer",
                                          nullptr);
        ASSERT_TRUE(pumpUntil([&] { return posted.size() > before; }, 15));
        parsePropNumber(TestJson::getInstance()->getArrayByKey("is"));
        coinNumber = TestJson::getInstance()->getIntByKey("bn");
    }
    // Applies confirmed changes, as the lobby's observer does.
    void applyConfirmations() {
        engine::NotificationCenter::getInstance()->addObserver(
            &applier,
            [](void* payload) {
                if (payload != nullptr) {
                    addProNumber(*static_cast<const PropInfo*>(payload));
                }
            },
            "changeProp");
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&applier);
        GameApiTest::TearDown();
    }

    int applier = 0;
};

TEST_F(GoodsServerTest, ChangeIsEncryptedWithItsQuery) {
    LoopbackHttpServer loopback;
    reqDomain = loopback.url("/wapi/");
    encryptionKey = "abcdefghijkl0042";
    encryptionIv = "0123456789abcdef";
    loopback.setReply("/wapi/urp_ctl_data_cr", {200, R"({"code":1})", true});
    changePropToServer({30, 0, "p4", 1, 2}, 91, 2, "&kd=3", true);
    changePropToServer({0, 0, "a&b=1", -1, 1}, 17, 1, "", true);
    ASSERT_TRUE(pumpUntil([&] { return loopback.requestCount() == 2; }, 15));
    EXPECT_EQ(decryptX(loopback.targets()[0]), "ch=1&ctype=91&key=p4&num=1&f=2&kd=3&day=30&i=0");
    // A goods id from outside cannot add parameters.
    EXPECT_EQ(decryptX(loopback.targets()[1]), "ch=1&ctype=17&key=a%26b%3D1&num=-1&f=1&i=1");
    EXPECT_TRUE(logContains("changePropToServer data: ch=1&ctype=91&key=p4&num=1&f=2&kd=3&day=30"));
}

TEST_F(GoodsServerTest, LocalChangeIsAppliedAtOnce) {
    observe({"changeProp"});
    changePropToServer({0, 0, "s2", 2, 1}, 17, 1, "", false);
    EXPECT_EQ(propMap.at("s2").num, 2);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FALSE(posted[0].hasGoods);
    EXPECT_EQ(encryptCount, 0);
}

TEST_F(GoodsServerTest, ConfirmedChangeCarriesTheGoodsSentAndIsApplied) {
    startDevserver();
    observe({"connectServer", "changeProp"});
    applyConfirmations();
    uidArray[0] = "710001";
    login();
    const int before = propMap.count("s1") ? propMap.at("s1").num : 0;

    changePropToServer({0, 0, "s1", 2, 1}, 17, 1, "", true);
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 3; }, 15));
    // The server's confirmation with the copy sent, then the inventory's own post.
    ASSERT_TRUE(posted[1].hasGoods);
    EXPECT_EQ(posted[1].goods.id, "s1");
    EXPECT_EQ(posted[1].goods.num, 2);
    EXPECT_FALSE(posted[2].hasGoods);
    EXPECT_EQ(propMap.at("s1").num, before + 2);
    EXPECT_TRUE(serverLogContains("goods change of 710001: i=0 ctype=17 key=s1 num=2"));

    // The server kept it too.
    propMap.clear();
    login();
    EXPECT_EQ(propMap.at("s1").num, before + 2);
}

TEST_F(GoodsServerTest, RefusedChangeLeavesTheInventoryAsItWas) {
    startDevserver();
    observe({"connectServer", "changeProp"});
    applyConfirmations();
    login();
    const auto inventory = propMap;
    const int held = propMap.count("s3") ? propMap.at("s3").num : 0;

    // More than is held: the server refuses it.
    const int replies = repliesHandled();
    changePropToServer({0, 0, "s3", -(held + 5), 1}, 17, 1, "", true);
    ASSERT_TRUE(waitForReplies(replies + 1));
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(toastText(), "请求数据失败");
    EXPECT_EQ(propMap.size(), inventory.size());
    EXPECT_EQ(propMap.count("s3") ? propMap.at("s3").num : 0, held);
}

TEST_F(GoodsServerTest, BuyingGoodsOwnedForEverIsRefusedHere) {
    LoopbackHttpServer loopback;
    reqDomain = loopback.url("/wapi/");
    loopback.setReply("/wapi/bean_shop_exchange", {200, R"({"code":1})"});
    observe({"byGoodsByCoinp2", "byGoodsByCoinp3"});
    propMap = {{"p2", {0, 0, "p2", 1, 2}}, {"p3", {0, 1'900'000'000'000LL, "p3", 1, 2}}};

    buyGoodsByCoin("p2", "byGoodsByCoinp2");
    EXPECT_EQ(toastText(), "您已拥有，请不要重新购买");
    buyGoodsByCoin("p3", "byGoodsByCoinp3");
    ASSERT_TRUE(pumpUntil([&] { return posted.size() == 1; }, 15));
    EXPECT_EQ(posted[0].name, "byGoodsByCoinp3");
    ASSERT_EQ(loopback.targets().size(), 1u);
    EXPECT_EQ(loopback.targets()[0], "/wapi/bean_shop_exchange?id=p3&gid=234&uid=100001");
}

TEST_F(GoodsServerTest, PurchaseAtTheDevserver) {
    startDevserver();
    observe({"connectServer", "byGoodsByCoinx"});
    login();
    buyGoodsByCoin("no&such", "byGoodsByCoinx");
    const int replies = repliesHandled();
    ASSERT_TRUE(waitForReplies(replies + 1));
    EXPECT_TRUE(serverLogContains("/wapi/bean_shop_exchange?id=no%26such&gid=234&uid="));
}

}  // namespace

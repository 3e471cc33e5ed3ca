#include "popups/getJewelLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "engine/sprite.h"
#include "popups/getFreeJewelLayer.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::ShopTest;

const char* const kTenDiamonds = "changePropToServer data: ch=1&ctype=3&key=bn&num=10&f=2";

int linesWith(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

TEST_F(ShopTest, EveryVideoOfTheDiamondWindowAsksTheServerForTen) {
    logIn("724201");
    lobbyAppliesConfirmations();
    const int diamonds = coinNumber;
    getJewelLayer* const window = getJewelLayer::create();
    ASSERT_NE(window, nullptr);
    scene->addChild(window);
    advance(0.6);
    engine::ui::Widget* const adget = widgetOf(window, "adget");
    EXPECT_NE(adget->getChildren().empty(), true);  // the pulsing ring

    for (int video = 1; video <= 2; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(engine_test::clickWidget(adget));
        EXPECT_TRUE(logContains("ad"));
        EXPECT_EQ(xAdBackType, 2);
        EXPECT_EQ(videosAsked.back(), "videoOk");
        const int replies = repliesHandled();
        watchVideo();
        EXPECT_EQ(linesWith(logLines(), kTenDiamonds), video);
        // The diamonds come with the server's confirmation, applied by the lobby.
        EXPECT_EQ(coinNumber, diamonds + 10 * (video - 1));
        ASSERT_TRUE(waitForReplies(replies + 1));
        EXPECT_EQ(coinNumber, diamonds + 10 * video);
    }
    EXPECT_EQ(confirmations, 2);
}

TEST_F(ShopTest, DiamondWindowsActOnlyOnTheirOwnPurpose) {
    getFreeJewelLayer* const free = getFreeJewelLayer::create();
    ASSERT_NE(free, nullptr);
    scene->addChild(free);
    xAdBackType = getJewelLayer::kPurpose;
    watchVideo();
    EXPECT_EQ(freeBnCount, 0);
    EXPECT_FALSE(logContains("changePropToServer"));
    free->removeFromParent();
    frame();  // made in this frame: it goes when the frame's releases are drained

    getJewelLayer* const one = getJewelLayer::create();
    scene->addChild(one);
    for (const int purpose : {getFreeJewelLayer::kPurpose, 0, 33}) {
        xAdBackType = purpose;
        watchVideo();
    }
    EXPECT_EQ(freeBnCount, 0);
    EXPECT_FALSE(logContains("changePropToServer"));

    // A closed window hears nothing more.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(one, "close")));
    advance(0.6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    xAdBackType = getJewelLayer::kPurpose;
    watchVideo();
    EXPECT_FALSE(logContains("changePropToServer"));
}

TEST_F(ShopTest, CloseSlidesTheWindowOutAndRemovesIt) {
    getJewelLayer* const window = getJewelLayer::create();
    scene->addChild(window);
    advance(0.6);
    const float centre = window->getPositionY();
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "close")));
    advance(0.4);
    EXPECT_LT(window->getPositionY(), centre);
    EXPECT_EQ(window->getParent(), scene);
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ShopTest, TapsDoNotFallThroughAnOpenWindow) {
    storeLayer* const shop = openShop(0);
    getJewelLayer* const window = getJewelLayer::create();
    scene->addChild(window, 999);
    advance(0.6);
    const int before = requestsWith("get_bean_shop?");
    // The skins tab lies beside the window's panel, under its full-screen background.
    engine_test::clickWidget(widgetOf(shop, "skinBtn"));
    EXPECT_EQ(requestsWith("get_bean_shop?"), before);
    EXPECT_EQ(shop->getCurrentTab(), 0);
}

}  // namespace

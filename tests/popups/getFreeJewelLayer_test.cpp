#include "popups/getFreeJewelLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "common/globals.h"
#include "engine/ui/text_atlas.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::ShopTest;

std::string adLabel(engine::Node* window) {
    auto* const label =
        dynamic_cast<engine::ui::TextAtlas*>(UIUtils::seekNodeByName(window, "adLabel"));
    return label != nullptr ? label->getString() : "(none)";
}

TEST_F(ShopTest, FreeWindowPaysSixtyAtEverySecondVideoAcrossAReopen) {
    logIn("724301");
    lobbyAppliesConfirmations();
    const int diamonds = coinNumber;

    getFreeJewelLayer* window = getFreeJewelLayer::create();
    scene->addChild(window);
    advance(0.6);
    EXPECT_EQ(adLabel(window), "0");
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "adget")));
    EXPECT_EQ(xAdBackType, 3);
    EXPECT_EQ(videosAsked.back(), "videoOk");
    watchVideo();
    EXPECT_EQ(adLabel(window), "1");
    EXPECT_EQ(freeBnCount, 1);
    EXPECT_FALSE(logContains("changePropToServer"));

    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "close")));
    advance(0.6);
    window = getFreeJewelLayer::create();
    scene->addChild(window);
    advance(0.6);
    EXPECT_EQ(adLabel(window), "1");

    const int replies = repliesHandled();
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "adget")));
    watchVideo();
    EXPECT_EQ(adLabel(window), "0");
    EXPECT_EQ(freeBnCount, 0);
    EXPECT_TRUE(logContains("changePropToServer data: ch=1&ctype=3&key=bn&num=60&f=2"));
    ASSERT_TRUE(waitForReplies(replies + 1));
    EXPECT_EQ(coinNumber, diamonds + 60);

    // The third video starts the next pair.
    watchVideo();
    EXPECT_EQ(adLabel(window), "1");
    EXPECT_EQ(confirmations, 1);
}

TEST_F(ShopTest, FreeWindowIgnoresTheOneVideoOffersPurpose) {
    getFreeJewelLayer* const window = getFreeJewelLayer::create();
    scene->addChild(window);
    for (const int purpose : {2, 0, 1, 33}) {
        xAdBackType = purpose;
        watchVideo();
    }
    EXPECT_EQ(adLabel(window), "0");
    EXPECT_EQ(freeBnCount, 0);
}

}  // namespace

/*
 * Drives the skin offer window in its two modes, 0 for a trial paid with a video and 1 for a
 * purchase, through button taps and simulated video reports. The global ts picks the skin on
 * offer; a trial writes tempSkin, useTempCount and selectSkin, and handBackLentSkin clears the
 * first and the last again. Going on to the game is announced with the notification enterGame,
 * which the fixture records for counting. Open offers share one video report, and xAdBackType
 * decides which of them acts on it.
 */
#include "popups/luckyLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/sprite.h"
#include "popups/getFreeJewelLayer.h"
#include "popups/getJewelLayer.h"
#include "tests/popups/shop_fixture.h"

namespace {

using shoptest::ShopTest;

class LuckyTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        observe({"enterGame"});
    }
    int enterGames() const {
        int count = 0;
        for (const gameapitest::Posted& p : posted) {
            count += p.name == "enterGame" ? 1 : 0;
        }
        return count;
    }
    // The 0.6 s lets the opening motion end, so that a test can tap at once and read the resting
    // position, as the back test does with centre.
    luckyLayer* openLucky(int mode) {
        luckyLayer* const window = luckyLayer::openOnRunningScene(mode);
        advance(0.6);
        return window;
    }
    // Counts over the whole log of the test, so callers compare running totals: a repeated grant
    // shows as 2.
    int linesWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : logLines()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(LuckyTest, BothOffersShowTheSkinOfTs) {
    const char* const names[] = {"精灵公主", "呆萌小哥", "金刚战士", "毛绒小羊", "企鹅嘟嘟"};
    const char* const texts[] = {"绝美的公主小精灵，甜甜惹人爱", "呆呆的可爱小哥哥，萌化你的心",
                                 "来自未来的金刚战士，雷霆出击，所向披靡",
                                 "软软的毛绒小羊，你不来一只吗",
                                 "圆嘟嘟的可爱企鹅，憨态可掬，快来领养吧"};
    for (const int mode : {0, 1}) {
        for (int skin = 1; skin <= 5; ++skin) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", ts " + std::to_string(skin));
            // Has to be set before the window opens, which takes its picture and texts from it.
            ts = skin;
            luckyLayer* const window = openLucky(mode);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->getParent(), scene);
            EXPECT_EQ(widgetOf(window, "adUse")->isVisibleOnStage(), mode == 0);
            EXPECT_EQ(widgetOf(window, "toStore")->isVisibleOnStage(), mode != 0);
            EXPECT_TRUE(widgetOf(window, "back")->isVisibleOnStage());
            auto* const icon =
                dynamic_cast<engine::Sprite*>(UIUtils::seekNodeByName(window, "icon"));
            EXPECT_EQ(icon->getTextureName(),
                      "skyRove/resources/goodsIcon/p" + std::to_string(skin) + ".png");
            // The tables start at index 0 and the skins at 1: ts 3 shows names[2] and the picture
            // p3.png.
            EXPECT_EQ(textOf(window, "name"), names[skin - 1]);
            EXPECT_EQ(textOf(window, "inforLabel"), texts[skin - 1]);
            window->removeFromParent(true);
        }
    }
    // A skin without a row leaves the texts as they are, with a log line.
    ts = 0;
    luckyLayer* const window = openLucky(0);
    EXPECT_EQ(textOf(window, "name"), "");
    EXPECT_TRUE(logContains("luckyLayer: no trial skin 0"));
}

TEST_F(LuckyTest, TheTrialVideoLendsTheSkinAndGoesOnOnce) {
    ts = 3;
    // Another skin is chosen beforehand, so that the switch to 3 after the video can be seen.
    selectSkin = 1;
    luckyLayer* const window = openLucky(0);
    engine::ui::Widget* const adUse = widgetOf(window, "adUse");
    EXPECT_FALSE(adUse->getChildren().empty());  // the pulsing ring
    EXPECT_FALSE(widgetOf(window, "toStore")->getChildren().empty());
    ASSERT_TRUE(engine_test::clickWidget(adUse));
    EXPECT_TRUE(logContains("ad"));
    EXPECT_EQ(xAdBackType, luckyLayer::kPurpose);
    ASSERT_EQ(videosAsked, std::vector<std::string>{"videoOk"});
    // Asking for the video is not enough: the loan and enterGame wait for the report that
    // watchVideo delivers.
    EXPECT_EQ(enterGames(), 0);
    watchVideo();
    EXPECT_EQ(tempSkin, 3);
    EXPECT_EQ(useTempCount, 1);
    EXPECT_EQ(selectSkin, 3);
    EXPECT_EQ(enterGames(), 1);
    // The window stays for the scene that follows to take away.
    advance(1);
    EXPECT_EQ(window->getParent(), scene);
}

// The test writes xAdBackType itself instead of tapping a button, and checks after the reports
// that one window paid while the other's values stood still.
TEST_F(LuckyTest, WithTwoOffersOpenEachVideoActsOnlyInItsOwnWindow) {
    logIn("725001");
    lobbyAppliesConfirmations();
    ts = 2;
    const char* const tenDiamonds = "changePropToServer data: ch=1&ctype=3&key=bn&num=10&f=2";
    const char* const sixtyDiamonds = "changePropToServer data: ch=1&ctype=3&key=bn&num=60&f=2";

    luckyLayer* lucky = openLucky(0);
    getJewelLayer* const jewel = getJewelLayer::create();
    scene->addChild(jewel);
    xAdBackType = getJewelLayer::kPurpose;
    watchVideo();
    EXPECT_EQ(linesWith(tenDiamonds), 1);
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(enterGames(), 0);
    xAdBackType = luckyLayer::kPurpose;
    watchVideo();
    EXPECT_EQ(linesWith(tenDiamonds), 1);
    EXPECT_EQ(tempSkin, 2);
    EXPECT_EQ(useTempCount, 1);
    EXPECT_EQ(enterGames(), 1);
    jewel->removeFromParent(true);
    lucky->removeFromParent(true);

    // The first half left a loan behind, which would hide whether the second window lends.
    // enterGames() is not reset, so its total goes on from 1 to 2.
    useTempCount = 0;
    tempSkin = 0;
    selectSkin = 0;
    lucky = openLucky(0);
    getFreeJewelLayer* const free = getFreeJewelLayer::create();
    scene->addChild(free);
    for (int video = 0; video < 2; ++video) {
        // The purpose is written anew before each report, so both are meant for the free window;
        // together they bring one grant of 60.
        xAdBackType = getFreeJewelLayer::kPurpose;
        watchVideo();
    }
    EXPECT_EQ(linesWith(sixtyDiamonds), 1);
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(enterGames(), 1);
    xAdBackType = luckyLayer::kPurpose;
    watchVideo();
    // If the free window had counted this third report too, freeBnCount or the number of grant
    // lines could give it away.
    EXPECT_EQ(freeBnCount, 0);
    EXPECT_EQ(linesWith(sixtyDiamonds), 1);
    EXPECT_EQ(useTempCount, 1);
    EXPECT_EQ(enterGames(), 2);
}

TEST_F(LuckyTest, BackGoesOnAsTheSlideStartsAndLendsNothing) {
    ts = 4;
    luckyLayer* const window = openLucky(0);
    const float centre = window->getPositionY();
    engine::ui::Widget* const back = widgetOf(window, "back");
    ASSERT_TRUE(engine_test::clickWidget(back));
    EXPECT_EQ(enterGames(), 1);
    EXPECT_TRUE(engine_test::clickWidget(back));  // a second tap before it moves
    // The tap still reaches the button, yet enterGame is not posted a second time.
    EXPECT_EQ(enterGames(), 1);
    advance(0.4);
    EXPECT_LT(window->getPositionY(), centre);
    EXPECT_EQ(window->getParent(), scene);
    // At 0.4 s the window is on its way down and still attached; by 0.6 s it has left the scene.
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
}

TEST_F(LuckyTest, TheBuyOfferLendsNothing) {
    ts = 5;
    luckyLayer* const window = openLucky(1);
    EXPECT_FALSE(widgetOf(window, "adUse")->isVisibleOnStage());
    // A video report that comes late, over the buy offer.
    xAdBackType = luckyLayer::kPurpose;
    // The purpose matches, so it is the mode that keeps the window from lending ts.
    watchVideo();
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
    EXPECT_EQ(enterGames(), 0);
}

TEST_F(LuckyTest, ToStoreOpensTheShopOnTheSkinsTabAboveTheWindow) {
    // The shop requests its list from the server when it opens, so the devserver has to run before
    // the tap.
    startDevserver();
    ts = 1;
    luckyLayer* const window = openLucky(1);
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "toStore")));
    storeLayer* const shop = storeLayer::existing();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getParent(), scene);
    EXPECT_EQ(shop->getCurrentTab(), 1);
    // The last child is drawn over earlier ones of the same z-order, so the shop covers the offer,
    // which stays open below.
    EXPECT_EQ(scene->getChildren().back(), shop);
    EXPECT_EQ(window->getParent(), scene);
    EXPECT_EQ(requestsWith("get_bean_shop?&type=32"), 1);
}

// tempSkin tells whether a skin is on loan: at 0 the call returns null, opens nothing and keeps
// the chosen skin 2. With skin 4 lent it sets tempSkin and selectSkin to 0 and opens the window in
// mode 1.
TEST_F(LuckyTest, TheHandBackTakesTheLentSkinAndOffersItForSale) {
    selectSkin = 2;
    EXPECT_EQ(luckyLayer::handBackLentSkin(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(selectSkin, 2);

    ts = 4;
    tempSkin = 4;
    selectSkin = 4;
    luckyLayer* const window = luckyLayer::handBackLentSkin();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), scene);
    EXPECT_EQ(window->getMode(), 1);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
    // This window did not come through openLucky, so its opening motion has to be played here.
    advance(0.6);
    EXPECT_TRUE(widgetOf(window, "toStore")->isVisibleOnStage());
    EXPECT_FALSE(widgetOf(window, "adUse")->isVisibleOnStage());
    EXPECT_EQ(textOf(window, "name"), "毛绒小羊");
    // Its back posts "enterGame" too, which nothing on the board observes.
    ASSERT_TRUE(engine_test::clickWidget(widgetOf(window, "back")));
    EXPECT_EQ(enterGames(), 1);
    EXPECT_EQ(useTempCount, 0);
}

}  // namespace

#include "popups/signLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/jni_natives.h"
#include "engine/input.h"
#include "engine/notification_center.h"
#include "engine/ui/loading_bar.h"
#include "popups/initCheckinData.h"
#include "tests/popups/popup_fixture.h"

namespace {

class SignLayerTest : public popuptest::PopupTest {
protected:
    signLayer* openWeek(int packed) {
        initCheckinData(packed);
        window = open<signLayer>();
        return window;
    }
    engine::Node* node(const std::string& name) const {
        return UIUtils::seekNodeByName(window, name);
    }
    engine::Node* cellChild(int day, const std::string& name) const {
        engine::Node* const cell = node("signCell_" + std::to_string(day));
        return cell != nullptr ? cell->getChildByName(name) : nullptr;
    }
    bool shown(const std::string& name) const { return node(name)->isVisible(); }
    float bar() const {
        return dynamic_cast<engine::ui::LoadingBar*>(node("LoadingBar"))->getPercent();
    }
    static void watchVideo() { Java_com_vornelt_util_JNIHelper_onVideoOk(nullptr, nullptr); }
    static void postConfirmation(const std::string& id, int num) {
        PropInfo goods;
        goods.id = id;
        goods.num = num;
        engine::NotificationCenter::getInstance()->postNotification("changeProp", &goods);
    }
    // Waits for this many replies in all, then for nothing more to be pending.
    void waitForChanges(int total) { ASSERT_TRUE(waitForReplies(total)); }
    int held(const std::string& id) const {
        const auto it = propMap.find(id);
        return it == propMap.end() ? 0 : it->second.num;
    }

    signLayer* window = nullptr;
};

TEST_F(SignLayerTest, BarShowsTheSignedCount) {
    const float percents[] = {0, 14, 28, 42, 57, 71, 85, 100};
    for (int count = 0; count <= 7; ++count) {
        openWeek(count * 10000000 + 2);
        EXPECT_FLOAT_EQ(bar(), percents[count]) << count;
        window->removeFromParent();
    }
}

TEST_F(SignLayerTest, OpeningShowsTheWeek) {
    // Day 2 missed, today is day 6.
    openWeek(62333133);
    for (int day : {0, 1, 3, 4, 5}) {
        EXPECT_TRUE(cellChild(day, "already")->isVisible()) << day;
        EXPECT_FALSE(cellChild(day, "fillcheckBtn")->isVisible()) << day;
    }
    EXPECT_TRUE(cellChild(2, "fillcheckBtn")->isVisible());
    EXPECT_FALSE(cellChild(2, "already")->isVisible());
    EXPECT_FALSE(cellChild(6, "already")->isVisible());
    EXPECT_TRUE(shown("get"));
    EXPECT_TRUE(shown("ad_get"));
    EXPECT_FALSE(shown("giftPacksNode"));
    // The ring pulses on the video buttons.
    EXPECT_EQ(node("ad_get")->getChildrenCount(), 1u);
    EXPECT_EQ(cellChild(2, "fillcheckBtn")->getChildrenCount(), 1u);
    window->removeFromParent();

    // Nothing for today: only make-ups.
    openWeek(61333333);
    EXPECT_FALSE(shown("get"));
    EXPECT_FALSE(shown("ad_get"));
    EXPECT_TRUE(cellChild(6, "fillcheckBtn")->isVisible());
    EXPECT_TRUE(logContains("已签到"));
}

TEST_F(SignLayerTest, WindowHoldsTheTouchesUntilClosed) {
    lobbyButtonBehind();
    openWeek(50233333);
    // A tap on the window where it has no button, and one near the screen's corner.
    engine::Input::injectTouch(engine::Vec2(270, 480));
    engine::Input::injectTouch(engine::Vec2(5, 5));
    EXPECT_EQ(tapsBehind, 0);

    tap(node("backBtn"));
    advance(0.4);
    EXPECT_EQ(window->getParent(), lobby);
    advance(0.2);
    EXPECT_EQ(lobby->getChildrenCount(), 1u);  // only the button behind is left
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(window, "videoOk"));
    engine::Input::injectTouch(engine::Vec2(270, 480));
    EXPECT_EQ(tapsBehind, 1);
}

TEST_F(SignLayerTest, PlainClaimOnDayFiveReachesSixAndOpensTheGiftPack) {
    confirmEverything();
    openWeek(50233333);
    tap(node("get"));
    waitForChanges(1);
    EXPECT_FLOAT_EQ(bar(), 85);
    EXPECT_EQ(ckData.signedCount, 6);
    EXPECT_EQ(ckData.dayStates[5], 3);
    EXPECT_EQ(ckData.canSignToday, 0);
    EXPECT_TRUE(cellChild(5, "already")->isVisible());
    EXPECT_FALSE(shown("get"));
    EXPECT_FALSE(shown("ad_get"));
    EXPECT_TRUE(shown("giftPacksNode"));
    EXPECT_TRUE(logContains("大礼包"));

    // The pack's four grants, and their confirmations pass the window by.
    waitForChanges(5);
    std::vector<std::string> sent = sentChanges();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0], "ch=1&ctype=91&key=s4&num=2&f=1&i=0");
    // Sent one after the other; they may arrive in any order.
    std::sort(sent.begin() + 1, sent.end());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sent[k + 1], "ch=1&ctype=17&key=s" + std::to_string(k) +
                                   "&num=1&f=1&i=" + std::to_string(k + 1));
    }
    EXPECT_EQ(ckData.signedCount, 6);
    EXPECT_FLOAT_EQ(bar(), 85);
    // Only the lobby applied them, each once.
    EXPECT_EQ(lobby->applied.size(), 5u);
    EXPECT_EQ(held("s4"), 2);
    EXPECT_EQ(held("s0"), 1);

    tap(node("freeGet"));
    EXPECT_FALSE(shown("giftPacksNode"));
}

TEST_F(SignLayerTest, DoubledClaimOnDaySixAfterTheVideo) {
    confirmEverything();
    coinNumber = 100;
    openWeek(62333333);
    tap(node("ad_get"));
    EXPECT_EQ(xAdBackType, 1);
    EXPECT_EQ(xAdBackName, "videoOk");
    EXPECT_EQ(encryptCount, 0);  // nothing before the video is watched

    watchVideo();
    waitForChanges(1);
    ASSERT_EQ(sentChanges().size(), 1u);
    EXPECT_EQ(sentChanges()[0], "ch=1&ctype=92&key=bn&num=40&f=2&i=0");
    EXPECT_EQ(ckData.signedCount, 7);
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_FALSE(shown("giftPacksNode"));
    EXPECT_EQ(coinNumber, 140);
}

TEST_F(SignLayerTest, MakeUpOfDayTwoAtSixKeepsTheCountAndOpensNoPack) {
    confirmEverything();
    openWeek(62333133);
    tap(cellChild(2, "fillcheckBtn"));
    EXPECT_EQ(xAdBackType, 0);
    watchVideo();
    EXPECT_FALSE(cellChild(2, "fillcheckBtn")->isVisible());
    waitForChanges(1);
    ASSERT_EQ(sentChanges().size(), 1u);
    EXPECT_EQ(sentChanges()[0], "ch=1&ctype=92&key=s2&num=2&f=2&kd=3&i=0");

    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_EQ(ckData.signedCount, 6);
    EXPECT_EQ(ckData.dayStates[2], 3);
    EXPECT_EQ(ckData.dayStates[6], 2);
    EXPECT_TRUE(cellChild(2, "already")->isVisible());
    EXPECT_FALSE(shown("get"));
    EXPECT_FALSE(shown("ad_get"));
    EXPECT_FALSE(shown("giftPacksNode"));
    EXPECT_EQ(sentChanges().size(), 1u);
}

TEST_F(SignLayerTest, MakeUpWithNothingForToday) {
    confirmEverything();
    openWeek(61333333);
    tap(cellChild(6, "fillcheckBtn"));
    watchVideo();
    waitForChanges(1);
    ASSERT_EQ(sentChanges().size(), 1u);
    EXPECT_EQ(sentChanges()[0], "ch=1&ctype=92&key=bn&num=20&f=2&kd=7&i=0");
    EXPECT_EQ(ckData.dayStates[6], 3);
    EXPECT_EQ(ckData.signedCount, 6);
}

TEST_F(SignLayerTest, NoDayToClaimSendsNothing) {
    openWeek(61333333);
    // No today and no make-up chosen: the reward table is never read at -1.
    window->getAward();
    EXPECT_EQ(encryptCount, 0);
    EXPECT_TRUE(logContains("signLayer: no day to claim (-1)"));
}

TEST_F(SignLayerTest, StrayVideosAndConfirmationsChangeNothing) {
    confirmEverything();
    openWeek(50233333);
    // Reports of videos this window never asked for, with either of its purposes.
    for (int purpose : {0, 1}) {
        xAdBackType = purpose;
        watchVideo();
    }
    EXPECT_EQ(encryptCount, 0);
    // Another window's confirmed change, and the inventory's echo.
    postConfirmation("bn", 10);
    engine::NotificationCenter::getInstance()->postNotification("changeProp");
    EXPECT_EQ(ckData.signedCount, 5);
    EXPECT_TRUE(shown("get"));

    tap(node("get"));
    // While the claim is out: a confirmation of other goods, and one like the pack's.
    postConfirmation("s4", 4);
    postConfirmation("s0", 1);
    EXPECT_EQ(ckData.signedCount, 5);
    EXPECT_TRUE(shown("get"));

    waitForChanges(5);
    EXPECT_EQ(ckData.signedCount, 6);
    // The claim's own confirmation once more, after it was taken.
    postConfirmation("s4", 2);
    EXPECT_EQ(ckData.signedCount, 6);
    EXPECT_EQ(sentChanges().size(), 5u);
}

TEST_F(SignLayerTest, OneVideoClaimsOnce) {
    confirmEverything();
    openWeek(62333333);
    tap(node("ad_get"));
    watchVideo();
    watchVideo();
    EXPECT_EQ(encryptCount, 1);
    waitForChanges(1);
    EXPECT_EQ(ckData.signedCount, 7);
    // Another purpose's video leaves the window alone.
    xAdBackType = 2;
    watchVideo();
    EXPECT_EQ(encryptCount, 1);
}

TEST_F(SignLayerTest, DoubledClaimAtTheDevserver) {
    startDevserver();
    loginAtDevserver("720001");
    ASSERT_EQ(ckData.dayStates[0], 2);
    const int before = held("s0");
    openWeek(2);
    tap(node("ad_get"));
    watchVideo();
    ASSERT_TRUE(pumpUntil([&] { return ckData.signedCount == 1; }, 15));
    EXPECT_TRUE(serverLogContains("goods change of 720001: i=0 ctype=92 key=s0 num=4"));
    EXPECT_FLOAT_EQ(bar(), 14);
    EXPECT_EQ(held("s0"), before + 4);
    // The lobby's dot goes out 1 s after the inventory's echo.
    advance(1.05);
    EXPECT_EQ(lobby->refreshes, 1);
    EXPECT_FALSE(lobby->signDot);

    // The server keeps the day signed.
    loginAtDevserver("720001");
    EXPECT_EQ(ckData.dayStates[0], 3);
    EXPECT_EQ(ckData.signedCount, 1);
    EXPECT_EQ(held("s0"), before + 4);
}

}  // namespace

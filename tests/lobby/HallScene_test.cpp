/*
 * Drives the lobby from its loading overlay through login to an open socket, and checks its
 * buttons, stored counters and notification observers. Globals and host answers set before
 * openLobby() decide whether the login road runs and what the lobby shows. Tests that need a
 * server start a local one and pump frames until its reply or socket arrives, while the lobby's
 * own timings are checked on the game clock. Tests that loop over cases call TearDown() and
 * SetUp() in the loop, because the globals would otherwise carry over from one case to the next.
 */
#include "lobby/HallScene.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "common/PropInfo.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/audio_engine.h"
#include "engine/input.h"
#include "engine/net/web_socket.h"
#include "engine/notification_center.h"
#include "engine/progress_bar.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "lobby/selectModeNode.h"
#include "lobby/setLayer.h"
#include "popups/bagLayer.h"
#include "popups/getFreeJewelLayer.h"
#include "popups/getJewelLayer.h"
#include "popups/rankInforNode.h"
#include "popups/rankListLayer.h"
#include "popups/recordLayer.h"
#include "popups/signLayer.h"
#include "popups/storeLayer.h"
#include "popups/taskLayer.h"
#include "tests/lobby/hall_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using halltest::HallTest;

// Used as the tolerance for timed events, which a test polling once per frame can see up to one
// frame late.
constexpr double kFrameTime = 1.0 / 60.0;

std::string textOf(const HallScene* lobby, const std::string& name) {
    engine::Node* const node = UIUtils::seekNodeByName(lobby->rootNode, name);
    if (auto* const text = dynamic_cast<engine::ui::Text*>(node)) {
        return text->getString();
    }
    if (auto* const atlas = dynamic_cast<engine::ui::TextAtlas*>(node)) {
        return atlas->getString();
    }
    return "<none>";
}

// Noon UTC of a calendar day (the test programs run in UTC).
int64_t noonOf(int year, int month, int day) {
    std::tm date{};
    // tm counts years from 1900 and months from 0, so January 2027 is 127 and 0. Noon leaves
    // twelve hours to either edge of the day.
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    return static_cast<int64_t>(timegm(&date));
}

TEST_F(HallTest, OverlayBarFillsToNinetyInItsFirstSecondAndThenStays) {
    hostLogsIn("", false);
    std::vector<int> pages;
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/vornelt/AppHandler", "showPrivacy", "(I)V",
        [&pages](JNIEnv*, const std::vector<jvalue>& args) { pages.push_back(args[0].i); });
    HallScene* const lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->loadNode, nullptr);
    ASSERT_NE(lobby->loadingFill, nullptr);
    EXPECT_EQ(loading, 1);
    EXPECT_TRUE(lobby->loadNode->isVisibleOnStage());
    EXPECT_FALSE(lobby->loadingBar->isVisible());
    EXPECT_EQ(lobby->loadingFill->getPosition(), lobby->loadingBar->getPosition());

    advance(0.5);
    // Half of the one-second fill: 90 * 0.5 = 45.
    EXPECT_NEAR(lobby->loadingFill->getPercentage(), 45, 1);
    advance(0.5);
    EXPECT_NEAR(lobby->loadingFill->getPercentage(), 90, 0.01);
    // Every later repetition starts where the bar stands, so it never jumps back.
    for (int second = 2; second <= 10; ++second) {
        // Looks a third of the way into each second, where a repetition that began at zero would
        // show 30 instead of 90.
        advance(1.0 / 3);
        EXPECT_NEAR(lobby->loadingFill->getPercentage(), 90, 0.01) << "at " << second;
        advance(2.0 / 3);
    }
    // A host that never answers leaves the overlay up; only the privacy buttons react.
    EXPECT_EQ(loginCalls.size(), 1u);
    EXPECT_TRUE(lobby->loadNode->isVisibleOnStage());
    engine_test::clickWidget(widget(lobby, "privacy_2"));
    engine_test::clickWidget(widget(lobby, "privacy_3"));
    EXPECT_EQ(pages, (std::vector<int>{2, 3}));
    // Silence here could also mean that the button is not bound yet, so the test binds it with
    // initUI() below and taps again.
    engine_test::clickWidget(widget(lobby, "share"));
    EXPECT_EQ(toastText(), "");
    EXPECT_EQ(requestsSent(), 0);

    // Even a bound button takes no tap through the overlay's background.
    lobby->initUI();
    engine_test::clickWidget(widget(lobby, "share"));
    frame();
    EXPECT_EQ(toastText(), "");
    // Called directly, as no host answer or server reply takes part in this test. With the overlay
    // gone the same tap shows its toast.
    lobby->loginSuccess();
    engine_test::clickWidget(widget(lobby, "share"));
    frame();
    EXPECT_EQ(toastText(), "敬请期待~");
}

TEST_F(HallTest, LoginRoadRunsOnItsTimelineAndConnectsOnlyAfterTheReply) {
    startServers();
    hostLogsIn("host-17");
    HallScene* const lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    const double start = now();

    // The bound of two seconds makes a login call that never comes fail the check below rather
    // than loop for ever.
    while (loginCalls.empty() && now() - start < 2) {
        frame();
    }
    ASSERT_EQ(loginCalls.size(), 1u);
    // The host is asked 0.95 s after the lobby opens; the extra 1e-6 covers rounding in the summed
    // frame times.
    EXPECT_NEAR(loginCalls[0] - start, 0.95, kFrameTime + 1e-6);
    while (!logContains(".........nick 飞行员") && now() - start < 2) {
        frame();
    }
    // The nickname's log line marks the frame in which the host's answer was handled, and the 0.5
    // s to the request is measured from here.
    const double callbackAt = now();
    EXPECT_EQ(uidArray[0], "host-17");

    while (requestsSent() == 0 && now() - callbackAt < 1) {
        frame();
    }
    ASSERT_EQ(requestsSent(), 1);
    EXPECT_NEAR(now() - callbackAt, 0.5, kFrameTime + 1e-6);
    EXPECT_TRUE(logContains("config?&ch=1&ver=50&ct=1&gid=234&uid=host-17"));

    // The reply is handled in a frame; none has run since the request went out.
    EXPECT_EQ(engine::WebSocket::getConnectingCount(), 0);
    // The store stays shut while the reply is outstanding; the same tap opens it at the end of the
    // test.
    engine_test::clickWidget(widget(lobby, "store"));
    EXPECT_EQ(storeLayer::existing(), nullptr);
    // Until the reply is handled no connection is even started.
    ASSERT_TRUE(pumpUntil(
        [this] {
            const bool handled = repliesHandled() > 0;
            if (!handled) {
                EXPECT_EQ(engine::WebSocket::getConnectingCount(), 0);
            }
            return handled;
        },
        15));
    EXPECT_FALSE(lobby->loadNode->isVisible());
    EXPECT_FALSE(lobby->loadingFill->isVisible());
    EXPECT_EQ(textOf(lobby, "Text_1"), "飞行员");
    EXPECT_EQ(textOf(lobby, "jewelLabel"), std::to_string(coinNumber));
    EXPECT_EQ(ckData.dayStates.size(), 7u);
    EXPECT_EQ(encryptionKey.size(), 16u);

    ASSERT_TRUE(pumpUntil([this] { return socketsOpened() > 0; }, 15));
    // The condition never holds, so this only lets time pass. A second connection started by
    // mistake would get the chance to show up in the count.
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(socketsOpened(), 1);
    ASSERT_EQ(storeLayer::existing(), nullptr);
    engine_test::clickWidget(widget(lobby, "store"));
    ASSERT_NE(storeLayer::existing(), nullptr);
    EXPECT_EQ(storeLayer::existing()->getParent(), lobby);
}

// transport chooses between a request that fails without a reply and one answered with a failure
// code. An empty toast means that none may be shown.
struct FailureCase {
    const char* name;
    bool transport;
    const char* toast;
};

TEST_F(HallTest, AFailedLoginLeavesTheOverlayAndNothingRetries) {
    const FailureCase cases[] = {{"transport failure", true, ""},
                                 {"failure code", false, "请求数据失败"}};
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() before the body and runs TearDown() after it, so
        // tearing down first keeps the pairs matched.
        TearDown();
        SetUp();
        startServers();
        if (c.transport) {
            reqDomain = "http://127.0.0.1:9/wapi/";
        } else {
            devserver().faults().apiFail = 1;
            devserver().faults().apiFailCode = 3;
        }
        hostLogsIn("host-17");
        HallScene* const lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        advance(1.5);
        ASSERT_EQ(requestsSent(), 1);
        ASSERT_TRUE(waitForReplies(1));
        EXPECT_EQ(toastText(), c.toast);

        // Far longer than the road's own steps of 0.95 s and 0.5 s, so a retry on a similar timer
        // would raise the request count above 1.
        advance(30);
        EXPECT_EQ(requestsSent(), 1);
        EXPECT_TRUE(lobby->loadNode->isVisibleOnStage());
        EXPECT_EQ(engine::WebSocket::getConnectingCount(), 0);
        EXPECT_EQ(socketsOpened(), 0);
        // The id came with the host's login answer, before the request went out, and the failed
        // request does not clear it.
        EXPECT_EQ(uidArray[0], "host-17");
    }
}

TEST_F(HallTest, ASuccessWithoutUidOrTasksKeepsTheHostsIdAndConnects) {
    // The first reply leaves uid out and the second sends it empty; both must keep "host-17". In
    // both, bn becomes coinNumber and star becomes starNumberArray[0].
    const char* const replies[] = {R"({"code":1,"bn":12,"star":9})",
                                   R"({"code":1,"bn":12,"star":9,"uid":"","hd":0})"};
    for (const char* const reply : replies) {
        SCOPED_TRACE(reply);
        TearDown();
        SetUp();
        startServers();
        HallScene* const lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        uidArray[0] = "host-17";
        completeTaskNumber = 4;
        std::string text = reply;
        // The observer runs inside this call, so the checks below need no frame, and text has to
        // live only until the call returns. The socket, in contrast, opens later and is pumped
        // for.
        engine::NotificationCenter::getInstance()->postNotification("connectServer", &text);

        EXPECT_EQ(uidArray[0], "host-17");
        EXPECT_EQ(completeTaskNumber, 4);
        EXPECT_EQ(coinNumber, 12);
        EXPECT_EQ(starNumberArray[0], 9);
        EXPECT_FALSE(lobby->loadNode->isVisible());
        // The dot follows the count of 4 that the reply left alone; a later test sets the count to
        // 0 and finds the dot hidden.
        EXPECT_TRUE(node(lobby, "taskDot")->isVisible());
        EXPECT_FALSE(node(lobby, "signDot")->isVisible());
        EXPECT_TRUE(pumpUntil([this] { return socketsOpened() == 1; }, 15));
    }
}

TEST_F(HallTest, FirstStartSwitchesTheMusicOnAndPlaysIt) {
    hostLogsIn("", false);
    openLobby();
    // Once isFrist is stored, a later lobby takes isMusic as it finds it, which is why the 0
    // written below survives the second opening.
    EXPECT_EQ(getDataFromLocal("isFrist"), 1);
    EXPECT_EQ(getDataFromLocal("isMusic"), 1);
    EXPECT_EQ(engine::AudioEngine::getInstance()->getBackgroundMusic(), "skyRove/music/bg.mp3");
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicLooping());

    // Music switched off in the settings stays off in the next lobby.
    setDataToLocal("isMusic", 0);
    // The first lobby's track would otherwise still be playing, and the last check could not tell
    // whether the second lobby had started it.
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
    openLobby();
    EXPECT_EQ(isMusic_on, 0);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

TEST_F(HallTest, ALaterLobbySkipsTheRoadAndShowsTheSharedState) {
    // With loading already 1 the lobby builds no overlay, makes no login call and sends no
    // request. The first lobby sets it to 1 itself, as the overlay test checks.
    loading = 1;
    coinNumber = 321;
    nickNameArray[0] = "老玩家";
    completeTaskNumber = 0;
    ckData.canSignToday = 1;
    hostLogsIn("", false);
    HallScene* const lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->loadNode, nullptr);
    EXPECT_EQ(textOf(lobby, "jewelLabel"), "321");
    EXPECT_EQ(textOf(lobby, "Text_1"), "老玩家");
    EXPECT_TRUE(node(lobby, "signDot")->isVisible());
    EXPECT_FALSE(node(lobby, "taskDot")->isVisible());
    EXPECT_FALSE(nameLibrary.empty());
    // Well past the 0.95 s and 0.5 s at which the login road would have called the host and sent
    // its request.
    advance(3);
    EXPECT_TRUE(loginCalls.empty());
    EXPECT_EQ(requestsSent(), 0);

    struct Toast {
        const char* button;
        double shownFor;  // the toast is still up just before this, gone 0.5 s after it
    };
    const Toast toasts[] = {{"share", 1.5}, {"more", 3}, {"friend", 3}};
    for (const Toast& t : toasts) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(engine_test::clickWidget(widget(lobby, t.button)));
        frame();
        EXPECT_EQ(toastText(), "敬请期待~");
        advance(t.shownFor - 0.1);
        EXPECT_EQ(toastText(), "敬请期待~");
        // For "share" the toast is still up 1.4 s after the frame that showed it and gone at 2.1
        // s. It has to be gone before the next button, since all three show the same text.
        advance(0.7);
        EXPECT_EQ(toastText(), "");
    }
}

// Looks at direct children only and returns null if none is of the type. A second window of that
// type fails the test, and the later one is returned.
template <typename Window>
Window* windowOn(const engine::Node* parent) {
    Window* found = nullptr;
    for (engine::Node* const child : parent->getChildren()) {
        if (auto* const window = dynamic_cast<Window*>(child)) {
            EXPECT_EQ(found, nullptr) << "two windows of one kind";
            found = window;
        }
    }
    return found;
}

// A failed ASSERT leaves only this helper, so the calling test still goes on to its next button.
template <typename Window>
void expectButtonOpens(HallScene* lobby, const char* button) {
    SCOPED_TRACE(button);
    auto* const widget =
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(lobby->rootNode, button));
    ASSERT_TRUE(engine_test::clickWidget(widget));
    Window* const window = windowOn<Window>(lobby);
    ASSERT_NE(window, nullptr);
    // An open window swallows every tap, so it goes before the next button.
    window->removeFromParent(true);
}

TEST_F(HallTest, TheWindowButtonsAddTheirWindowsToTheLobby) {
    loading = 1;
    hostLogsIn("", false);
    HallScene* const lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    advance(1);
    expectButtonOpens<signLayer>(lobby, "sign");
    expectButtonOpens<taskLayer>(lobby, "task");
    expectButtonOpens<getJewelLayer>(lobby, "add");
    expectButtonOpens<getFreeJewelLayer>(lobby, "freeBtn");
    expectButtonOpens<setLayer>(lobby, "setBtn");
    expectButtonOpens<rankListLayer>(lobby, "paihang");
    expectButtonOpens<recordLayer>(lobby, "zhanji");
    expectButtonOpens<rankInforNode>(lobby, "badgeBtn");
    expectButtonOpens<bagLayer>(lobby, "packet");
    expectButtonOpens<selectModeNode>(lobby, "jindian");
    // The mode buttons write the match globals as they open the panel: "jindian" sets flyMode to 1
    // and "new" sets it to 2.
    EXPECT_EQ(flyMode, 1);
    EXPECT_EQ(flyPeople, 4);
    EXPECT_EQ(skyRoveNumber, 4);
    expectButtonOpens<selectModeNode>(lobby, "new");
    EXPECT_EQ(flyMode, 2);

    // This window is found through existing() and left open, so it comes last: it would swallow
    // the taps of any button after it.
    ASSERT_TRUE(engine_test::clickWidget(widget(lobby, "skin")));
    ASSERT_NE(storeLayer::existing(), nullptr);
    EXPECT_EQ(storeLayer::existing()->getParent(), lobby);
    EXPECT_EQ(storeLayer::existing()->getCurrentTab(), 1);
    EXPECT_EQ(toastText(), "");
}

TEST_F(HallTest, BackKeyGoesToTheHost) {
    int backs = 0;
    engine::JniStandIn::getInstance().registerStaticMethod(
        "com/vornelt/AppHandler", "onPressBack", "()V",
        [&backs](JNIEnv*, const std::vector<jvalue>&) { ++backs; });
    loading = 1;
    openLobby();
    // The key is handled inside this call, so the count is checked without running a frame.
    engine::Input::injectBackKey();
    EXPECT_EQ(backs, 1);
}

// storedOn is when an earlier lobby ran and today is when the checked one opens, both in seconds
// of UTC.
struct ResetCase {
    const char* name;
    int64_t storedOn;  // 0: never stored
    int64_t today;
    bool resets;
};

TEST_F(HallTest, DailyCountersResetWhenTheDayOfTheMonthChanges) {
    // Only the number of the day is compared. Stored 14 against 15 resets the counters, while 15
    // January against 15 February counts as the same day and keeps them.
    const ResetCase cases[] = {
        {"first day", 0, noonOf(2027, 1, 15), true},
        {"next day", noonOf(2027, 1, 14), noonOf(2027, 1, 15), true},
        {"same day", noonOf(2027, 1, 15), noonOf(2027, 1, 15), false},
        {"same number, next month", noonOf(2027, 1, 15), noonOf(2027, 2, 15), false},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        loading = 1;
        if (c.storedOn != 0) {
            director()->getClock().setWallSeconds(c.storedOn);
            openLobby();  // a reset on its own day stores the day
        }
        // Written after the earlier lobby, whose own reset would overwrite them, and before the
        // checked one reads them.
        setDataToLocal("free_egg", 7);
        setDataToLocal("day_win", 2);
        setDataToLocal("day_defaut", 3);
        director()->getClock().setWallSeconds(c.today);
        HallScene* const lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        // Each case opens its last lobby on a 15th, so the stored day is 15 whether or not a reset
        // took place.
        EXPECT_EQ(getDataFromLocal("local_day"), 15);
        EXPECT_EQ(free_egg, c.resets ? 30 : 7);
        EXPECT_EQ(getDataFromLocal("free_egg"), c.resets ? 30 : 7);
        EXPECT_EQ(textOf(lobby, "winText"), c.resets ? "0" : "2");
        EXPECT_EQ(textOf(lobby, "winText1"), c.resets ? "0" : "3");
    }
}

TEST_F(HallTest, ALentSkinNeverTakenIntoAMatchEndsInTheLobby) {
    loading = 1;
    // A loan that is still open, with the lent skin 3 also the selected one. Opening the lobby
    // clears all three values, so the selection does not stay on a skin whose loan has ended.
    useTempCount = 1;
    tempSkin = 3;
    selectSkin = 3;
    openLobby();
    EXPECT_EQ(useTempCount, 0);
    EXPECT_EQ(tempSkin, 0);
    EXPECT_EQ(selectSkin, 0);
}

TEST_F(HallTest, ConfirmedGoodsApplyOnceAndEachBareNoticeRefreshesASecondLater) {
    loading = 1;
    coinNumber = 10;
    HallScene* const lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    PropInfo diamonds;
    diamonds.id = "bn";
    diamonds.num = 5;
    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    // The notice with goods adds 5 to coinNumber inside the call, and the bare one after it adds
    // nothing. The label follows a second later: still 10 at 0.9 s, 15 at 1.1 s.
    center->postNotification("changeProp", &diamonds);
    center->postNotification("changeProp");
    EXPECT_EQ(coinNumber, 15);
    advance(0.9);
    EXPECT_EQ(textOf(lobby, "jewelLabel"), "10");
    advance(0.2);
    EXPECT_EQ(textOf(lobby, "jewelLabel"), "15");
    // Still 15 after the refresh; goods applied a second time would make it 20.
    EXPECT_EQ(coinNumber, 15);
}

TEST_F(HallTest, ALobbySupersededInTheSameFrameLeavesNoObserver) {
    loading = 1;
    director()->replaceScene(HallScene::createScene());
    engine::Scene* const kept = HallScene::createScene();
    director()->replaceScene(kept);
    frame();
    frame();
    engine::NotificationCenter* const center = engine::NotificationCenter::getInstance();
    // Three observers are what one lobby holds. Six would mean that the superseded lobby had kept
    // its own.
    EXPECT_EQ(center->getObserverCount(), 3u);
    // The freed lobby would be called here if it had left its observers behind.
    std::string reply = R"({"code":1,"bn":1})";
    center->postNotification("changeProp");
    center->postNotification("xLoginCallBack");
    center->postNotification("connectServer", &reply);

    // The remaining lobby now gives way to an empty scene, and its three observers have to go with
    // it.
    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    EXPECT_EQ(center->getObserverCount(), 0u);
}

}  // namespace

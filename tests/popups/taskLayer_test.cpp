#include "popups/taskLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "engine/input.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"
#include "tests/popups/popup_fixture.h"

namespace {

const char* const kThreeTasks = R"({"code":1,"taskList":[
    {"a":10,"c":0,"f":0,"g":0,"i":0,"id":"d1","s":0,"t":1,"tn":"完成1局对战"},
    {"a":20,"c":3,"f":0,"g":0,"i":1,"id":"d2","s":2,"t":3,"tn":"完成3局对战"},
    {"a":50,"c":1,"f":0,"g":0,"i":2,"id":"d3","s":1,"t":1,"tn":"获胜1局"}]})";

class TaskLayerTest : public popuptest::PopupTest {
protected:
    engine::ui::ScrollView* view(const char* name) const {
        return dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(window, name));
    }
    std::vector<engine::Node*> rows(const char* viewName) const {
        return view(viewName)->getInnerContainer()->getChildren();
    }
    static std::string text(engine::Node* row, const char* name) {
        return dynamic_cast<engine::ui::Text*>(row->getChildByName(name))->getString();
    }
    static bool shown(engine::Node* row, const char* name) {
        return row->getChildByName(name)->isVisible();
    }
    // Opens the window and waits for the daily list to be shown.
    void openWithRows(size_t expected) {
        window = open<taskLayer>();
        ASSERT_TRUE(waitForReplies(1));
        ASSERT_EQ(rows("ScrollView_1").size(), expected);
    }

    taskLayer* window = nullptr;
};

TEST_F(TaskLayerTest, RowsShowTheTasksByState) {
    confirmEverything({{"/wapi/get_bean_task", kThreeTasks}});
    openWithRows(3);
    EXPECT_EQ(targetsUnder("/wapi/get_bean_task")[0],
              "/wapi/get_bean_task?&type=1&gid=234&uid=100001");
    EXPECT_TRUE(UIUtils::seekNodeByName(window, "daySprite")->isVisible());
    EXPECT_FALSE(UIUtils::seekNodeByName(window, "achievementSprite")->isVisible());
    EXPECT_FALSE(view("ScrollView_2")->isVisible());
    for (const char* name : {"ScrollView_1", "ScrollView_2"}) {
        EXPECT_TRUE(view(name)->isScrollBarEnabled());
        EXPECT_FALSE(view(name)->isScrollBarAutoHideEnabled());
    }

    const std::vector<engine::Node*> list = rows("ScrollView_1");
    const float ys[] = {1183, 1048, 913};
    const char* const backgrounds[] = {"skyRove/common/di2.jpg", "skyRove/common/di1.jpg",
                                       "skyRove/common/di2.jpg"};
    // Running, claimed, claimable.
    const char* const buttons[] = {"noBtn", "haveBtn", "getBtn"};
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->getPosition(), engine::Vec2(375, ys[i]));
        EXPECT_EQ(dynamic_cast<engine::Sprite*>(list[i]->getChildByName("di1"))->getTextureName(),
                  backgrounds[i]);
        for (const char* button : {"noBtn", "haveBtn", "getBtn"}) {
            EXPECT_EQ(shown(list[i], button), std::string(button) == buttons[i]) << button;
        }
    }
    EXPECT_EQ(text(list[1], "nameLabel"), "完成3局对战");
    EXPECT_EQ(text(list[1], "percentLabel"), "3/3");
    EXPECT_EQ(
        dynamic_cast<engine::ui::TextAtlas*>(list[2]->getChildByName("awardLabel"))->getString(),
        "50");
}

TEST_F(TaskLayerTest, ClaimOfTheThirdRow) {
    confirmEverything(
        {{"/wapi/get_bean_task", kThreeTasks}, {"/wapi/task_bean_award", R"({"code":1})"}});
    completeTaskNumber = 2;
    coinNumber = 100;
    openWithRows(3);
    engine::Node* const row = rows("ScrollView_1")[2];
    tap(row->getChildByName("getBtn"));
    EXPECT_TRUE(shown(row, "haveBtn"));
    EXPECT_FALSE(shown(row, "getBtn"));
    EXPECT_FALSE(shown(row, "noBtn"));
    EXPECT_EQ(completeTaskNumber, 1);

    ASSERT_TRUE(waitForReplies(3));
    ASSERT_EQ(sentChanges().size(), 1u);
    EXPECT_EQ(sentChanges()[0], "ch=1&ctype=17&key=bn&num=50&f=1&i=0");
    ASSERT_EQ(targetsUnder("/wapi/task_bean_award").size(), 1u);
    EXPECT_EQ(targetsUnder("/wapi/task_bean_award")[0],
              "/wapi/task_bean_award?&type=3&id=d3&gid=234&uid=100001");
    EXPECT_TRUE(logContains("get task success"));
    // The lobby adds the diamonds and shows its dot from the count 1 s after its own echo.
    EXPECT_EQ(coinNumber, 150);
    EXPECT_EQ(lobby->refreshes, 0);
    advance(1.05);
    EXPECT_EQ(lobby->refreshes, 1);
    EXPECT_TRUE(lobby->taskDot);
}

TEST_F(TaskLayerTest, TaskIdFromTheServerIsEncodedInTheClaim) {
    confirmEverything(
        {{"/wapi/get_bean_task",
          R"({"code":1,"taskList":[{"a":5,"c":1,"id":"x&uid=1#","s":1,"t":1,"tn":"t"}]})"},
         {"/wapi/task_bean_award", R"({"code":1})"}});
    openWithRows(1);
    tap(rows("ScrollView_1")[0]->getChildByName("getBtn"));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(targetsUnder("/wapi/task_bean_award")[0],
              "/wapi/task_bean_award?&type=1&id=x%26uid%3D1%23&gid=234&uid=100001");
}

TEST_F(TaskLayerTest, EmptyOrMissingListAddsNoRows) {
    confirmEverything({{"/wapi/get_bean_task", R"({"code":1,"taskList":[]})"}});
    openWithRows(0);
    loopback->setReply("/wapi/get_bean_task", {200, R"({"code":1})"});
    tap(UIUtils::seekNodeByName(window, "achievementBtn"));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_TRUE(rows("ScrollView_2").empty());
    EXPECT_EQ(targetsUnder("/wapi/get_bean_task")[1],
              "/wapi/get_bean_task?&type=2&gid=234&uid=100001");
}

TEST_F(TaskLayerTest, RepliesFillTheTabCurrentWhenTheyArrive) {
    startDevserver();
    loginAtDevserver("730001");
    window = open<taskLayer>();
    ASSERT_TRUE(waitForReplies(2));
    const size_t daily = rows("ScrollView_1").size();
    ASSERT_GT(daily, 0u);

    // The achievements asked for, then the daily tab before that reply is in.
    tap(UIUtils::seekNodeByName(window, "achievementBtn"));
    tap(UIUtils::seekNodeByName(window, "dayBtn"));
    EXPECT_EQ(window->getCurrentTab(), taskLayer::kDailyTab);
    EXPECT_FALSE(view("ScrollView_2")->isVisible());
    ASSERT_TRUE(waitForReplies(4));
    EXPECT_TRUE(rows("ScrollView_2").empty());
    std::vector<std::string> names;
    for (engine::Node* const row : rows("ScrollView_1")) {
        names.push_back(text(row, "nameLabel"));
    }
    EXPECT_NE(std::find(names.begin(), names.end(), "累计获胜10局"), names.end());
    const size_t raced = names.size();
    EXPECT_GT(raced, daily);

    // Two quick taps on one tab: its rows twice.
    tap(UIUtils::seekNodeByName(window, "dayBtn"));
    tap(UIUtils::seekNodeByName(window, "dayBtn"));
    ASSERT_TRUE(waitForReplies(6));
    EXPECT_EQ(rows("ScrollView_1").size(), 2 * daily);
}

TEST_F(TaskLayerTest, EveryCompletedTaskClaimedAtTheDevserver) {
    startDevserver();
    loginAtDevserver("740001");
    const int diamonds = coinNumber;
    ASSERT_GT(completeTaskNumber, 0);
    window = open<taskLayer>();
    ASSERT_TRUE(waitForReplies(2));
    int replies = 2;
    int claimed = 0;
    for (const char* tab : {"dayBtn", "achievementBtn"}) {
        if (std::string(tab) != "dayBtn") {
            tap(UIUtils::seekNodeByName(window, tab));
            ASSERT_TRUE(waitForReplies(++replies));
        }
        const char* const list =
            window->getCurrentTab() == taskLayer::kDailyTab ? "ScrollView_1" : "ScrollView_2";
        for (engine::Node* const row : rows(list)) {
            if (shown(row, "getBtn")) {
                tap(row->getChildByName("getBtn"));
                ++claimed;
                replies += 2;
            }
        }
        ASSERT_TRUE(waitForReplies(replies));
    }
    EXPECT_EQ(claimed, 2);
    EXPECT_EQ(completeTaskNumber, 0);
    EXPECT_EQ(coinNumber, diamonds + 60);
    EXPECT_EQ(toastText(), "");  // nothing refused
    EXPECT_TRUE(serverLogContains("740001 claimed task d4 (row 4)"));
    EXPECT_TRUE(serverLogContains("740001 claimed task a3 (row 3)"));

    loginAtDevserver("740001");
    EXPECT_EQ(coinNumber, diamonds + 60);
    EXPECT_EQ(TestJson::getInstance()->getIntByKey("hd"), 0);
}

TEST_F(TaskLayerTest, WindowHoldsTheTouchesUntilClosed) {
    confirmEverything({{"/wapi/get_bean_task", kThreeTasks}});
    lobbyButtonBehind();
    openWithRows(3);
    engine::Input::injectTouch(engine::Vec2(5, 5));
    EXPECT_EQ(tapsBehind, 0);

    tap(UIUtils::seekNodeByName(window, "close"));
    advance(0.6);
    EXPECT_EQ(lobby->getChildrenCount(), 1u);
    for (const char* name : {"taskDay", "taskAchievement", "changeProp"}) {
        EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(window, name)) << name;
    }
    engine::Input::injectTouch(engine::Vec2(5, 5));
    EXPECT_EQ(tapsBehind, 1);
}

}  // namespace

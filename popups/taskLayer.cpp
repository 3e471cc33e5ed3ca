/*
 * Lists the daily tasks and the achievements and claims the diamonds of a finished task. selectTab
 * empties the chosen view and sends a request; its reply arrives as "taskDay" or "taskAchievement"
 * in showMode, which adds a row per task through initTaskPrefab. Both names share one handler, and
 * the rows go wherever currentView points, so currentTab decides where a reply lands. A tap on a
 * row's "getBtn" goes to claim, which updates the row and sends two requests without waiting for
 * an answer.
 */
#include "popups/taskLayer.h"

#include <vector>

#include "common/TestHttp.h"
#include "common/TestJson.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/goods_server.h"
#include "common/node_helpers.h"
#include "common/text_helpers.h"
#include "common/url_encode.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_atlas.h"

namespace {

// Null when the node is missing or is not a scroll view. With auto-hide off, the scroll bar stays
// visible while the list is at rest.
engine::ui::ScrollView* findScrollView(engine::Node* root, const std::string& name) {
    auto* const view = dynamic_cast<engine::ui::ScrollView*>(UIUtils::seekNodeByName(root, name));
    if (view != nullptr) {
        view->setScrollBarEnabled(true);
        view->setScrollBarAutoHideEnabled(false);
    }
    return view;
}

// The row's buttons for a task state: 0 running, 1 claimable, anything else claimed.
void showStateButtons(engine::Node* cell, int state) {
    // One of the three buttons is shown for any state; a state of 5, for example, shows "haveBtn".
    setShown(cell->getChildByName("noBtn"), state == 0);
    setShown(cell->getChildByName("getBtn"), state == 1);
    setShown(cell->getChildByName("haveBtn"), state != 0 && state != 1);
}

}  // namespace

taskLayer* taskLayer::create() {
    return engine::createWithInit<taskLayer>();
}

taskLayer::~taskLayer() {
    // Needed besides onExit: the observers are registered in init, so a window that never entered
    // a scene still has them.
    removeObservers();
}

bool taskLayer::init() {
    if (!popupManager::init()) {
        return false;
    }
    rootNode = loadWindow("skyRove/taskNode.csb");
    if (rootNode == nullptr) {
        return false;
    }

    ScrollView_1 = findScrollView(rootNode, "ScrollView_1");
    ScrollView_2 = findScrollView(rootNode, "ScrollView_2");
    UIUtils::initButtonClick(rootNode, "close", [this](engine::ui::Widget*) { closeAndRemove(); });
    UIUtils::initButtonClick(rootNode, "dayBtn",
                             [this](engine::ui::Widget*) { selectTab(kDailyTab); });
    UIUtils::initButtonClick(rootNode, "achievementBtn",
                             [this](engine::ui::Widget*) { selectTab(kAchievementTab); });

    // The daily tab, its view as the scene file shows it.
    const bool dailyShown = ScrollView_1 != nullptr && ScrollView_1->isVisible();
    selectTab(kDailyTab);
    // selectTab has just made the view visible, so the visibility read before the call is put
    // back.
    setShown(ScrollView_1, dailyShown);

    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    const auto onList = [this](void* payload) {
        if (payload != nullptr) {
            showMode(*static_cast<const std::string*>(payload));
        }
    };
    centre->addObserver(this, onList, "taskDay");
    centre->addObserver(this, onList, "taskAchievement");
    // Only writes a log line; claim has already changed the row by the time this arrives.
    centre->addObserver(
        this, [this](void*) { getSuccess(); }, "changeProp");
    return true;
}

void taskLayer::onExit() {
    // The observers go first, so a reply that comes after the window has left the scene builds no
    // rows.
    removeObservers();
    popupManager::onExit();
}

void taskLayer::removeObservers() {
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    for (const char* name : {"taskDay", "taskAchievement", "changeProp"}) {
        // Removed name by name, which covers exactly what init registered. A name added there has
        // to be added to this list too.
        centre->removeObserver(this, name);
    }
}

engine::ui::ScrollView* taskLayer::currentView() const {
    // Any tab other than kDailyTab counts as the achievements.
    return currentTab == kDailyTab ? ScrollView_1 : ScrollView_2;
}

void taskLayer::selectTab(int tab) {
    // Has to come before currentView() below, which reads it.
    currentTab = tab;
    const bool daily = tab == kDailyTab;
    setShown(UIUtils::seekNodeByName(rootNode, "daySprite"), daily);
    setShown(UIUtils::seekNodeByName(rootNode, "achievementSprite"), !daily);
    if (engine::ui::ScrollView* const view = currentView()) {
        // showMode only appends, so without this the rows of an earlier reply would stay under the
        // new ones.
        view->removeAllChildren();
        view->setVisible(true);
    }
    setShown(daily ? ScrollView_2 : ScrollView_1, false);
    // The daily tab sends "get_bean_task?&type=1", and the tag names the notification its reply
    // comes back as.
    TestHttp::getInstance()->sendData(
        reqDomain + "get_bean_task?" + (daily ? "&type=1" : "&type=2"),
        daily ? "taskDay" : "taskAchievement", nullptr);
}

void taskLayer::showMode(const std::string& reply) {
    TestJson* const json = TestJson::getInstance();
    json->setGameJsonStr(reply);
    const std::vector<TaskData> tasks = json->getArrayByKey_1("taskList");
    for (size_t i = 0; i < tasks.size(); ++i) {
        initTaskPrefab(tasks[i], static_cast<int>(i));
    }
}

void taskLayer::initTaskPrefab(const TaskData& task, int i) {
    engine::ui::ScrollView* const view = currentView();
    engine::Node* const cell = engine::ui::SceneLoader::load("skyRove/taskCellNode.csb");
    if (view == nullptr || cell == nullptr) {
        engine::log("taskLayer: no row %d", i);
        return;
    }
    // Rows run downwards 135 apart: row 0 at 1183, row 2 at 1183 - 270 = 913.
    cell->setPosition(375, 1183 - 135 * i);
    view->addChild(cell);

    // Rows 0, 2, 4 and so on get the other background, so neighbouring rows differ; odd rows keep
    // the one from the scene file.
    if (i % 2 == 0) {
        if (auto* const di1 = dynamic_cast<engine::Sprite*>(cell->getChildByName("di1"))) {
            di1->setTexture("skyRove/common/di2.jpg");
        }
    }
    if (auto* const name = dynamic_cast<engine::ui::Text*>(cell->getChildByName("nameLabel"))) {
        name->setString(task.tn);
    }
    if (auto* const award =
            dynamic_cast<engine::ui::TextAtlas*>(cell->getChildByName("awardLabel"))) {
        award->setString(to_string_platform(task.a));
    }
    if (auto* const percent =
            dynamic_cast<engine::ui::Text*>(cell->getChildByName("percentLabel"))) {
        // Progress over target: c = 3 and t = 5 show as "3/5".
        percent->setString(to_string_platform(task.c) + "/" + to_string_platform(task.t));
    }
    showStateButtons(cell, task.s);
    if (auto* const getBtn = dynamic_cast<engine::ui::Button*>(cell->getChildByName("getBtn"))) {
        // task is copied into the listener because the list in showMode is gone by the time of a
        // tap. The plain cell pointer holds, as the button is itself a child of that cell.
        getBtn->addClickEventListener(
            [this, task, i, cell](engine::ui::Widget*) { claim(task, i, cell); });
    }
}

void taskLayer::claim(const TaskData& task, int i, engine::Node* cell) {
    // Hides "getBtn" before anything is sent, so a second tap cannot claim the row again.
    showStateButtons(cell, 2);
    UIUtils::toBong("bn");
    completeTaskNumber -= 1;
    PropInfo diamonds;
    diamonds.id = "bn";
    diamonds.num = task.a;
    changePropToServer(diamonds, 17, 1, "", true);
    // The first request asks for the diamonds, this one reports the task. type is the row counted
    // from 1, so row 0 sends "&type=1"; the id is encoded so that a character such as "&" cannot
    // split the query.
    TestHttp::getInstance()->sendData(reqDomain + "task_bean_award?" +
                                          "&type=" + to_string_platform(i + 1) +
                                          "&id=" + urlEncodeValue(task.id),
                                      "task_bean_award", nullptr);
}

void taskLayer::getSuccess() {
    engine::log("get task success");
}

#pragma once

#include <string>

#include "common/TaskData.h"
#include "common/popupManager.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}  // namespace ui
}  // namespace engine

// The tasks window: the daily tasks and the achievements as the game API server lists them, and
// the claim of a completed task's diamonds. Every tab switch asks the server again.
class taskLayer : public popupManager {
public:
    static constexpr int kDailyTab = 1;
    static constexpr int kAchievementTab = 2;

    static taskLayer* create();
    ~taskLayer() override;
    bool init() override;
    void onExit() override;

    // Shows the tab and asks the server for its list.
    void selectTab(int tab);
    // "taskDay" and "taskAchievement": the reply's rows go to the tab current now.
    void showMode(const std::string& reply);
    void initTaskPrefab(const TaskData& task, int i);
    // "changeProp".
    void getSuccess();

    int getCurrentTab() const { return currentTab; }

private:
    void claim(const TaskData& task, int i, engine::Node* cell);
    engine::ui::ScrollView* currentView() const;
    void removeObservers();

    engine::ui::ScrollView* ScrollView_1 = nullptr;
    engine::ui::ScrollView* ScrollView_2 = nullptr;
    int currentTab = kDailyTab;
    engine::Node* rootNode = nullptr;
};

#pragma once

#include <string>

#include "common/popupManager.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class PageView;
}  // namespace ui
}  // namespace engine

// The rules of the current rule set as pictures in a page view. Opened from the setup panel it
// has its own start into matchmaking (without the skin trial) and a tick that hides its tip
// button for good; opened from the board it is for viewing only.
class ruleLayer : public popupManager {
public:
    // How every opener shows the rules: a new window on the running scene, then initUI. Null,
    // with nothing added, when there is no running scene or the window cannot be set up.
    static ruleLayer* openOnRunningScene(int viewOnly, const std::string& hardCode,
                                         const std::string& peopleCode);
    // The key of the tip flag of a rule set.
    static std::string tipKey(int mode);

    static ruleLayer* create();
    bool init() override;

    // viewOnly 1: no start and no tip button.
    void initUI(int viewOnly, const std::string& hardCode, const std::string& peopleCode);
    void onBtnTip();
    void onBtnEnterGame();

    int viewOnly = 0;
    engine::Sprite* gou = nullptr;
    engine::ui::Button* start = nullptr;
    engine::ui::Button* tipBtn = nullptr;
    engine::ui::PageView* PageView_1 = nullptr;
    bool isTip = false;
    std::string hardCode;
    std::string peopleCode;

private:
    void showPages();
};

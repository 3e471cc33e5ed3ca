/*
 * Drives the rules window from its three entrances: the setup panel, a direct openOnRunningScene
 * call and the board's rule button. The global flyMode decides which pictures it shows and which
 * stored is_tip_down flag it uses, while the two code strings it is given are joined into modeType
 * on start. The tests therefore set flyMode before they open the window, and find the window among
 * the running scene's children.
 */
#include "lobby/ruleLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "common/local_data.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "popups/luckyLayer.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/lobby/select_fixture.h"

namespace {

using selecttest::SelectTest;

// The pictures of the pages on show, in page order; "-" for a page hidden.
std::vector<std::string> shownPages(const ruleLayer* rules) {
    // Hidden pages keep their place in the result, so an index here is a page index. A rule set
    // with three pictures ends in "-".
    std::vector<std::string> pages;
    for (engine::ui::Widget* const page : rules->PageView_1->getPages()) {
        auto* const layout = dynamic_cast<engine::ui::Layout*>(page);
        pages.push_back(page->isVisible() && layout != nullptr ? layout->getBackGroundImage()
                                                               : "-");
    }
    return pages;
}

// Gives the last rules window among the scene's children, or null when there is none; the board
// test relies on null to see that the window has closed.
ruleLayer* rulesOnRunningScene() {
    engine::Scene* const running = engine::Director::getInstance()->getRunningScene();
    ruleLayer* found = nullptr;
    for (engine::Node* const child : running->getChildren()) {
        if (auto* const rules = dynamic_cast<ruleLayer*>(child)) {
            found = rules;
        }
    }
    return found;
}

// The tick alone is only a mark on the window; start is what stores it. The flag's name ends in
// flyMode, which the "jisu" tab made 0, so is_tip_down0 is written. A window opened later with
// flyMode 0 hides the tick button but still offers start, and one opened with flyMode 1 shows the
// button again.
TEST_F(SelectTest, TickAndStartHideTheTipOfThatRuleSetForGood) {
    openLobby();
    selectModeNode* const panel = openPanel("new");
    ASSERT_NE(panel, nullptr);
    tapChild(panel->normalNode1, "jisu");
    tapIn(panel->rootNode, "rule");
    ruleLayer* const rules = rulesOnRunningScene();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getParent(), director()->getRunningScene());
    advance(selecttest::kSlideIn);
    EXPECT_EQ(shownPages(rules), (std::vector<std::string>{"skyRove/popup/rule/jisu_0.png",
                                                           "skyRove/popup/rule/jisu_1.png",
                                                           "skyRove/popup/rule/jisu_2.png", "-"}));
    EXPECT_TRUE(rules->start->isVisible());
    ASSERT_TRUE(rules->tipBtn->isVisible());
    EXPECT_FALSE(rules->gou->isVisible());
    engine_test::clickWidget(rules->tipBtn);
    EXPECT_TRUE(rules->gou->isVisible());
    engine_test::clickWidget(rules->start);
    EXPECT_EQ(getDataFromLocal("is_tip_down0"), 1);
    EXPECT_EQ(modeType, "aaee");
    frame();
    EXPECT_EQ(runningScreen(), "matchScene");

    ruleLayer* const next = ruleLayer::openOnRunningScene(0, "aa", "ee");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->tipBtn->isVisible());
    EXPECT_TRUE(next->start->isVisible());
    flyMode = 1;
    EXPECT_TRUE(ruleLayer::openOnRunningScene(0, "aa", "gg")->tipBtn->isVisible());
}

// A second click takes the tick off, so start leaves is_tip_down1 at 0. The codes "cc" and "ff"
// still become modeType "ccff".
TEST_F(SelectTest, TickTwiceAndStartStoresNothing) {
    openLobby();
    flyMode = 1;
    ruleLayer* const rules = ruleLayer::openOnRunningScene(0, "cc", "ff");
    ASSERT_NE(rules, nullptr);
    advance(selecttest::kSlideIn);
    EXPECT_EQ(shownPages(rules),
              (std::vector<std::string>{"skyRove/popup/rule/jindian_0.png",
                                        "skyRove/popup/rule/jindian_1.png",
                                        "skyRove/popup/rule/jindian_2.png", "-"}));
    engine_test::clickWidget(rules->tipBtn);
    engine_test::clickWidget(rules->tipBtn);
    EXPECT_FALSE(rules->gou->isVisible());
    engine_test::clickWidget(rules->start);
    EXPECT_EQ(getDataFromLocal("is_tip_down1"), 0);
    EXPECT_EQ(modeType, "ccff");
    // This start skips the skin trial, whatever the inventory.
    for (engine::Node* const child : director()->getRunningScene()->getChildren()) {
        EXPECT_EQ(dynamic_cast<luckyLayer*>(child), nullptr);
    }
    frame();
    EXPECT_EQ(runningScreen(), "matchScene");
}

TEST_F(GameSceneTest, TheBoardsRuleButtonOpensTheRulesForViewingOnly) {
    flyMode = 2;
    flyPeople = 4;
    // With the flag cleared, a hidden tick button can only come from the view-only mode, not from
    // a tip turned off earlier.
    setDataToLocal("is_tip_down2", 0);
    ASSERT_NE(startBoard(), nullptr);
    auto* const button = dynamic_cast<engine::ui::Widget*>(node("rule"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine_test::clickWidget(button));
    ruleLayer* const rules = rulesOnRunningScene();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->viewOnly, 1);
    EXPECT_EQ(shownPages(rules),
              (std::vector<std::string>{
                  "skyRove/popup/rule/ludo_0.png", "skyRove/popup/rule/ludo_1.png",
                  "skyRove/popup/rule/ludo_2.png", "skyRove/popup/rule/ludo_3.png"}));
    EXPECT_FALSE(rules->start->isVisible());
    EXPECT_FALSE(rules->tipBtn->isVisible());
    // Its back closes it and leaves the board as it was.
    advance(selecttest::kSlideIn);
    engine_test::clickWidget(
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(rules, "back")));
    // Leaves time for the window to close before the scene is searched for it.
    advance(0.6);
    EXPECT_EQ(rulesOnRunningScene(), nullptr);
    EXPECT_EQ(board->getParent(), director()->getRunningScene());
}

}  // namespace

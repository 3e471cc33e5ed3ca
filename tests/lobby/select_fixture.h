#pragma once

// The matchmaking fixture with a later lobby on show, from which the setup panel opens by the
// lobby's mode buttons; taps go through the input path.

#include <string>

#include "common/UIUtils.h"
#include "engine/ui/widget.h"
#include "lobby/HallScene.h"
#include "lobby/selectModeNode.h"
#include "tests/lobby/match_fixture.h"
#include "tests/support/widget_touch.h"

namespace selecttest {

// Longer than a window's slide-in.
constexpr double kSlideIn = 0.6;

class SelectTest : public matchtest::MatchTest {
protected:
    // A later lobby replaces the running scene and is on show after one frame.
    HallScene* openLobby() {
        engine::Scene* const next = HallScene::createScene();
        director()->replaceScene(next);
        frame();
        lobby = dynamic_cast<HallScene*>(next->getChildByName("HallScene"));
        return lobby;
    }

    // Taps a lobby button and returns the window of that kind then on the lobby, slid in.
    template <typename Window>
    Window* tapLobbyFor(const std::string& button) {
        tapIn(lobby->rootNode, button);
        Window* found = nullptr;
        for (engine::Node* const child : lobby->getChildren()) {
            if (auto* const window = dynamic_cast<Window*>(child)) {
                EXPECT_EQ(found, nullptr) << "two windows of one kind";
                found = window;
            }
        }
        advance(kSlideIn);
        return found;
    }

    // The panel of a lobby mode button ("jindian" or "new").
    selectModeNode* openPanel(const std::string& button) {
        return tapLobbyFor<selectModeNode>(button);
    }

    // Taps the widget found anywhere under root.
    static void tapIn(engine::Node* root, const std::string& name) {
        auto* const widget =
            dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(root, name));
        ASSERT_NE(widget, nullptr) << name;
        engine_test::clickWidget(widget);
    }

    // Taps a direct child of one of the panel's two option panels.
    static void tapChild(engine::Node* panel, const std::string& name) {
        auto* const widget = dynamic_cast<engine::ui::Widget*>(panel->getChildByName(name));
        ASSERT_NE(widget, nullptr) << name;
        engine_test::clickWidget(widget);
    }

    int linesStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : logLines()) {
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // The windows of one kind on a parent.
    template <typename Window>
    static int windowsOn(const engine::Node* parent) {
        int count = 0;
        for (engine::Node* const child : parent->getChildren()) {
            count += dynamic_cast<Window*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }

    HallScene* lobby = nullptr;
};

}  // namespace selecttest

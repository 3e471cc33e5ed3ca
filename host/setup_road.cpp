#include "host/setup_road.h"

#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace host {
namespace {

// A direct child of one of the panel's two parts: both parts use the same names.
engine::Node* panelChild(TapTargets& lobby, const char* part, const std::string& name) {
    engine::Node* const node = lobby.findUnder(lobby.find("selectModeNode"), part);
    return node != nullptr ? node->getChildByName(name) : nullptr;
}

bool panelChildShown(TapTargets& lobby, const char* part, const std::string& name) {
    const engine::Node* const node = panelChild(lobby, part, name);
    return node != nullptr && node->isVisible();
}

}  // namespace

engine::Node* lobbyScreen() {
    engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByName("HallScene") : nullptr;
}

void addMatchSetUp(TapScript& script, TapTargets& lobby, const MatchOptions& options,
                   std::function<bool()> startDue) {
    TapTargets* const t = &lobby;
    const bool classic = options.flyMode == 1;
    const char* const modeButton = classic ? "jindian" : "new";
    // The classic panel, or the fast and Ludo one (it opens on the Ludo tab).
    const char* const part = classic ? "normalNode" : "normalNode1";

    TapScript::Step open;
    open.what = std::string("the lobby's \"") + modeButton + "\"";
    open.target = [t, modeButton] { return t->find(modeButton); };
    open.until = [t, part] {
        const engine::Node* const node = t->findUnder(t->find("selectModeNode"), part);
        return node != nullptr && node->isVisible();
    };
    script.add(std::move(open));

    if (classic && options.flyPeople == 2) {
        TapScript::Step two;
        two.what = "the setup panel's \"2\"";
        two.target = [t] { return panelChild(*t, "normalNode", "2"); };
        two.until = [t] { return panelChildShown(*t, "normalNode", "people0"); };
        script.add(std::move(two));
    }
    if (options.flyMode == 0) {
        TapScript::Step fast;
        fast.what = "the setup panel's \"jisu\"";
        fast.target = [t] { return panelChild(*t, "normalNode1", "jisu"); };
        fast.until = [t] { return panelChildShown(*t, "normalNode1", "people2"); };
        script.add(std::move(fast));
    }
    if (options.flyhard != 0) {
        const std::string hard = "hard_" + std::to_string(options.flyhard);
        const std::string dot = "dot" + std::to_string(options.flyhard);
        TapScript::Step difficulty;
        difficulty.what = "the setup panel's \"" + hard + "\"";
        difficulty.target = [t, part, hard] { return panelChild(*t, part, hard); };
        difficulty.until = [t, part, dot] { return panelChildShown(*t, part, dot); };
        script.add(std::move(difficulty));
    }

    TapScript::Step wait;
    wait.what = "the start time";
    wait.until = std::move(startDue);
    wait.timeout = 1e12;
    script.add(std::move(wait));

    TapScript::Step start;
    start.what = "the setup panel's \"start\"";
    start.target = [t] { return t->findUnder(t->find("selectModeNode"), "start"); };
    start.until = [] { return lobbyScreen() == nullptr; };
    script.add(std::move(start));
}

}  // namespace host

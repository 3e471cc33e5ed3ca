/*
 * Builds the tap script that leads from the lobby through the setup panel to matchmaking. Each
 * step pairs a lookup of what to tap with a condition that tells when the tap has worked, and both
 * search the node tree afresh when called. The skin trial's window may or may not follow "start",
 * so its steps are not queued in advance but inserted by the callback of the step before. The
 * lobby screen's absence from the running scene is the sign that matchmaking has begun.
 */
#include "host/setup_road.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "popups/luckyLayer.h"

namespace host {
namespace {

// A direct child of one of the panel's two parts: both parts use the same names.
engine::Node* panelChild(TapTargets& lobby, const char* part, const std::string& name) {
    // Starting from the part keeps the two parts' equally named children apart. Null when the part
    // or the child is missing, which panelChildShown reports as not shown.
    engine::Node* const node = lobby.findUnder(lobby.find("selectModeNode"), part);
    return node != nullptr ? node->getChildByName(name) : nullptr;
}

bool panelChildShown(TapTargets& lobby, const char* part, const std::string& name) {
    const engine::Node* const node = panelChild(lobby, part, name);
    return node != nullptr && node->isVisible();
}

// Engine seconds a person waits for the trial's video before giving up on it.
constexpr double kVideoWait = 5;

engine::Node* trialButton(const char* name) {
    engine::Node* const window = trialWindow();
    return window != nullptr ? findByName(window, name) : nullptr;
}

TapScript::Step declineTrial() {
    TapScript::Step back;
    back.what = "the skin trial's \"back\"";
    back.target = [] { return trialButton("back"); };
    // The step ends when the lobby has gone, not when the window has closed.
    back.until = [] { return lobbyScreen() == nullptr; };
    // The window slides away at once while matchmaking follows a second later.
    back.retry = false;
    return back;
}

TapScript::Step watchTrial() {
    TapScript::Step watch;
    watch.what = "the skin trial's \"adUse\"";
    watch.target = [] { return trialButton("adUse"); };
    // Held through a shared pointer so that copies of the callback share one start time. -1 means
    // the wait has not started.
    const auto tappedAt = std::make_shared<double>(-1);
    watch.until = [tappedAt] {
        if (lobbyScreen() == nullptr) {
            return true;
        }
        const double now = engine::Director::getInstance()->getClock().now();
        // The wait counts from the first check that still finds the lobby: first asked at 12.0, it
        // gives up at 17.0.
        if (*tappedAt < 0) {
            *tappedAt = now;
        }
        return now - *tappedAt >= kVideoWait;
    };
    watch.retry = false;
    // The condition above ends both ways, so the lobby is looked at again: gone means the video
    // led on to matchmaking, still there means the wait ran out and the trial is declined instead.
    watch.then = [](TapScript& script) {
        if (lobbyScreen() != nullptr) {
            engine::log("skyrove: no video reported for the skin trial, declining it");
            script.addNext(declineTrial());
        }
    };
    return watch;
}

}  // namespace

luckyLayer* trialWindow() {
    engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* const child : scene->getChildren()) {
        if (auto* const window = dynamic_cast<luckyLayer*>(child)) {
            return window;
        }
    }
    return nullptr;
}

// Null also when no scene is running, so callers that test for null take that as the lobby having
// gone too.
engine::Node* lobbyScreen() {
    engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByName("HallScene") : nullptr;
}

// The steps keep a pointer to `lobby`, which must outlive the script's run. The options are read
// here and their values copied, so changing them afterwards does not alter the queued steps.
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

    // Any other player count adds no tap, and neither does a count of 2 outside the classic mode.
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
    // With `flyhard` 2 the step taps "hard_2" and waits for "dot2" in the same part of the panel;
    // 0 adds no step.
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
    // This step has no target and just waits for `startDue`. The huge timeout keeps a distant
    // start time from counting as a failed step.
    wait.timeout = 1e12;
    script.add(std::move(wait));

    TapScript::Step start;
    start.what = "the setup panel's \"start\"";
    start.target = [t] { return t->findUnder(t->find("selectModeNode"), "start"); };
    // "start" has worked in either case: the lobby has gone, or the trial window has come up over
    // it and needs an answer first.
    start.until = [] { return lobbyScreen() == nullptr || trialWindow() != nullptr; };
    const bool watch = options.watchTrial;
    start.then = [watch](TapScript& script) {
        // Both are checked because the step also ends when the lobby goes without a trial, and
        // then there is nothing to answer.
        if (lobbyScreen() != nullptr && trialWindow() != nullptr) {
            script.addNext(watch ? watchTrial() : declineTrial());
        }
    };
    script.add(std::move(start));
}

}  // namespace host

/*
 * Builds a tap script that goes through the lobby's daily chores: the sign-in window, its gift
 * pack, then both tabs of the tasks window, and last a wait for the server. Each step looks its
 * nodes up by name when it runs, because windows come and go in between. The claims themselves are
 * added while the script runs, once a tab's list is there to be read. Results are written as lines
 * into the caller's list.
 */
#include "host/chores.h"

#include <memory>
#include <utility>

#include "common/globals.h"
#include "engine/director.h"
#include "engine/net/http_client.h"
#include "engine/node.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace host {
namespace {

// Seconds after the last claim for the server's confirmations to be taken in.
constexpr double kSettle = 2.0;

double engineNow() {
    return engine::Director::getInstance()->getClock().now();
}

// Searches below the window's own node, so a node of the same name elsewhere in the lobby is not
// taken for it.
engine::Node* windowPart(TapTargets& lobby, const char* window, const char* name) {
    return lobby.findUnder(lobby.find(window), name);
}

// A missing node counts as not shown, so a step that waits for a button to go is also satisfied
// when its window has closed.
bool shownOnStage(const engine::Node* node) {
    return node != nullptr && node->isVisibleOnStage();
}

// Null when the view is missing or is not a scroll view.
engine::ui::ScrollView* taskView(TapTargets& lobby, const char* view) {
    return dynamic_cast<engine::ui::ScrollView*>(windowPart(lobby, "taskNode", view));
}

// Rows only come (a reply appends them), so a row keeps its index while the tab is shown.
engine::Node* taskRow(TapTargets& lobby, const char* view, size_t row) {
    engine::ui::ScrollView* const list = taskView(lobby, view);
    if (list == nullptr || list->getInnerContainer() == nullptr) {
        return nullptr;
    }
    // The row is a position among the container's children; one past the end gives null.
    const auto& rows = list->getInnerContainer()->getChildren();
    return row < rows.size() ? rows[row] : nullptr;
}

engine::Node* rowButton(TapTargets& lobby, const char* view, size_t row) {
    engine::Node* const cell = taskRow(lobby, view, row);
    return cell != nullptr ? cell->getChildByName("getBtn") : nullptr;
}

std::string rowName(TapTargets& lobby, const char* view, size_t row) {
    engine::Node* const cell = taskRow(lobby, view, row);
    const auto* const label =
        cell != nullptr ? dynamic_cast<engine::ui::Text*>(cell->getChildByName("nameLabel"))
                        : nullptr;
    // Rows are numbered from 1 for the reader: index 0 without a label reads "row 1".
    return label != nullptr ? label->getString() : "row " + std::to_string(row + 1);
}

// Waits for the tab's list, then claims each completed task it shows in view.
void addTaskTab(TapScript& script, TapTargets& lobby, const char* view,
                std::vector<std::string>& done) {
    // The steps run after this function has returned and keep these pointers, so the lobby and the
    // list of lines must outlive the script. The view name is kept as a pointer too; the callers
    // pass literals.
    TapTargets* const t = &lobby;
    std::vector<std::string>* const lines = &done;
    TapScript::Step list;
    list.what = std::string("the tasks of ") + view;
    // An empty container does not satisfy this, so a tab without tasks runs into the timeout; that
    // is why the step is optional.
    list.until = [t, view] {
        const engine::ui::ScrollView* const v = taskView(*t, view);
        return v != nullptr && v->getInnerContainer() != nullptr &&
               v->getInnerContainer()->getChildrenCount() > 0;
    };
    list.timeout = 5;
    list.optional = true;
    list.then = [t, view, lines](TapScript& s) {
        engine::ui::ScrollView* const v = taskView(*t, view);
        const size_t rows = v != nullptr && v->getInnerContainer() != nullptr
                                ? v->getInnerContainer()->getChildrenCount()
                                : 0;
        for (size_t row = 0; row < rows; ++row) {
            const engine::Node* const button = rowButton(*t, view, row);
            // A row without a shown button has nothing to claim and is passed over without a line.
            if (!shownOnStage(button)) {
                continue;
            }
            const engine::Size size = button->getContentSize();
            // Tests the button's centre against the scroll view's rectangle. A row below the edge
            // is reported and left, as the script does not scroll.
            if (!v->hitTest(
                    button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)))) {
                lines->push_back("task " + rowName(*t, view, row) + " out of view, left");
                continue;
            }
            TapScript::Step claim;
            claim.what = "the claim of task " + rowName(*t, view, row);
            // Finds the button anew from its row index instead of keeping the node pointer, which
            // might be gone by the time of the tap.
            claim.target = [t, view, row] { return rowButton(*t, view, row); };
            claim.until = [t, view, row] { return !shownOnStage(rowButton(*t, view, row)); };
            // A second tap would claim twice.
            claim.retry = false;
            claim.then = [t, view, row, lines](TapScript&) {
                lines->push_back("task " + rowName(*t, view, row) + " claimed");
            };
            // addChores() has by now added the steps that switch tabs and close the window, so the
            // claims go in through addNext() and not behind those with add().
            s.addNext(std::move(claim));
        }
    };
    script.add(std::move(list));
}

}  // namespace

// Reads the globals at the moment of the call, so calls before and after the chores can be
// compared.
Holdings currentHoldings() {
    Holdings now;
    now.diamonds = coinNumber;
    now.goods = propMap;
    return now;
}

// With 50 diamonds, two of "a" for 3 days and one "b" without days, the text is "50 diamonds;
// goods: a 2 (3 days), b 1". Without goods it ends in "goods: none".
std::string describeHoldings(const Holdings& holdings) {
    std::string text = std::to_string(holdings.diamonds) + " diamonds; goods:";
    const char* separator = " ";
    for (const auto& [id, goods] : holdings.goods) {
        text += separator + id + " " + std::to_string(goods.num);
        if (goods.day > 0) {
            text += " (" + std::to_string(goods.day) + " days)";
        }
        separator = ", ";
    }
    if (holdings.goods.empty()) {
        text += " none";
    }
    return text;
}

// The order matters: each window is opened, worked through and closed before the next one. The
// script keeps pointers to lobby and done, so both must live until it has finished.
void addChores(TapScript& script, TapTargets& lobby, std::vector<std::string>& done) {
    TapTargets* const t = &lobby;
    std::vector<std::string>* const lines = &done;

    TapScript::Step sign;
    sign.what = "the lobby's \"sign\"";
    sign.target = [t] { return t->find("sign"); };
    sign.until = [t] { return t->find("signNode") != nullptr; };
    script.add(std::move(sign));

    TapScript::Step doubled;
    doubled.what = "the sign-in window's \"ad_get\"";
    doubled.target = [t] { return windowPart(*t, "signNode", "ad_get"); };
    // Hidden once the server has confirmed the claim (the video takes its time first).
    doubled.until = [t] { return !shownOnStage(windowPart(*t, "signNode", "ad_get")); };
    doubled.timeout = 15;
    // The button stays shown while the claim is under way, so a retry would tap it again during
    // that time.
    doubled.retry = false;
    // Hidden from the start when today is signed already.
    doubled.optional = true;
    doubled.then = [lines](TapScript&) {
        lines->push_back("today's sign-in claimed, doubled through the video");
    };
    script.add(std::move(doubled));

    TapScript::Step pack;
    pack.what = "the gift pack's \"freeGet\"";
    // Two lookups, first the pack inside the sign-in window and then the button inside the pack.
    pack.target = [t] {
        return t->findUnder(windowPart(*t, "signNode", "giftPacksNode"), "freeGet");
    };
    pack.until = [t] {
        return !shownOnStage(t->findUnder(windowPart(*t, "signNode", "giftPacksNode"), "freeGet"));
    };
    pack.timeout = 1.5;
    pack.optional = true;
    pack.then = [lines](TapScript&) { lines->push_back("the gift pack taken"); };
    script.add(std::move(pack));

    TapScript::Step closeSign;
    closeSign.what = "the sign-in window's \"backBtn\"";
    closeSign.target = [t] { return windowPart(*t, "signNode", "backBtn"); };
    closeSign.until = [t] { return t->find("signNode") == nullptr; };
    script.add(std::move(closeSign));

    TapScript::Step tasks;
    tasks.what = "the lobby's \"task\"";
    tasks.target = [t] { return t->find("task"); };
    tasks.until = [t] { return t->find("taskNode") != nullptr; };
    script.add(std::move(tasks));
    // Added before the switch to the achievements, so this tab's list is read while it is the one
    // on show.
    addTaskTab(script, lobby, "ScrollView_1", done);

    TapScript::Step achievements;
    achievements.what = "the tasks window's \"achievementBtn\"";
    achievements.target = [t] { return windowPart(*t, "taskNode", "achievementBtn"); };
    // The tap is done when the tab's sprite is visible; the next list is read after that.
    achievements.until = [t] {
        const engine::Node* const tab = windowPart(*t, "taskNode", "achievementSprite");
        return tab != nullptr && tab->isVisible();
    };
    script.add(std::move(achievements));
    addTaskTab(script, lobby, "ScrollView_2", done);

    TapScript::Step closeTasks;
    closeTasks.what = "the tasks window's \"close\"";
    closeTasks.target = [t] { return windowPart(*t, "taskNode", "close"); };
    closeTasks.until = [t] { return t->find("taskNode") == nullptr; };
    script.add(std::move(closeTasks));

    TapScript::Step settle;
    settle.what = "the server's confirmations";
    // The start time is shared, so copies of this condition agree on it. It is set at the first
    // check, not when the step is built: first checked at 50.0, the step can end from 52.0,
    // provided no request is in flight.
    settle.until = [since = std::make_shared<double>(-1)] {
        const double now = engineNow();
        if (*since < 0) {
            *since = now;
        }
        return now - *since >= kSettle &&
               engine::HttpClient::getInstance()->getRequestsInFlight() == 0;
    };
    settle.timeout = 30;
    script.add(std::move(settle));
}

}  // namespace host

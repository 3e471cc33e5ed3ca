// Stacks of planes and the badges of the seat on turn.
#include <string>

#include "board/board_route.h"
#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/digit_label.h"

namespace {

// Shows or hides a plane's badge `badge` with the number `count` in its digits `digits`.
void setBadge(chess* plane, const char* badge, const char* digits, bool shown, int count) {
    // A plane without this badge child is left as it is.
    engine::Node* const node = plane->getChildByName(badge);
    if (node == nullptr) {
        return;
    }
    node->setVisible(shown);
    if (!shown) {
        return;
    }
    // If the digits are absent or not a digit label, the badge still shows and its number stays
    // unset.
    if (auto* const label = dynamic_cast<engine::DigitLabel*>(node->getChildByName(digits))) {
        label->setString(std::to_string(count));
    }
}

// For each step held by unfinished planes, the first plane of the group hides the badge and
// each later one shows its rank in the group.
void rankStacks(const engine::RefVector<chess>& planes, const char* badge, const char* digits) {
    for (size_t i = 0; i < planes.size(); ++i) {
        chess* const plane = planes.at(i);
        // These planes are skipped, not hidden: their badge keeps its present state.
        if (plane->isFinish || plane->nowStep == -1) {
            continue;
        }
        // Rank counts the unfinished planes before this one on the same step. For steps 7, 7, 3, 7
        // the ranks are 1, 2, 1, 3, so the second plane shows 2, the fourth shows 3 and the others
        // hide the badge.
        int rank = 1;
        for (size_t j = 0; j < i; ++j) {
            const chess* const before = planes.at(j);
            if (!before->isFinish && before->nowStep == plane->nowStep) {
                ++rank;
            }
        }
        setBadge(plane, badge, digits, rank > 1, rank);
    }
}

}  // namespace

bool gameScene::isRunSameAction(const engine::RefVector<chess>& list, int index) const {
    // A negative index, such as the initial chosenTag, means no plane; otherwise the index must
    // lie below the list's size.
    const chess* const plane = index >= 0 ? list.at(static_cast<size_t>(index)) : nullptr;
    if (plane == nullptr || plane->nowStep == -1) {
        return false;
    }
    for (const chess* const other : list) {
        if (other != plane && !other->isFinish && other->nowStep == plane->nowStep) {
            return true;
        }
    }
    return false;
}

bool gameScene::isComputerRunSameAction(const engine::RefVector<chess>& list, int step) const {
    // Step -1 is shared by planes that are not on the route yet, so they do not count as a stack.
    if (step == -1) {
        return false;
    }
    int count = 0;
    for (const chess* const plane : list) {
        if (!plane->isFinish && plane->nowStep == step) {
            ++count;
        }
    }
    return count >= 2;
}

void gameScene::refreshSameUI() {
    const engine::RefVector<chess> planes = getBoutPlayer();
    if (flyMode == boardRoute::kLudoMode || planes.size() < 2) {
        return;
    }
    rankStacks(planes, "dot", "num2");
}

void gameScene::refreshLudoUI() {
    if (flyMode != boardRoute::kLudoMode) {
        return;
    }
    rankStacks(getBoutPlayer(), "count", "num1");
}

void gameScene::showFlyCount() {
    const engine::RefVector<chess> planes = getBoutPlayer();
    // The total must be known before any badge is set, hence two passes. With three planes
    // waiting, each shows 3, not its rank; a single one shows no badge.
    int waiting = 0;
    for (const chess* const plane : planes) {
        if (!plane->isFinish && plane->isFly && plane->nowStep == -1) {
            ++waiting;
        }
    }
    for (chess* const plane : planes) {
        const bool isWaiting = !plane->isFinish && plane->isFly && plane->nowStep == -1;
        setBadge(plane, "fly", "num", isWaiting && waiting >= 2, waiting);
    }
}

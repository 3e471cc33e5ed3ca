#include "host/autoplay_driver.h"

#include <cmath>
#include <vector>

#include "board/chess.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/ui/widget.h"

namespace host {
namespace {

engine::Node* findByName(engine::Node* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    for (engine::Node* child : root->getChildren()) {
        if (engine::Node* found = findByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

AutoplayDriver::AutoplayDriver(uint32_t seed, float restScale)
    : rng_(seed == 0 ? 1u : seed), restScale_(restScale) {}

bool AutoplayDriver::tap(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre =
        node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    ++taps_;
    if (!engine::Input::injectTouch(centre)) {
        ++missed_;
        return false;
    }
    return true;
}

bool AutoplayDriver::step(engine::Node* boardLayer, double time) {
    if (boardLayer == nullptr || time - lastTap_ < kRetry) {
        return false;
    }
    auto* dice = dynamic_cast<engine::ui::Widget*>(findByName(boardLayer, "diceBtn"));
    if (dice != nullptr && dice->isVisibleOnStage() && dice->isEnabled()) {
        if (diceSeen_ < 0) {
            diceSeen_ = time;
        }
        if (time - diceSeen_ >= kReaction) {
            lastTap_ = time;
            tap(dice);
            return true;
        }
        return false;
    }
    diceSeen_ = -1;

    std::vector<const chess*> pulsing;
    if (engine::Node* board = findByName(boardLayer, "chessNode")) {
        for (const engine::Node* child : board->getChildren()) {
            const auto* plane = dynamic_cast<const chess*>(child);
            if (plane != nullptr && plane->isVisibleOnStage() &&
                std::fabs(plane->getScaleX() - restScale_) > 0.02f) {
                pulsing.push_back(plane);
            }
        }
    }
    if (pulsing.empty()) {
        planesSeen_ = -1;
        return false;
    }
    if (planesSeen_ < 0) {
        planesSeen_ = time;
    }
    if (time - planesSeen_ < kReaction) {
        return false;
    }
    std::uniform_int_distribution<size_t> pick(0, pulsing.size() - 1);
    lastTap_ = time;
    tap(pulsing[pick(rng_)]);
    return true;
}

}  // namespace host

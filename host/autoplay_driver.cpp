#include "host/autoplay_driver.h"

#include <cmath>
#include <vector>

#include "board/chess.h"
#include "engine/node.h"
#include "engine/ui/widget.h"
#include "host/tap_script.h"

namespace host {

AutoplayDriver::AutoplayDriver(uint32_t seed, float restScale)
    : rng_(seed == 0 ? 1u : seed), restScale_(restScale) {}

bool AutoplayDriver::tap(const engine::Node* node) {
    ++taps_;
    if (!tapNode(node)) {
        ++missed_;
        return false;
    }
    return true;
}

bool AutoplayDriver::step(engine::Node* boardLayer, double time) {
    targets_.watch(boardLayer);
    if (boardLayer == nullptr || time - lastTap_ < kRetry) {
        return false;
    }
    auto* dice = dynamic_cast<engine::ui::Widget*>(targets_.find("diceBtn"));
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
    if (engine::Node* board = targets_.find("chessNode")) {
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

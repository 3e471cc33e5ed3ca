/*
 * Plays small social moments as a state machine that makes at most one tap per call of `step`.
 * `next_` says which tap comes next and `due_` the earliest time for it. From `none` a random
 * button is tapped, and the state that follows works in whatever that button opened: one tap for a
 * phrase or an emotion, up to three for an item. Each moment ends in `rest`, which goes back to
 * `none` and draws a new pause.
 */
#include "host/social_driver.h"

#include "common/UIUtils.h"
#include "engine/node.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "host/autoplay_driver.h"
#include "host/tap_script.h"

namespace host {
namespace {

// A null root gives null, so calls can be nested: when the outer panel is missing or hidden, the
// inner lookup fails quietly as well.
engine::Node* shown(engine::Node* root, const std::string& name) {
    engine::Node* const node = root != nullptr ? UIUtils::seekNodeByName(root, name) : nullptr;
    return node != nullptr && node->isVisibleOnStage() ? node : nullptr;
}

}  // namespace

// A multiplicative generator has no usable state 0, so seed 0 is taken as 1 and gives the same
// choices as seed 1.
SocialDriver::SocialDriver(uint32_t seed) : rng_(seed == 0 ? 1u : seed) {}

// Draws from 0 to n - 1. `n` must be at least 1, which is why the emotion case checks for children
// before it asks.
int SocialDriver::pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

// Ends the moment: called at time 100, it puts the next one somewhere between 108 and 125.
void SocialDriver::rest(double time) {
    next_ = plan::none;
    due_ = time + std::uniform_real_distribution<double>(kQuietMin, kQuietMax)(rng_);
}

bool SocialDriver::tap(engine::Node* node) {
    ++taps_;
    return tapNode(node);
}

bool SocialDriver::step(engine::Node* boardLayer, double time) {
    if (boardLayer == nullptr) {
        return false;
    }
    // `due_` starts below zero, so the first call with a board only draws a pause, and no match
    // opens with a social tap.
    if (due_ < 0) {
        rest(time);
    }
    if (time < due_) {
        return false;
    }
    // The next tap of a moment follows after a person's reaction time.
    const double later = time + AutoplayDriver::kReaction;
    switch (next_) {
        case plan::none: {
            const int what = pick(3);
            engine::Node* const button =
                shown(boardLayer, what == 0   ? "dialog"
                                  : what == 1 ? "meme"
                                              : "headBtn" + std::to_string(pick(4)));
            // A hidden button or a touch nobody took costs a whole pause; trying again on the next
            // frame would turn into a tap every frame.
            if (button == nullptr || !tap(button)) {
                rest(time);
                return false;
            }
            next_ = what == 0 ? plan::phrase : what == 1 ? plan::emotion : plan::item;
            due_ = later;
            return true;
        }
        case plan::phrase: {
            engine::Node* const picker = shown(boardLayer, "DialogNode");
            engine::Node* const line = shown(picker, "logBtn" + std::to_string(pick(4)));
            const bool tapped = line != nullptr && tap(line);
            rest(time);
            return tapped;
        }
        case plan::emotion: {
            engine::Node* const content = shown(shown(boardLayer, "emotionNode"), "content");
            bool tapped = false;
            if (content != nullptr && content->getChildrenCount() > 0) {
                const int i = pick(static_cast<int>(content->getChildrenCount()));
                tapped = tap(content->getChildren().at(static_cast<size_t>(i)));
            }
            rest(time);
            return tapped;
        }
        case plan::item:
        case plan::buy: {
            // The panel opens only for a head that may be a target, and only off this seat's turn.
            engine::Node* const panel = shown(boardLayer, "interactNode");
            if (panel == nullptr) {
                rest(time);
                return false;
            }
            // Drawn only on entering from the head. In `buy` the item stays the same, so the goods
            // thrown are those whose pack was just asked for.
            if (next_ == plan::item) {
                item_ = pick(5);
            }
            engine::Node* const holder = panel->getChildByName(std::to_string(item_));
            engine::Node* const goods =
                holder != nullptr ? holder->getChildByName("goods") : nullptr;
            const auto* const number =
                goods != nullptr ? dynamic_cast<engine::ui::Text*>(goods->getChildByName("number"))
                                 : nullptr;
            // The count is looked at only in `item`. Once in `buy` the goods are tapped whatever
            // the number shows, so a purchase that did not go through cannot loop. Item 2 at "0"
            // goes: buy, goods 2, close.
            if (next_ == plan::item && number != nullptr && number->getString() == "0") {
                next_ = plan::buy;
                due_ = later;
                return tap(holder->getChildByName("buy"));
            }
            // Set before the tap and even when the goods are missing, so that an opened panel
            // still gets its closing tap.
            next_ = plan::close;
            due_ = later;
            return goods != nullptr && tap(goods);
        }
        case plan::close: {
            engine::Node* const close = shown(shown(boardLayer, "interactNode"), "close");
            const bool tapped = close != nullptr && tap(close);
            rest(time);
            return tapped;
        }
    }
    return false;
}

}  // namespace host

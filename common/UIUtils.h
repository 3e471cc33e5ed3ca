#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace engine {
class Node;
}

// Helpers every screen uses to find and wire up the nodes of its scene file. Never instantiated.
class UIUtils {
public:
    UIUtils() = delete;

    // Depth-first, pre-order: root itself first, then each child's subtree in the order the node
    // holds them. Null when root is null or no node carries exactly that name.
    static engine::Node* seekNodeByName(engine::Node* root, const std::string& name);

    // Binds the click of the button called name under root; null (nothing bound) when there is
    // no button of that name.
    static engine::ui::Button* initButtonClick(engine::Node* root, const std::string& name,
                                               const engine::ui::Widget::ClickCallback& callback);

    // A ring that pulses for ever at the centre of an advert button.
    static void adTipEffect(engine::Node* node);

    // A burst of 10 to 19 icons of the goods from the screen's centre, each flying off and then
    // up to 90 % of the visible height, where it is removed.
    static void toBong(const std::string& goodsId);
};

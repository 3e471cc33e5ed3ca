/*
 * Null-tolerant shortcuts for scene nodes: a missing node, or one that is not a Text where text is
 * set, is silently skipped.
 */
#include "common/node_helpers.h"

#include "common/UIUtils.h"
#include "engine/node.h"
#include "engine/ui/text.h"

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::Node* root, const std::string& name, const std::string& text) {
    if (auto* const label = dynamic_cast<engine::ui::Text*>(UIUtils::seekNodeByName(root, name))) {
        label->setString(text);
    }
}

#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/ui/node_description.h"

namespace engine::ui {

// Builds node trees from scene files (our JSON format, see README), under the names the game
// loads ("skyRove/gameScene.csb"), found through the search paths.
class SceneLoader {
public:
    // A fresh, independent tree on every call (deferred-released), or null with a log line when
    // the file is missing or malformed (a syntax error names its line and column).
    static Node* load(const std::string& file);
    // The same from text; label names the text in log lines.
    static Node* loadFromString(std::string_view text, const std::string& label);
    // The node tree of a description.
    static Node* build(const NodeDescription& description);
};

}  // namespace engine::ui

#pragma once

#include <string>
#include <string_view>

#include "engine/ui/node_description.h"

namespace engine::ui {

// Reads the text of a scene file (a JSON node tree) into a description tree.
class SceneFileParser {
public:
    // True with root filled, or false with error set: a syntax error names its line and column,
    // a bad member names the node path ("Scene/panel/ok") and the member.
    static bool parse(std::string_view text, NodeDescription& root, std::string& error);

    // Deeper trees are refused rather than recursed into.
    static constexpr int kMaxDepth = 64;
};

}  // namespace engine::ui

#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/node_description.h"

namespace engine::ui {

// Resource checks of a scene file beyond what parsing catches.
class SceneFileChecker {
public:
    // The picture names listed in a textures file: one JSON object keyed by picture name.
    // False with error set when the text is no such object.
    static bool readPictureNames(std::string_view texturesJson, std::set<std::string>& names,
                                 std::string& error);

    // One line per fault: a picture that knownPictures lacks, or two children of one parent with
    // the same (non-empty) name.
    static std::vector<std::string> check(const NodeDescription& root,
                                          const std::set<std::string>& knownPictures);
};

}  // namespace engine::ui

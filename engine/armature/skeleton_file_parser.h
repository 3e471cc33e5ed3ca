#pragma once

#include <string>
#include <string_view>

#include "engine/armature/skeleton_data.h"

namespace engine::armature {

// Reads our stand-in skeleton and atlas files. Errors name the line and column of a syntax
// error, or the member that is wrong.
class SkeletonFileParser {
public:
    static bool parseSkeleton(std::string_view text, SkeletonData& out, std::string& error);
    static bool parseAtlas(std::string_view text, AtlasData& out, std::string& error);
};

}  // namespace engine::armature

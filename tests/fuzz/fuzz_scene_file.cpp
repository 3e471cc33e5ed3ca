// Scene, skeleton and atlas files: any bytes give a description or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/armature/skeleton_file_parser.h"
#include "engine/ui/scene_file_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::ui::NodeDescription root;
    engine::ui::SceneFileParser::parse(text, root, error);
    engine::armature::SkeletonData skeleton;
    engine::armature::SkeletonFileParser::parseSkeleton(text, skeleton, error);
    engine::armature::AtlasData atlas;
    engine::armature::SkeletonFileParser::parseAtlas(text, atlas, error);
    return 0;
}

#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine::armature {

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds of one play
};

struct ArmatureData {
    std::string name;
    Size size;
    std::vector<AnimationData> animations;

    const AnimationData* findAnimation(const std::string& animationName) const;
};

// One skeleton file ("_ske.json"): a data name and its armatures.
struct SkeletonData {
    std::string name;
    std::string path;  // the file it came from
    std::vector<ArmatureData> armatures;

    const ArmatureData* findArmature(const std::string& armatureName) const;
};

// One atlas file ("_tex.json"): the picture the armatures are cut from.
struct AtlasData {
    std::string name;
    std::string path;
    std::string imagePath;
    Size size;
};

}  // namespace engine::armature

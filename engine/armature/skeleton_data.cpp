/*
 * Looks up armatures and animations by exact name with a linear scan; the first match wins, and
 * the pointer returned lasts only until its vector is changed or destroyed.
 */
#include "engine/armature/skeleton_data.h"

namespace engine::armature {

const AnimationData* ArmatureData::findAnimation(const std::string& animationName) const {
    for (const AnimationData& animation : animations) {
        if (animation.name == animationName) {
            return &animation;
        }
    }
    return nullptr;
}

const ArmatureData* SkeletonData::findArmature(const std::string& armatureName) const {
    for (const ArmatureData& armature : armatures) {
        if (armature.name == armatureName) {
            return &armature;
        }
    }
    return nullptr;
}

}  // namespace engine::armature

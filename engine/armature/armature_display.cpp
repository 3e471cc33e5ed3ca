/*
 * Ties one armature of a shared skeleton to a node and keeps its playback time. init() finds the
 * armature and registers the node with the Factory, whose clock then calls advanceTime(); the
 * destructor takes it out again. play() resets the playback state, and advanceTime() adds to it
 * until the play count is used up.
 */
#include "engine/armature/armature_display.h"

#include <cmath>

#include "engine/armature/armature_factory.h"
#include "engine/base/log.h"

namespace engine::armature {

ArmatureDisplay* ArmatureDisplay::create(std::shared_ptr<const SkeletonData> data,
                                         const std::string& armatureName) {
    return createWithInit<ArmatureDisplay>(std::move(data), armatureName);
}

bool ArmatureDisplay::init(std::shared_ptr<const SkeletonData> data,
                           const std::string& armatureName) {
    if (data == nullptr) {
        return false;
    }
    armature_ = data->findArmature(armatureName);
    if (armature_ == nullptr) {
        return false;
    }
    // armature_ and animation_ point into this data, so the shared pointer must be held as long as
    // they are used.
    data_ = std::move(data);
    setName(armatureName);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(armature_->size);
    Factory::attach(this);
    return true;
}

ArmatureDisplay::~ArmatureDisplay() {
    Factory::detach(this);
}

bool ArmatureDisplay::play(const std::string& animationName, int playTimes) {
    const AnimationData* animation = armature_->findAnimation(animationName);
    if (animation == nullptr) {
        log("armature %s of %s has no animation %s", armature_->name.c_str(), data_->name.c_str(),
            animationName.c_str());
        return false;
    }
    animation_ = animation;
    animationName_ = animationName;
    // Any negative count is stored as 0, so advanceTime() needs only playTimes_ > 0 to tell a
    // finite run from a loop.
    playTimes_ = playTimes < 0 ? 0 : playTimes;
    playedTime_ = 0;
    playing_ = true;
    completed_ = false;
    return true;
}

void ArmatureDisplay::stop() {
    playing_ = false;
}

int ArmatureDisplay::getCompletedLoops() const {
    if (animation_ == nullptr) {
        return 0;
    }
    // The small addition absorbs rounding: a ratio of 2.9999998 counts as 3 finished plays, not 2.
    return static_cast<int>(std::floor(playedTime_ / animation_->duration + 1e-6));
}

void ArmatureDisplay::advanceTime(float dt) {
    // Off the stage the time stands still, and play goes on from there once the node runs again.
    if (!playing_ || !isRunning()) {
        return;
    }
    playedTime_ += dt;
    if (playTimes_ > 0) {
        const float end = animation_->duration * static_cast<float>(playTimes_);
        if (playedTime_ >= end - 1e-6f) {
            // Cuts off the overshoot: with a 0.5 s animation played 3 times, a step from 1.49 to
            // 1.51 ends at 1.5.
            playedTime_ = end;
            playing_ = false;
            completed_ = true;
        }
    }
}

}  // namespace engine::armature

#pragma once

#include <memory>
#include <string>

#include "engine/armature/skeleton_data.h"
#include "engine/node.h"

namespace engine::armature {

// An armature built from skeleton data, shown as a node; the factory's clock plays it while it
// is on the stage.
class ArmatureDisplay : public Node {
public:
    static ArmatureDisplay* create(std::shared_ptr<const SkeletonData> data,
                                   const std::string& armatureName);
    ~ArmatureDisplay() override;

    // Plays an animation of the armature playTimes times; -1 or 0 loops for ever. Restarts it
    // when already playing. False (and a log line) for an animation the armature lacks.
    bool play(const std::string& animationName, int playTimes = -1);
    void stop();

    bool isPlaying() const { return playing_; }
    // Finished its play count (never for a loop).
    bool isCompleted() const { return completed_; }
    const std::string& getAnimationName() const { return animationName_; }
    int getPlayTimes() const { return playTimes_; }
    // Seconds played since the last play(), up to the end of the last play.
    float getPlayedTime() const { return playedTime_; }
    // Plays finished since the last play().
    int getCompletedLoops() const;

    const std::string& getArmatureName() const { return armature_->name; }
    const std::string& getDataName() const { return data_->name; }
    // The skeleton file the armature was built from.
    const std::string& getDataPath() const { return data_->path; }

    // One step of the clock.
    void advanceTime(float dt);

    using Node::init;
    bool init(std::shared_ptr<const SkeletonData> data, const std::string& armatureName);

private:
    std::shared_ptr<const SkeletonData> data_;
    const ArmatureData* armature_ = nullptr;
    const AnimationData* animation_ = nullptr;
    std::string animationName_;
    int playTimes_ = 0;
    float playedTime_ = 0;
    bool playing_ = false;
    bool completed_ = false;
};

}  // namespace engine::armature

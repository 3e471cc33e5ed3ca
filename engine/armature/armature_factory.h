#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/skeleton_data.h"

namespace engine::armature {

class ArmatureDisplay;

// Loads skeleton and atlas files and builds armatures from them. Made on first use; its clock
// runs in the scheduler's skeletal slot and advances every armature on the stage each frame.
class Factory {
public:
    static Factory* getInstance();

    // Reads a skeleton file, registered under name (the file's own data name when name is
    // empty). A file read before is not read again, but becomes the current data of its name
    // again: two files may carry one data name, and a build takes the file loaded last.
    // Null (and a log line) when the file is missing or malformed.
    const SkeletonData* loadSkeletonData(const std::string& file, const std::string& name = "");
    const AtlasData* loadAtlasData(const std::string& file, const std::string& name = "");
    const SkeletonData* getSkeletonData(const std::string& name) const;
    const AtlasData* getAtlasData(const std::string& name) const;

    // The armature of the current data of dataName (with an empty dataName, of the data loaded
    // last); null (and a log line) when there is no such data or armature.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName,
                                          const std::string& dataName = "");

    // One step of the clock for every armature on the stage, in the order they were built.
    void advanceTime(float dt);
    size_t getArmatureCount() const { return displays_.size(); }

    // Forgets every loaded file (armatures already built keep their data).
    void clear();

private:
    friend class ArmatureDisplay;
    Factory() = default;

    static void attach(ArmatureDisplay* display);
    static void detach(ArmatureDisplay* display);
    // Puts the clock into the scheduler when the engine is new (first use, or after a reset,
    // which also drops the data of the old engine).
    void bindToEngine();

    static Factory*& slot();

    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletonFiles_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
    std::map<std::string, std::shared_ptr<const AtlasData>> atlasFiles_;
    std::map<std::string, std::shared_ptr<const AtlasData>> atlases_;
    std::shared_ptr<const SkeletonData> lastSkeleton_;
    std::vector<ArmatureDisplay*> displays_;
};

}  // namespace engine::armature

/*
 * Loads skeleton and atlas files into shared caches and builds armature nodes from them. Each load
 * goes from search path to file cache to parser, then registers the data under its name, where the
 * getters and buildArmatureDisplay() look it up. Displays enter and leave the step list through
 * attach() and detach(), and the scheduler's callback walks that list. getInstance() checks the
 * scheduler binding on every call, because a new engine must get the clock again and start with
 * empty caches.
 */
#include "engine/armature/armature_factory.h"

#include <algorithm>

#include "engine/armature/armature_display.h"
#include "engine/armature/skeleton_file_parser.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scheduler.h"

namespace engine::armature {

namespace {

// The file through the search paths; empty (and a log line) when it is not there.
std::string findResource(const std::string& file, const char* what) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("armature: %s file %s not found", what, file.c_str());
    }
    return fullPath;
}

}  // namespace

// Kept apart from getInstance() so that attach() and detach() can look at the pointer without
// creating the factory or touching the scheduler.
Factory*& Factory::slot() {
    static Factory* instance = nullptr;
    return instance;
}

Factory* Factory::getInstance() {
    Factory*& instance = slot();
    if (instance == nullptr) {
        instance = new Factory();
    }
    instance->bindToEngine();
    return instance;
}

void Factory::bindToEngine() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // An occupied slot means this scheduler is already served. Without this early return every
    // getInstance() call would wipe the loaded data.
    if (scheduler->hasSystemUpdater(SystemSlot::SkeletalClock)) {
        return;
    }
    clear();
    scheduler->setSystemUpdater(SystemSlot::SkeletalClock, [this](float dt) { advanceTime(dt); });
}

const SkeletonData* Factory::loadSkeletonData(const std::string& file, const std::string& name) {
    const std::string fullPath = findResource(file, "skeleton");
    if (fullPath.empty()) {
        return nullptr;
    }
    // The name is part of the key because it is written into the parsed data: one file loaded
    // under two names needs two separate objects.
    const std::string key = fullPath + "\n" + name;
    auto known = skeletonFiles_.find(key);
    if (known == skeletonFiles_.end()) {
        auto data = std::make_shared<SkeletonData>();
        const std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
        std::string error;
        if (!SkeletonFileParser::parseSkeleton(text, *data, error)) {
            log("armature: skeleton file %s: %s", file.c_str(), error.c_str());
            return nullptr;
        }
        if (!name.empty()) {
            data->name = name;
        }
        // Keeps the path as the caller gave it, not the resolved one. A later load that reaches
        // the same cache entry by another spelling still sees the first.
        data->path = file;
        // Only parsed data gets this far, so a file that failed is read again on the next call.
        known = skeletonFiles_.emplace(key, std::move(data)).first;
    }
    // Done for cached files too. If files A and B both carry the name "hero", loading A, B, A
    // leaves "hero" on A. The returned raw pointer is owned by these maps, so hold it no longer
    // than the next clear() unless something else shares the data.
    skeletons_[known->second->name] = known->second;
    lastSkeleton_ = known->second;
    return known->second.get();
}

// Works like loadSkeletonData(), except that no last loaded atlas is remembered.
const AtlasData* Factory::loadAtlasData(const std::string& file, const std::string& name) {
    const std::string fullPath = findResource(file, "atlas");
    if (fullPath.empty()) {
        return nullptr;
    }
    const std::string key = fullPath + "\n" + name;
    auto known = atlasFiles_.find(key);
    if (known == atlasFiles_.end()) {
        auto data = std::make_shared<AtlasData>();
        const std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
        std::string error;
        if (!SkeletonFileParser::parseAtlas(text, *data, error)) {
            log("armature: atlas file %s: %s", file.c_str(), error.c_str());
            return nullptr;
        }
        if (!name.empty()) {
            data->name = name;
        }
        data->path = file;
        known = atlasFiles_.emplace(key, std::move(data)).first;
    }
    atlases_[known->second->name] = known->second;
    return known->second.get();
}

const SkeletonData* Factory::getSkeletonData(const std::string& name) const {
    const auto it = skeletons_.find(name);
    return it == skeletons_.end() ? nullptr : it->second.get();
}

const AtlasData* Factory::getAtlasData(const std::string& name) const {
    const auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.get();
}

ArmatureDisplay* Factory::buildArmatureDisplay(const std::string& armatureName,
                                               const std::string& dataName) {
    std::shared_ptr<const SkeletonData> data = lastSkeleton_;
    if (!dataName.empty()) {
        const auto it = skeletons_.find(dataName);
        // An unknown name gives null and does not fall back to the data loaded last.
        data = it == skeletons_.end() ? nullptr : it->second;
    }
    if (data == nullptr) {
        log("armature: no skeleton data %s", dataName.c_str());
        return nullptr;
    }
    // Checked here for the log line, since ArmatureDisplay::init() rejects an unknown armature
    // silently.
    if (data->findArmature(armatureName) == nullptr) {
        log("armature: %s has no armature %s", data->name.c_str(), armatureName.c_str());
        return nullptr;
    }
    return ArmatureDisplay::create(std::move(data), armatureName);
}

void Factory::advanceTime(float dt) {
    // A copy: stepping never builds or frees armatures today, but a later callback could.
    const std::vector<ArmatureDisplay*> displays = displays_;
    for (ArmatureDisplay* display : displays) {
        // The copy may hold a pointer that detach() has removed during this walk, so each one is
        // looked up in the live list before use. Displays added meanwhile wait for the next step.
        if (std::find(displays_.begin(), displays_.end(), display) != displays_.end()) {
            display->advanceTime(dt);
        }
    }
}

// Leaves displays_ alone, so existing armatures go on being stepped.
void Factory::clear() {
    skeletonFiles_.clear();
    skeletons_.clear();
    atlasFiles_.clear();
    atlases_.clear();
    lastSkeleton_.reset();
}

void Factory::attach(ArmatureDisplay* display) {
    Factory* factory = slot();
    // A display made before the factory exists is not listed, and nothing adds it later, so the
    // clock does not reach it.
    if (factory != nullptr) {
        factory->displays_.push_back(display);
    }
}

void Factory::detach(ArmatureDisplay* display) {
    Factory* factory = slot();
    if (factory != nullptr) {
        auto& list = factory->displays_;
        // Keeps the build order of the rest, and does nothing for a display that was never
        // attached, such as one whose init() failed.
        list.erase(std::remove(list.begin(), list.end(), display), list.end());
    }
}

}  // namespace engine::armature

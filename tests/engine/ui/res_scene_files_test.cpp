// Every scene file and skeletal-animation file the application ships must load.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/armature/skeleton_file_parser.h"
#include "engine/ui/scene_file_checker.h"
#include "engine/ui/scene_file_parser.h"

namespace engine::ui {
namespace {

namespace fs = std::filesystem;

// SKYROVE_RES picks another resource folder at run time; unset or empty, it falls back to
// SKYROVE_RES_DIR.
fs::path resRoot() {
    const char* env = std::getenv("SKYROVE_RES");
    return fs::path(env != nullptr && *env != '\0' ? env : SKYROVE_RES_DIR);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which SceneFileParser refuses, so it shows up as a parse failure.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool endsWith(const std::string& s, const std::string& suffix) {
    // The length is compared first because the unsigned subtraction would wrap for a string
    // shorter than the suffix.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::vector<fs::path> filesEndingWith(const std::string& suffix) {
    std::vector<fs::path> found;
    // A missing root makes the iterator throw instead of yielding an empty list.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resRoot())) {
        if (entry.is_regular_file() && endsWith(entry.path().filename().string(), suffix)) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(ResSceneFiles, EverySceneFileParsesAndNamesKnownPictures) {
    const fs::path textures = resRoot() / "textures.json";
    std::set<std::string> pictures;
    if (fs::exists(textures)) {
        std::string error;
        ASSERT_TRUE(SceneFileChecker::readPictureNames(readFile(textures), pictures, error))
            << "textures.json: " << error;
    }
    // A picture shipped as a file needs no entry in textures.json.
    for (const std::string suffix : {".png", ".jpg"}) {
        for (const fs::path& file : filesEndingWith(suffix)) {
            // Forward slashes on every platform, to match the way scene files write picture names.
            pictures.insert(fs::relative(file, resRoot()).generic_string());
        }
    }
    for (const fs::path& file : filesEndingWith(".csb")) {
        const std::string name = fs::relative(file, resRoot()).string();
        NodeDescription root;
        std::string error;
        // Failures here do not end the test, so one run lists the problems of all scene files. A
        // file that did not parse is skipped, as it has no tree to check.
        if (!SceneFileParser::parse(readFile(file), root, error)) {
            ADD_FAILURE() << name << ": " << error;
            continue;
        }
        for (const std::string& problem : SceneFileChecker::check(root, pictures)) {
            ADD_FAILURE() << name << ": " << problem;
        }
    }
}

TEST(ResSceneFiles, EverySkeletalAnimationFileParses) {
    for (const fs::path& file : filesEndingWith("_ske.json")) {
        armature::SkeletonData data;
        std::string error;
        EXPECT_TRUE(armature::SkeletonFileParser::parseSkeleton(readFile(file), data, error))
            << file << ": " << error;
        // 9 is the length of "_ske.json": "win_ske.json" becomes "win" and then "win_tex.json".
        const std::string atlas = file.string().substr(0, file.string().size() - 9) + "_tex.json";
        EXPECT_TRUE(fs::exists(atlas)) << file << " has no atlas file beside it";
    }
    // Atlases are searched for on their own, so one without a skeleton file is parsed too.
    for (const fs::path& file : filesEndingWith("_tex.json")) {
        armature::AtlasData data;
        std::string error;
        EXPECT_TRUE(armature::SkeletonFileParser::parseAtlas(readFile(file), data, error))
            << file << ": " << error;
    }
}

}  // namespace
}  // namespace engine::ui

/*
 * Checks a scene description against a set of known picture names and gathers each problem as text
 * instead of stopping at the first. readPictureNames() can fill that set from the keys of a JSON
 * object; check() then walks the tree, parents before children, extending the path that prefixes
 * each message.
 */
#include "engine/ui/scene_file_checker.h"

#include <rapidjson/document.h>

#include "engine/json_error.h"

namespace engine::ui {

namespace {

void checkNode(const NodeDescription& node, const std::string& path,
               const std::set<std::string>& knownPictures, std::vector<std::string>& problems) {
    for (const std::string& picture : node.pictures()) {
        if (knownPictures.count(picture) == 0) {
            problems.push_back(path + ": picture \"" + picture + "\" is not in textures.json");
        }
    }
    // Made afresh for each node, so equal names clash only between siblings.
    std::set<std::string> seen;
    for (size_t i = 0; i < node.children.size(); ++i) {
        const NodeDescription& child = node.children[i];
        // insert() reports false for a name already present, so three equal names give two
        // messages. Unnamed children are exempt.
        if (!child.name.empty() && !seen.insert(child.name).second) {
            problems.push_back(path + ": two children named \"" + child.name + "\"");
        }
        // An unnamed third child of "menu" appears as "menu/#2".
        const std::string childName = child.name.empty() ? "#" + std::to_string(i) : child.name;
        checkNode(child, path + "/" + childName, knownPictures, problems);
    }
}

}  // namespace

bool SceneFileChecker::readPictureNames(std::string_view texturesJson, std::set<std::string>& names,
                                        std::string& error) {
    rapidjson::Document document;
    document.Parse(texturesJson.data(), texturesJson.size());
    if (document.HasParseError()) {
        error = describeParseError(document, texturesJson);
        return false;
    }
    if (!document.IsObject()) {
        error = "textures file must hold one object keyed by picture name";
        return false;
    }
    for (const auto& member : document.GetObject()) {
        // Adds to what the set already holds; the values are not examined.
        names.insert(member.name.GetString());
    }
    return true;
}

std::vector<std::string> SceneFileChecker::check(const NodeDescription& root,
                                                 const std::set<std::string>& knownPictures) {
    std::vector<std::string> problems;
    checkNode(root, root.name.empty() ? "#0" : root.name, knownPictures, problems);
    return problems;
}

}  // namespace engine::ui

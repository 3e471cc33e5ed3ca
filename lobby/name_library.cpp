/*
 * Reads the file as text, parses it with a guard against deep nesting and collects the usable
 * names into the shared nameLibrary, from which setComputerInfor draws.
 */
#include "lobby/name_library.h"

#include <rapidjson/document.h>

#include "common/globals.h"
#include "common/json_depth.h"
#include "engine/base/log.h"
#include "engine/file_utils.h"

void getJsonData(const std::string& fileName) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(fileName);
    if (text.empty()) {
        engine::log("getJsonData: no names in %s", fileName.c_str());
        return;
    }
    rapidjson::Document doc;
    parseWithoutDeepRecursion(doc, text.c_str());
    if (doc.HasParseError() || !doc.IsArray()) {
        engine::log("getJsonData: %s is not an array of names", fileName.c_str());
        return;
    }
    for (const rapidjson::Value& entry : doc.GetArray()) {
        // One bad element is skipped and the rest still count; FindMember may be called on objects
        // only.
        if (!entry.IsObject()) {
            continue;
        }
        const auto name = entry.FindMember("AIName");
        if (name != entry.MemberEnd() && name->value.IsString()) {
            // The explicit length keeps a name whole even if it contains a zero character.
            nameLibrary.emplace_back(name->value.GetString(), name->value.GetStringLength());
        }
    }
}

/*
 * Collects the settings in layers and then copies them into the game's globals. loadSettings()
 * fills a Settings with built-in values and lets the file and then the environment overwrite
 * single fields, so a field no layer mentions keeps its earlier value. Nothing outside that object
 * changes until applySettings() is called.
 */
#include "common/settings.h"

#include <cstdlib>
#include <fstream>

#include "common/globals.h"
#include "engine/base/log.h"

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // A text of blanks only has no first character to cut from; past this check the search for the
    // last one must succeed.
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Returns a pointer into the given settings, valid as long as that object, or null for an unknown
// key. Names must match exactly, including case.
std::string* fieldFor(Settings& settings, const std::string& key) {
    if (key == "reqDomain") {
        return &settings.reqDomain;
    }
    if (key == "webSocketUrl") {
        return &settings.webSocketUrl;
    }
    if (key == "aiHeadPath") {
        return &settings.aiHeadPath;
    }
    if (key == "defaultUserId") {
        return &settings.defaultUserId;
    }
    return nullptr;
}

void overrideFromEnv(const char* name, std::string& field) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set, so the environment cannot blank a field.
    if (value != nullptr && value[0] != '\0') {
        field = value;
    }
}

}  // namespace

Settings builtInSettings() {
    Settings s;
    s.reqDomain = "https://api.skyrove.example/wapi/";
    s.webSocketUrl = "ws://api.skyrove.example/qevsocket";
    s.aiHeadPath = "https://img.skyrove.example/img/ah/";
    s.defaultUserId = "100001";
    return s;
}

bool readSettingsFile(const std::string& path, Settings& into) {
    std::ifstream in(path);
    if (!in) {
        engine::log("settings: cannot read %s", path.c_str());
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The cut is made at the first '#' wherever it stands, so a value cannot contain one.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        line = trimmed(line);
        if (line.empty()) {
            continue;
        }
        const size_t equals = line.find('=');
        std::string* field =
            equals == std::string::npos ? nullptr : fieldFor(into, trimmed(line.substr(0, equals)));
        // Reached for a line without '=' as well as for an unknown key. Otherwise the field is
        // overwritten, so the last of repeated keys wins, and "key =" stores an empty string.
        if (field == nullptr) {
            engine::log("settings: %s:%d ignored: %s", path.c_str(), number, line.c_str());
            continue;
        }
        *field = trimmed(line.substr(equals + 1));
    }
    return true;
}

void readSettingsFromEnvironment(Settings& into) {
    overrideFromEnv("SKYROVE_REQ_DOMAIN", into.reqDomain);
    overrideFromEnv("SKYROVE_WEBSOCKET_URL", into.webSocketUrl);
    overrideFromEnv("SKYROVE_AI_HEAD_PATH", into.aiHeadPath);
    overrideFromEnv("SKYROVE_DEFAULT_UID", into.defaultUserId);
}

Settings loadSettings() {
    Settings s = builtInSettings();
    const char* file = std::getenv("SKYROVE_CONFIG");
    if (file != nullptr && file[0] != '\0') {
        // The result is not needed: an unreadable file has been logged and leaves s with its
        // built-in values.
        readSettingsFile(file, s);
    }
    readSettingsFromEnvironment(s);
    return s;
}

void applySettings(const Settings& settings) {
    reqDomain = settings.reqDomain;
    webSocketUrl = settings.webSocketUrl;
    aiHeadPath = settings.aiHeadPath;
    uidArray[0] = settings.defaultUserId;
}

#pragma once

#include <string>

// Where the game finds its servers and who it is before the host logs it in. Built-in values,
// then a config file, then environment variables, each overriding the one before.
struct Settings {
    std::string reqDomain;
    std::string webSocketUrl;
    std::string aiHeadPath;
    std::string defaultUserId;
};

// The values the game ships with.
Settings builtInSettings();

// Reads "key = value" lines (keys as the Settings members, '#' starts a comment) over `into`.
// Returns false when the file cannot be read; unknown keys are logged and skipped.
bool readSettingsFile(const std::string& path, Settings& into);

// SKYROVE_REQ_DOMAIN, SKYROVE_WEBSOCKET_URL, SKYROVE_AI_HEAD_PATH, SKYROVE_DEFAULT_UID.
void readSettingsFromEnvironment(Settings& into);

// Built-in values, then the file named by SKYROVE_CONFIG (if set), then the environment.
Settings loadSettings();

// Puts settings into reqDomain, webSocketUrl, aiHeadPath and uidArray[0].
void applySettings(const Settings& settings);

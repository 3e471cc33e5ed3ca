#pragma once

#include <string>

namespace host {

// What the desktop host answers: the player its login reports and how its videos end.
struct HostConfig {
    std::string userId = "100001";
    std::string nickName = "飞行员";
    std::string avatarUrl = "1";
    int platformType = 0;
    // Seconds on the engine clock before a video is reported as watched.
    float videoSeconds = 1.0f;
    // False: videos are never reported (as when the player closes them early).
    bool videoCompletes = true;
};

// Defaults, overridden by SKYROVE_HOST_UID, SKYROVE_HOST_NICK, SKYROVE_HOST_AVATAR,
// SKYROVE_HOST_PLATFORM, SKYROVE_HOST_VIDEO_SECONDS and SKYROVE_HOST_VIDEO ("watch" or "skip").
// Values that do not parse are logged and ignored.
HostConfig hostConfigFromEnvironment();

}  // namespace host

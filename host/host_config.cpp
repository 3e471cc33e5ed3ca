/*
 * Starts from the struct's defaults and lets each environment variable replace one field, so a
 * rejected value is logged and leaves just that field as it was.
 */
#include "host/host_config.h"

#include <cstdlib>
#include <string>

#include "engine/base/log.h"

namespace host {
namespace {

// Treats a variable set to an empty text as unset. The number checks below rely on this, since an
// empty text would leave *end at '\0' and pass as 0.
const char* env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

HostConfig hostConfigFromEnvironment() {
    HostConfig config;
    if (const char* v = env("SKYROVE_HOST_UID")) {
        config.userId = v;
    }
    if (const char* v = env("SKYROVE_HOST_NICK")) {
        config.nickName = v;
    }
    if (const char* v = env("SKYROVE_HOST_AVATAR")) {
        config.avatarUrl = v;
    }
    if (const char* v = env("SKYROVE_HOST_PLATFORM")) {
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        // *end is '\0' only when the whole text was read, so "12x" is refused. The range is
        // checked before the cast to int.
        if (*end == '\0' && n >= -2147483647L && n <= 2147483647L) {
            config.platformType = static_cast<int>(n);
        } else {
            engine::log("host: SKYROVE_HOST_PLATFORM=%s is not a number", v);
        }
    }
    if (const char* v = env("SKYROVE_HOST_VIDEO_SECONDS")) {
        char* end = nullptr;
        const float seconds = std::strtof(v, &end);
        // "nan" is refused as well, because NaN fails both comparisons; 0 is accepted and 3600 is
        // not.
        if (*end == '\0' && seconds >= 0.0f && seconds < 3600.0f) {
            config.videoSeconds = seconds;
        } else {
            engine::log("host: SKYROVE_HOST_VIDEO_SECONDS=%s is not a delay", v);
        }
    }
    if (const char* v = env("SKYROVE_HOST_VIDEO")) {
        const std::string mode = v;
        if (mode == "watch" || mode == "skip") {
            config.videoCompletes = mode == "watch";
        } else {
            engine::log("host: SKYROVE_HOST_VIDEO=%s is neither watch nor skip", v);
        }
    }
    return config;
}

}  // namespace host

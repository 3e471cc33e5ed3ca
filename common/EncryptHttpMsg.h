#pragma once

#include <optional>
#include <string>

#include "common/PropInfo.h"

// One encrypted game API request, sent at once or held in httpMsgCacheDeque.
struct EncryptHttpMsg {
    std::string query;  // plain query, already ending in "&i=" and the counter
    std::string apiPath;
    bool waitForReply = false;
    std::string replyTag;
    // The message's own copy: callers hand over temporaries, and a queued message outlives them.
    std::optional<PropInfo> userObject;
};

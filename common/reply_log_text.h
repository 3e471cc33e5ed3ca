#pragma once

#include <string>

// The reply text as it may go to the log: the string values of the top-level "ck" and "ci"
// (request-key material) are replaced by "***". A text that is not JSON is returned as it is
// (its key material is never used either). Like the reply readers, the text ends at a NUL byte.
std::string replyTextForLog(const std::string& text);

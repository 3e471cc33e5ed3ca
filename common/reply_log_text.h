#pragma once

#include <string>

// The reply text as it may go to the log: the string values of the top-level "ck" and "ci"
// (request-key material) are replaced by "***"; in a text that is not JSON (a cut-off reply) the
// string after every "ck" or "ci" name is. Like the reply readers, the text ends at a NUL byte.
std::string replyTextForLog(const std::string& text);

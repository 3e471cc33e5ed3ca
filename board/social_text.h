#pragma once

#include <string>

namespace socialText {

// A peer's text as it may go to a log line: at most 16 bytes, anything but printable ASCII
// shown as '?'.
std::string forLog(const std::string& text);

}  // namespace socialText

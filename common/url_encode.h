#pragma once

#include <string>

// Percent-encodes every byte but the unreserved characters (letters, digits, "-", ".", "_",
// "~"), for values from outside spliced into a URL: an "&" or "#" in one cannot add or cut
// parameters. Ordinary ids come out unchanged.
std::string urlEncodeValue(const std::string& value);

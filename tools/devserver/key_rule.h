#pragma once

#include <string>

namespace devserver {

// The 16-character AES key both sides derive from a reply's "ck" and "ct": the first 12
// characters of ck, then (N + ct) mod 10000 as four digits, N being the decimal digits that
// follow those 12 characters (0 when there are none). Empty when ck is shorter than 12.
std::string requestKey(const std::string& ck, long long ct);

}  // namespace devserver

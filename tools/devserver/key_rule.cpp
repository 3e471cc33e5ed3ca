#include "devserver/key_rule.h"

#include <cstdio>

namespace devserver {

std::string requestKey(const std::string& ck, long long ct) {
    if (ck.size() < 12) {
        return "";
    }
    // Reduced digit by digit so a long run of digits cannot overflow.
    long long n = 0;
    for (size_t i = 12; i < ck.size() && ck[i] >= '0' && ck[i] <= '9'; ++i) {
        n = (n * 10 + (ck[i] - '0')) % 10000;
    }
    long long digits = (n + ct % 10000) % 10000;
    if (digits < 0) {
        digits += 10000;
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "%04lld", digits);
    return ck.substr(0, 12) + tail;
}

}  // namespace devserver

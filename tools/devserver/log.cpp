#include "log.h"

#include <cstdarg>
#include <cstdio>

namespace devserver {

Log::Log(LogSink sink) : sink_(std::move(sink)) {}

void Log::operator()(const char* format, ...) const {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (sink_) {
        sink_(buffer);
    } else {
        std::fprintf(stderr, "devserver: %s\n", buffer);
    }
}

std::string clip(const std::string& text, size_t limit) {
    // Peers' texts never break a log line in two.
    std::string out = text.substr(0, limit);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '.';
        }
    }
    if (text.size() <= limit) {
        return out;
    }
    return out + "...(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace devserver

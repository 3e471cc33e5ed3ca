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
    if (text.size() <= limit)
        return text;
    return text.substr(0, limit) + "...(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace devserver

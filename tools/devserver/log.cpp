/*
 * Formats log lines and hands them to the sink or stderr, one at a time, and prepares outside text
 * for them through clip.
 */
#include "devserver/log.h"

#include "devserver/text_check.h"

#include <cstdarg>
#include <cstdio>

namespace devserver {

Log::Log(LogSink sink) : sink_(std::move(sink)) {}

void Log::operator()(const char* format, ...) const {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    // Cuts a longer line to 2047 bytes and always ends it with a NUL.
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
    // Peers' texts never break a log line in two nor put broken UTF-8 into it.
    std::string out;
    size_t i = 0;
    while (i < text.size() && out.size() < limit) {
        const size_t n = utf8SequenceAt(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 0) {
            out += '?';
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            out += '.';
            ++i;
        } else {
            // A sequence is copied whole, so the result may pass the limit slightly: three letters
            // and a 3-byte character give 6 bytes at limit 4.
            out.append(text, i, n);
            i += n;
        }
    }
    if (i >= text.size()) {
        return out;
    }
    return out + "...(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace devserver

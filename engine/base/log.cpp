/*
 * Formats a line on the calling thread, then hands it to stderr and the sink under one mutex, so
 * lines from several threads do not mix.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

bool& toStderr() {
    static bool on = true;
    return on;
}

LogSink& sink() {
    static LogSink s;
    return s;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It uses up its va_list, hence the copy; args is kept for the
    // second pass.
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) {
        return std::string();
    }
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

// The sink runs with the mutex held, so it must not log or change the log settings itself: the
// mutex is not recursive.
void emit(const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (toStderr()) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (sink()) {
        sink()(line);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    emit(line);
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    static const char letters[] = "??VDIWE";
    const int p = static_cast<int>(priority);
    // The priority is the index: Debug is 3, giving 'D', so tag "net" and text "up" become "D/net:
    // up".
    const char letter = (p >= 2 && p <= 6) ? letters[p] : '?';
    emit(std::string(1, letter) + "/" + (tag ? tag : "") + ": " + text);
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    toStderr() = on;
}

// An empty sink turns delivery off, as emit tests it.
void setLogSink(LogSink s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
}

}  // namespace engine

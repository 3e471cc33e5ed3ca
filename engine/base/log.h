#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line to stderr (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Android log stand-in: priority as on the phone (3 = debug), a tag and a printf-style text.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Receives every line (without its newline) in addition to stderr; tests read the log this way.
// Lines may come from any thread; the sink is called under a lock.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Whether lines also go to stderr (on by default); the sink receives them either way.
void setLogToStderr(bool on);

}  // namespace engine

#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace devserver {

using LogSink = std::function<void(const std::string&)>;

// One line per call; the default sink writes to stderr. Safe from any thread.
class Log {
public:
    explicit Log(LogSink sink = {});
    void operator()(const char* format, ...) const __attribute__((format(printf, 2, 3)));

private:
    LogSink sink_;
    mutable std::mutex mutex_;
};

// The one helper every outside text (frame, target, uid, nick) goes through on its way into a
// log line: cut to the limit, control characters as ".", bytes of broken UTF-8 as "?".
std::string clip(const std::string& text, size_t limit = 400);

}  // namespace devserver

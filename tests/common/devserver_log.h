#pragma once

// The devserver's log lines as they come from its network thread, for tests to read.

#include <mutex>
#include <string>
#include <vector>

#include "devserver/log.h"

namespace devserver_test {

class ServerLog {
public:
    // The sink to hand the server; this log must outlive it.
    devserver::LogSink sink() {
        return [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        };
    }

    // Lines that contain the text.
    int count(const std::string& part) const {
        const std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (const std::string& line : lines_) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    bool contains(const std::string& part) const { return count(part) > 0; }

    // The texts the match server received, oldest first.
    std::vector<std::string> received() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> texts;
        for (const std::string& line : lines_) {
            const size_t at = line.find(" < ");
            if (line.rfind("ws ", 0) == 0 && at != std::string::npos) {
                texts.push_back(line.substr(at + 3));
            }
        }
        return texts;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace devserver_test

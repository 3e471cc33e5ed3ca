#include "engine/key_value_store.h"

#include "engine/base/log.h"
#include "engine/file_utils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

namespace engine {

namespace {

// First line of every store file; the last line is "end <number of entries>", so a cut-off file
// is told apart from a shorter store.
const char* const kHeader = "skyrove-store 1";

std::unique_ptr<KeyValueStore>& instanceSlot() {
    static std::unique_ptr<KeyValueStore> instance;
    return instance;
}

// Keys are arbitrary bytes: backslash, '=' and control bytes are escaped so that every entry is
// one "key=value" line.
std::string escapeKey(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    for (const char c : key) {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '=':
                out += "\\=";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    char hex[5];
                    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
                    out += hex;
                } else {
                    out += c;
                }
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads an escaped key up to the first unescaped '='; pos ends on that '='.
bool unescapeKey(const std::string& line, size_t& pos, std::string& key) {
    key.clear();
    while (pos < line.size() && line[pos] != '=') {
        const char c = line[pos++];
        if (c != '\\') {
            key += c;
            continue;
        }
        if (pos >= line.size()) {
            return false;
        }
        const char e = line[pos++];
        switch (e) {
            case '\\':
                key += '\\';
                break;
            case '=':
                key += '=';
                break;
            case 'n':
                key += '\n';
                break;
            case 'r':
                key += '\r';
                break;
            case 'x': {
                if (pos + 2 > line.size()) {
                    return false;
                }
                const int high = hexDigit(line[pos]);
                const int low = hexDigit(line[pos + 1]);
                if (high < 0 || low < 0) {
                    return false;
                }
                key += static_cast<char>(high * 16 + low);
                pos += 2;
                break;
            }
            default:
                return false;
        }
    }
    return pos < line.size();
}

// A whole decimal number in [min, max] (within the int range): optional '-', then digits only.
bool parseWhole(const std::string& text, long long min, long long max, long long& out) {
    const long long limit = static_cast<long long>(INT_MAX) + 1;
    size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) {
        ++pos;
    }
    if (pos >= text.size()) {
        return false;
    }
    long long value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
        if (value > limit) {
            return false;
        }
    }
    value = negative ? -value : value;
    if (value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<KeyValueStore>(FileUtils::getInstance()->getWritablePath() +
                                               kFileName);
    }
    return slot.get();
}

void KeyValueStore::resetForTests() {
    instanceSlot().reset();
}

KeyValueStore::KeyValueStore(std::string filePath) : filePath_(std::move(filePath)) {
    load();
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    values_[key] = value;
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::string KeyValueStore::serialize(const std::map<std::string, int>& values) {
    std::string text = kHeader;
    text += '\n';
    for (const auto& entry : values) {
        text += escapeKey(entry.first);
        text += '=';
        text += std::to_string(entry.second);
        text += '\n';
    }
    text += "end " + std::to_string(values.size()) + "\n";
    return text;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, int>& values,
                          std::string& reason) {
    values.clear();
    if (text.empty() || text.back() != '\n') {
        reason = "cut off";
        return false;
    }
    std::map<std::string, int> read;
    size_t lineStart = 0;
    size_t lineNumber = 0;
    bool ended = false;
    while (lineStart < text.size()) {
        const size_t lineEnd = text.find('\n', lineStart);
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber);
        if (ended) {
            reason = "text after the end at " + where;
            return false;
        }
        if (lineNumber == 1) {
            if (line != kHeader) {
                reason = "not a store file";
                return false;
            }
            continue;
        }
        if (line.compare(0, 4, "end ") == 0) {
            long long count = 0;
            if (!parseWhole(line.substr(4), 0, INT_MAX, count) ||
                static_cast<size_t>(count) != read.size()) {
                reason = "wrong entry count at " + where;
                return false;
            }
            ended = true;
            continue;
        }
        size_t pos = 0;
        std::string key;
        long long value = 0;
        if (!unescapeKey(line, pos, key) ||
            !parseWhole(line.substr(pos + 1), INT_MIN, INT_MAX, value)) {
            reason = "bad entry at " + where;
            return false;
        }
        if (!read.emplace(std::move(key), static_cast<int>(value)).second) {
            reason = "key repeated at " + where;
            return false;
        }
    }
    if (!ended) {
        reason = "cut off";
        return false;
    }
    values = std::move(read);
    return true;
}

void KeyValueStore::load() {
    values_.clear();
    std::FILE* const file = std::fopen(filePath_.c_str(), "rb");
    if (!file) {
        if (errno != ENOENT) {
            log("KeyValueStore: cannot open %s: %s; the store starts empty", filePath_.c_str(),
                std::strerror(errno));
        }
        return;
    }
    std::string text;
    char buffer[8192];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    std::string reason = "read error";
    if (failed || !parse(text, values_, reason)) {
        log("KeyValueStore: damaged store file %s (%s); read as empty", filePath_.c_str(),
            reason.c_str());
        values_.clear();
    }
}

bool KeyValueStore::flush() {
    const std::string newPath = filePath_ + ".new";
    const int fd = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("KeyValueStore: cannot create %s: %s", newPath.c_str(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename makes it the store.
    const bool written = writeAll(fd, serialize(values_)) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        log("KeyValueStore: cannot write %s: %s", newPath.c_str(), std::strerror(writeErrno));
        ::unlink(newPath.c_str());
        return false;
    }
    if (stopBeforeRename_) {
        return false;
    }
    if (::rename(newPath.c_str(), filePath_.c_str()) != 0) {
        log("KeyValueStore: cannot replace %s: %s", filePath_.c_str(), std::strerror(errno));
        ::unlink(newPath.c_str());
        return false;
    }
    // Makes the rename itself durable.
    const int folder = ::open(folderOf(filePath_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace engine

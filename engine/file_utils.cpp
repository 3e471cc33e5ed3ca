/*
 * Turns resource names into paths and reads or writes whole files. Reads go through
 * fullPathForFilename, which walks the search paths, while writes use the path as given. Search
 * paths and the writable folder are stored through withTrailingSlash, so that a name can simply be
 * appended. The shared instance is made on first use, and resetForTests replaces it with one that
 * writes to a temporary folder.
 */
#include "engine/file_utils.h"

#include "engine/base/log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace engine {

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty; with a slash added it would mean the file system root.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string defaultResourcePath() {
    const char* const fromEnv = std::getenv("SKYROVE_RES");
    // A variable that is set but empty counts as not set.
    if (fromEnv && *fromEnv) {
        return fromEnv;
    }
#ifdef SKYROVE_RES_DIR
    return SKYROVE_RES_DIR;
#else
    return "res";
#endif
}

std::string defaultWritablePath() {
    const char* const fromEnv = std::getenv("SKYROVE_WRITABLE");
    if (fromEnv && *fromEnv) {
        return fromEnv;
    }
    const char* const home = std::getenv("HOME");
    if (home && *home) {
        return std::string(home) + "/.skyrove";
    }
    return (std::filesystem::temp_directory_path() / "skyrove").string();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes, while a folder or a missing
    // path does not.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Temporary writable folders made for tests; each is removed by the next reset or at exit.
struct TestFolder {
    std::string path;
    ~TestFolder() { removeNow(); }
    void removeNow() {
        if (!path.empty()) {
            // With an error_code, file system failures are reported without an exception, which
            // must not escape from the destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
            // Cleared so that a second call, such as the one at exit, does nothing.
            path.clear();
        }
    }
};

TestFolder& testFolder() {
    // As a function-local static it is destroyed at normal program exit, which removes the last
    // test folder.
    static TestFolder folder;
    return folder;
}

}  // namespace

FileUtils::FileUtils(const std::string& writablePath) {
    searchPaths_.push_back(withTrailingSlash(defaultResourcePath()));
    setWritablePath(writablePath);
}

FileUtils* FileUtils::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new FileUtils(defaultWritablePath()));
    }
    return slot.get();
}

void FileUtils::resetForTests() {
    TestFolder& folder = testFolder();
    // The previous folder goes first; the path is then empty, which stands for "no folder" if
    // mkdtemp fails below.
    folder.removeNow();
    std::string pattern = (std::filesystem::temp_directory_path() / "skyrove-test-XXXXXX").string();
    // mkdtemp creates the folder and writes the chosen name over the X characters in place, so
    // pattern must be a writable string.
    if (::mkdtemp(pattern.data())) {
        folder.path = pattern;
    } else {
        log("FileUtils: cannot make a temporary folder: %s", std::strerror(errno));
    }
    instanceSlot().reset(new FileUtils(folder.path.empty() ? defaultWritablePath() : folder.path));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string normalized = withTrailingSlash(path);
    // The comparison is on text after the slash is added: "res" matches "res/", but "./res" counts
    // as another path. A path already present keeps its place even when front is true.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), normalized) != searchPaths_.end()) {
        return;
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), normalized);
    } else {
        searchPaths_.push_back(normalized);
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    // The default resource path goes too, so it must be in the new list if it is still wanted.
    searchPaths_.clear();
    for (const auto& path : paths) {
        addSearchPath(path);
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return {};
    }
    if (filename.front() == '/') {
        return isRegularFile(filename) ? filename : std::string();
    }
    // The first match wins: with "hd/" before "res/", a file "a.png" present in both resolves to
    // "hd/a.png".
    for (const auto& root : searchPaths_) {
        std::string candidate = root + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

void FileUtils::setWritablePath(const std::string& path) {
    // The path is kept even if the folder cannot be created; the failure is only logged here.
    writablePath_ = withTrailingSlash(path);
    if (writablePath_.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error) {
        log("FileUtils: cannot create the writable folder %s: %s", writablePath_.c_str(),
            error.message().c_str());
    }
}

bool FileUtils::readWholeFile(const std::string& filename, std::string& out) const {
    // Cleared up front, so each failure return leaves out empty. An empty file gives the same
    // empty text but returns true.
    out.clear();
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: no file %s", filename.c_str());
        return false;
    }
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buffer[16384];
    size_t got = 0;
    // fread returns 0 both at the end and on an error, so ferror has to tell them apart before the
    // file is closed. A file of 40000 bytes arrives as 16384, 16384 and 7232.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        log("FileUtils: cannot read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string bytes;
    // The result is not checked, so callers cannot tell an empty file from a failed read except by
    // the log. getStringFromFile behaves alike.
    readWholeFile(filename, bytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    readWholeFile(filename, text);
    return text;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeBytes(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data,
                                const std::string& fullPath) const {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& fullPath) const {
    std::FILE* const file = std::fopen(fullPath.c_str(), "wb");
    if (!file) {
        log("FileUtils: cannot create %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // Empty data skips fwrite, since the pointer from an empty vector may be null; the file is
    // still created or truncated.
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // Closing flushes buffered bytes, so a full disk may show up only here. It is done even after
    // a failed write, so the handle is not leaked.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log("FileUtils: cannot write %s", fullPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

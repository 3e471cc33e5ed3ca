#pragma once

#include <string>
#include <vector>

namespace engine {

// Resource look-up through search paths, the writable folder, and whole-file reads and writes.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Search paths back to the default and a fresh temporary writable folder, removed at exit.
    static void resetForTests();

    // The default search path is the resource tree: $SKYROVE_RES, else the build's res/ folder.
    // A path is kept with a trailing '/'; adding one already present does nothing.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Absolute names are taken as they are; others are tried under each search path in order.
    // Empty when no regular file is found.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    // Ends with '/'. Default: $SKYROVE_WRITABLE, else ~/.skyrove/. Created when set.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& path);

    // Whole-file reads through fullPathForFilename; empty (and a log line) when unreadable.
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Writes to the path as given (not searched), replacing the file. False and a log line on
    // failure.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

private:
    explicit FileUtils(const std::string& writablePath);

    bool readWholeFile(const std::string& filename, std::string& out) const;
    bool writeBytes(const char* data, size_t size, const std::string& fullPath) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine

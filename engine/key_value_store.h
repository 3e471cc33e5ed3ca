#pragma once

#include <map>
#include <string>

namespace engine {

// Integer settings by key, kept in one text file in the writable folder. Writes stay in memory
// until flush(), which writes a new file and renames it over the old one, so the file on disk is
// always either the previous flushed state or the new one.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "key_value_store.txt";

    // The store of the writable folder, read on first use.
    static KeyValueStore* getInstance();
    // Forgets the instance (unflushed values are lost, as in a crash); the next getInstance()
    // reads the file again from the writable folder current then.
    static void resetForTests();

    // Reads the file at filePath; a missing file is an empty store, a damaged one is logged and
    // read as empty.
    explicit KeyValueStore(std::string filePath);

    // Absent keys read as defaultValue.
    int getInteger(const std::string& key, int defaultValue = 0) const;
    void setInteger(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    // False (and a log line) when the file could not be written.
    bool flush();

    const std::string& getFilePath() const { return filePath_; }
    // Makes flush() stop after writing the new file, before the rename, as if the process had
    // died there.
    void setStopBeforeRenameForTests(bool stop) { stopBeforeRename_ = stop; }

    // The file's text for a set of values, and back; parse() returns false with a reason for
    // text that is not a whole store file.
    static std::string serialize(const std::map<std::string, int>& values);
    static bool parse(const std::string& text, std::map<std::string, int>& values,
                      std::string& reason);

private:
    void load();

    std::string filePath_;
    std::map<std::string, int> values_;
    bool stopBeforeRename_ = false;
};

}  // namespace engine

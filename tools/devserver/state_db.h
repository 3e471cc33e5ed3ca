#pragma once

#include "devserver/user_store.h"

#include <map>
#include <string>

struct sqlite3;

namespace devserver {

// The players' state in SQLite (WAL mode): one row a user, written in one transaction per
// change and committed before the change is acknowledged, so a kill loses nothing acknowledged.
class StateDb {
public:
    StateDb() = default;
    ~StateDb();
    StateDb(const StateDb&) = delete;
    StateDb& operator=(const StateDb&) = delete;

    // Opens or creates the database at path and reads every user. A JSON state file found
    // there is imported first: the database takes its place and the JSON text is kept beside
    // it as path + ".imported.json". False with the reason when the file is neither.
    bool open(const std::string& path, std::map<std::string, User>& users, long long& nextUid,
              std::string& error);
    bool isOpen() const { return db_ != nullptr; }
    // Users taken over from a JSON state file by open(); -1 when there was none.
    long long imported() const { return imported_; }

    // Writes the user's row and the next fresh uid in one transaction; false (nothing written)
    // when that failed.
    bool put(const User& user, long long nextUid);

private:
    bool openFile(const std::string& path, std::string& error);
    bool readAll(std::map<std::string, User>& users, long long& nextUid, std::string& error);
    bool importJson(const std::string& path, const std::string& text, std::string& error);
    bool exec(const char* sql);
    bool writeRow(const User& user);
    bool writeNextUid(long long nextUid);
    void close();

    sqlite3* db_ = nullptr;
    long long imported_ = -1;
};

}  // namespace devserver

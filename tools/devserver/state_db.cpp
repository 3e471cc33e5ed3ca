/*
 * Keeps user records in an SQLite file and converts a JSON state file found at the same path into
 * one. open() tells the two apart by the first bytes, imports if needed, then runs openFile() and
 * readAll() to fill the caller's map; after that put() stores one user and the uid counter per
 * call. The methods share the one connection db_, which importJson() uses for a temporary database
 * and closes before open() reopens it on the real path.
 */
#include "devserver/state_db.h"

#include "devserver/json_state.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace devserver {

namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // the first 16 bytes, NUL included

// A writer that found the database locked waits this long before the change fails.
constexpr int kBusyMs = 250;

// Run on every open; IF NOT EXISTS leaves a present table as it is, so editing a column here does
// not alter existing databases. Column bn holds User::diamonds; goods, progress and claimed hold
// JSON text.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS users ("
    " uid TEXT PRIMARY KEY NOT NULL, nick TEXT NOT NULL, pic TEXT NOT NULL,"
    " bn INTEGER NOT NULL, star INTEGER NOT NULL, week_start INTEGER NOT NULL,"
    " signed INTEGER NOT NULL, task_day INTEGER NOT NULL, goods TEXT NOT NULL,"
    " progress TEXT NOT NULL, claimed TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Gives null when the SQL does not compile against the current schema, for instance when a column
// is absent; callers test for that.
Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Stmt(s);
}

// Parameters count from 1, while columnText() counts from 0. SQLITE_TRANSIENT makes SQLite copy
// the bytes, so the string may be gone before the statement is stepped.
void bindText(sqlite3_stmt* s, int at, const std::string& text) {
    sqlite3_bind_text(s, at, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its length because sqlite3_column_text() may convert the value, which
// can change the byte count. SQL NULL becomes an empty string.
std::string columnText(sqlite3_stmt* s, int at) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, at));
    return text == nullptr ? std::string() : std::string(text, size_t(sqlite3_column_bytes(s, at)));
}

rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    return doc;
}

void removeDatabase(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::remove((path + suffix).c_str());
}

}  // namespace

StateDb::~StateDb() {
    close();
}

// sqlite3_close_v2 accepts a connection with live statements and frees it after the last is
// finalized; readAll() needs this, as its error path closes while rows still exists.
void StateDb::close() {
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool StateDb::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool StateDb::openFile(const std::string& path, std::string& error) {
    close();
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // The message is read before close(), since a failed open can still leave a handle that
        // owns it and has to be released.
        error = "cannot open the state database " + path + ": " +
                (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyMs);
    // FULL: each commit is on disk before the reply goes out, power loss included.
    Stmt wal = prepare(db_, "PRAGMA journal_mode=WAL");
    const bool walOn =
        wal && sqlite3_step(wal.get()) == SQLITE_ROW && columnText(wal.get(), 0) == "wal";
    wal.reset();
    // The SELECT is only prepared, not stepped: compiling it proves that a users table that was
    // already there has the columns readAll() and writeRow() name.
    if (!walOn || !exec("PRAGMA synchronous=FULL") || !exec(kSchema) ||
        !prepare(db_,
                 "SELECT uid, nick, pic, bn, star, week_start, signed, task_day, goods,"
                 " progress, claimed FROM users LIMIT 0")) {
        error = "state file " + path + " is not a state file (" + sqlite3_errmsg(db_) + ")";
        close();
        return false;
    }
    return true;
}

bool StateDb::open(const std::string& path, std::map<std::string, User>& users, long long& nextUid,
                   std::string& error) {
    imported_ = -1;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        char head[sizeof kSqliteMagic] = {};
        in.read(head, sizeof head);
        const auto got = size_t(in.gcount());
        const bool sqlite =
            got == sizeof head && std::equal(head, head + sizeof head, kSqliteMagic);
        // A missing or empty file goes straight on to openFile(), where SQLite starts a new
        // database. A 5-byte file cannot hold the 16-byte header, so it is tried as JSON.
        if (got > 0 && !sqlite) {
            // Not a database: the JSON state file of earlier versions, or nothing we know.
            in.clear();
            // Reading a file shorter than the header set the fail bit; without the clear() above,
            // this seek would fail and the text would come out empty.
            in.seekg(0);
            std::stringstream text;
            text << in.rdbuf();
            if (!importJson(path, text.str(), error))
                return false;
        }
    }
    return openFile(path, error) && readAll(users, nextUid, error);
}

// The parsed users go only into the new database; the caller's map is filled later by readAll(),
// as for any other start.
bool StateDb::importJson(const std::string& path, const std::string& text, std::string& error) {
    std::map<std::string, User> users;
    long long nextUid = 0;
    if (!parseJsonState(text, users, nextUid)) {
        error = "state file " + path + " is not a state file";
        return false;
    }
    // Built beside the JSON file and renamed over it: a kill during the import leaves the JSON
    // file in place, imported again on the next start.
    const std::string building = path + ".import";
    // An interrupted import may have left a partial database under this name.
    removeDatabase(building);
    if (!openFile(building, error))
        return false;
    // One transaction for all users: after the first failed write the && chain skips the rest,
    // COMMIT included, and closing the connection discards what was written.
    bool ok = exec("BEGIN IMMEDIATE");
    for (const auto& [uid, user] : users)
        ok = ok && writeRow(user);
    ok = ok && writeNextUid(nextUid) && exec("COMMIT");
    close();  // the last connection's close folds the log into the file
    std::error_code ec;
    // Must come before the rename, which replaces the JSON file. If the copy fails, ec stops the
    // rename and the JSON file stays in place.
    std::filesystem::copy_file(path, path + ".imported.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (!ok || ec || std::rename(building.c_str(), path.c_str()) != 0) {
        removeDatabase(building);
        error = "state file " + path + " could not be imported";
        return false;
    }
    // The main file has been renamed by now, so this clears only side files still carrying the
    // .import name.
    removeDatabase(building);
    imported_ = (long long)users.size();
    return true;
}

bool StateDb::readAll(std::map<std::string, User>& users, long long& nextUid, std::string& error) {
    users.clear();
    Stmt rows = prepare(db_,
                        "SELECT uid, nick, pic, bn, star, week_start, signed, task_day, goods,"
                        " progress, claimed FROM users");
    // Starts as an error so that a null rows statement, which skips the loop, is reported as a
    // failure and not taken for an empty table.
    int rc = SQLITE_ERROR;
    while (rows && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = rows.get();
        User user;
        user.uid = columnText(s, 0);
        user.nick = columnText(s, 1);
        user.pic = columnText(s, 2);
        user.diamonds = sqlite3_column_int(s, 3);
        user.stars = sqlite3_column_int(s, 4);
        user.weekStart = sqlite3_column_int64(s, 5);
        // Only bits 0 to 6 stand for days: a stored 0x83 is read as 0x03.
        user.signedMask = sqlite3_column_int(s, 6) & 0x7f;
        user.taskDay = sqlite3_column_int64(s, 7);
        readGoods(parsed(columnText(s, 8)), user);
        readProgress(parsed(columnText(s, 9)), user);
        readClaimed(parsed(columnText(s, 10)), user);
        users[user.uid] = user;
    }
    if (rc != SQLITE_DONE) {
        error = std::string("state database not readable: ") + sqlite3_errmsg(db_);
        close();
        return false;
    }
    Stmt meta = prepare(db_, "SELECT value FROM meta WHERE name = 'nextUid'");
    // The floor for the counter: without a meta row it stays 10000001, while a stored 10000042
    // wins.
    nextUid = 10000001;
    if (meta && sqlite3_step(meta.get()) == SQLITE_ROW)
        nextUid = std::max<long long>(nextUid, sqlite3_column_int64(meta.get(), 0));
    return true;
}

bool StateDb::writeRow(const User& u) {
    Stmt s = prepare(db_,
                     "INSERT OR REPLACE INTO users (uid, nick, pic, bn, star, week_start, signed,"
                     " task_day, goods, progress, claimed) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    if (!s)
        return false;
    bindText(s.get(), 1, u.uid);
    bindText(s.get(), 2, u.nick);
    bindText(s.get(), 3, u.pic);
    sqlite3_bind_int(s.get(), 4, u.diamonds);
    sqlite3_bind_int(s.get(), 5, u.stars);
    sqlite3_bind_int64(s.get(), 6, u.weekStart);
    sqlite3_bind_int(s.get(), 7, u.signedMask);
    sqlite3_bind_int64(s.get(), 8, u.taskDay);
    bindText(s.get(), 9, goodsColumn(u));
    bindText(s.get(), 10, progressColumn(u));
    bindText(s.get(), 11, claimedColumn(u));
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool StateDb::writeNextUid(long long nextUid) {
    Stmt s = prepare(db_, "INSERT OR REPLACE INTO meta (name, value) VALUES ('nextUid', ?)");
    if (!s)
        return false;
    sqlite3_bind_int64(s.get(), 1, nextUid);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool StateDb::put(const User& user, long long nextUid) {
    if (db_ == nullptr)
        return false;
    // IMMEDIATE takes the write lock here, so a lock held by another connection fails the change
    // before any row is touched.
    if (!exec("BEGIN IMMEDIATE"))
        return false;
    if (writeRow(user) && writeNextUid(nextUid) && exec("COMMIT"))
        return true;
    // Ends the transaction a failed step left open; otherwise the next BEGIN on this connection
    // would be refused.
    exec("ROLLBACK");
    return false;
}

}  // namespace devserver

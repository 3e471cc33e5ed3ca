#pragma once

#include "devserver/catalog.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// The request-key material of one login. Kept in memory only: a restart makes every client
// log in again before its encrypted requests are understood.
struct KeyMaterial {
    std::string ck;
    std::string ci;
    long long ct = 0;
    std::string key;  // requestKey(ck, ct)
};

struct User {
    std::string uid;
    std::string nick;
    std::string pic;
    int diamonds = 200;
    int stars = 0;
    std::map<std::string, Goods> goods;
    long long weekStart = -1;  // epoch day the sign-in week began
    int signedMask = 0;        // bit d: day d of the week signed
    long long taskDay = -1;    // epoch day the daily tasks count for
    std::map<std::string, int> progress;
    std::set<std::string> claimed;
    KeyMaterial keys[2];  // current, previous
};

class StateDb;

// Every user's state, in memory and, with a state file, in its database. A change is made on a
// copy of the user and committed: stored first, then taken into memory.
class UserStore {
public:
    using Clock = std::function<long long()>;  // ms since the epoch

    explicit UserStore(std::string stateFile = "", Clock now = {});
    ~UserStore();
    UserStore(const UserStore&) = delete;
    UserStore& operator=(const UserStore&) = delete;

    // A missing file is an empty store; an unreadable one fails, so that it is never
    // overwritten with less than it held. A JSON state file is imported into the database.
    bool load(std::string& error);
    // Users taken over from a JSON state file by load(); -1 when there was none.
    long long imported() const;

    // Stores the changed user and takes it into memory; false (memory unchanged) when it
    // could not be written.
    bool commit(const User& user);

    User* find(const std::string& uid);
    // A new player's record with the starting goods, not yet stored.
    User fresh(const std::string& uid) const;
    std::string newUid();

    // Users by stars, most first; ties by uid.
    std::vector<const User*> ranked() const;

    long long nowMs() const;
    long long today() const;

    // Starts a new sign-in week and resets the daily tasks when their day is over.
    void rollOver(User& user);
    // Day states 1 to 7 as digits from the right, then the signed count as the 8th digit.
    int signInCode(User& user);
    int taskState(User& user, const TaskDef& task);
    int taskProgress(User& user, const TaskDef& task);
    int claimableTasks(User& user);
    void recordResult(User& user, int resultType);

    // Applies one goods change; false (and nothing changed) with the reason when refused.
    bool applyGoods(User& user, const std::string& id, int num, int day, std::string& why);
    // Marks today (kd 0) or the missed day kd (1 to 7) signed; false when not possible.
    bool signDay(User& user, int kd, std::string& why);
    bool claimTask(User& user, const std::string& id, std::string& why);

private:
    std::string stateFile_;
    Clock now_;
    std::unique_ptr<StateDb> db_;
    std::map<std::string, User> users_;
    long long nextUid_ = 10000001;
};

}  // namespace devserver

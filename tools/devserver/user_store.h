#pragma once

#include "catalog.h"

#include <functional>
#include <map>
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

// Every user's state, optionally kept in a JSON file that is rewritten (atomically) after
// every change.
class UserStore {
public:
    using Clock = std::function<long long()>;  // ms since the epoch

    explicit UserStore(std::string stateFile = "", Clock now = {});

    // A missing file is an empty store; an unreadable one fails, so that it is never
    // overwritten with less than it held.
    bool load(std::string& error);
    bool save();

    User* find(const std::string& uid);
    User& create(const std::string& uid);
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
    std::map<std::string, User> users_;
    long long nextUid_ = 10000001;
};

}  // namespace devserver

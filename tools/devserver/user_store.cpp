/*
 * Holds the users in a map and applies the rules for sign-in weeks, tasks and goods to a User the
 * caller passes in. Those rule methods do not touch the map or the database; a caller changes a
 * copy and hands it to commit(), which writes through StateDb when a state file is in use and then
 * replaces the record in the map. load() has to run before the first commit for the state file to
 * be used. Days are counted from the epoch by the injected clock.
 */
#include "devserver/user_store.h"

#include "devserver/state_db.h"

#include <algorithm>
#include <chrono>

namespace devserver {

namespace {

constexpr long long kDayMs = 86400000;

long long systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool isWin(int resultType) {
    return resultType == 2 || resultType == 23 || resultType == 25;
}
bool isLoss(int resultType) {
    return resultType == 1 || resultType == 24 || resultType == 26;
}

}  // namespace

UserStore::UserStore(std::string stateFile, Clock now)
    : stateFile_(std::move(stateFile)), now_(now ? std::move(now) : Clock(systemMs)) {}

// Defined here because the header only declares StateDb, and unique_ptr needs the complete type to
// delete it.
UserStore::~UserStore() = default;

long long UserStore::nowMs() const {
    return now_();
}

// Whole UTC days since the epoch, so the day changes at 00:00 UTC whatever the local time zone.
long long UserStore::today() const {
    return nowMs() / kDayMs;
}

// The pointer leads into the map: a later commit() of the same uid overwrites the record it points
// to.
User* UserStore::find(const std::string& uid) {
    const auto it = users_.find(uid);
    return it == users_.end() ? nullptr : &it->second;
}

User UserStore::fresh(const std::string& uid) const {
    User user;
    user.uid = uid;
    user.nick = "玩家" + (uid.size() > 4 ? uid.substr(uid.size() - 4) : uid);
    for (const char* id : {"s0", "s1", "s2", "s3"}) {
        user.goods[id] = Goods{0, 0, id, 3, 1};
    }
    user.goods["p0"] = Goods{0, 0, "p0", 1, 2};
    user.goods["t0"] = Goods{0, 0, "t0", 1, 3};
    return user;
}

// Skips numbers already in use as uids: with "10000001" present it returns "10000002". The
// advanced counter reaches the database only with the next commit().
std::string UserStore::newUid() {
    while (users_.count(std::to_string(nextUid_)) != 0)
        ++nextUid_;
    return std::to_string(nextUid_++);
}

// The map yields users in uid order and the stable sort keeps that order among equal stars. The
// pointers refer to the store's own records.
std::vector<const User*> UserStore::ranked() const {
    std::vector<const User*> out;
    for (const auto& [uid, user] : users_)
        out.push_back(&user);
    std::stable_sort(out.begin(), out.end(),
                     [](const User* a, const User* b) { return a->stars > b->stars; });
    return out;
}

void UserStore::rollOver(User& user) {
    const long long day = today();
    // A week runs seven days from the day it was started, not from a fixed weekday: begun on day
    // 20000 it covers up to 20006, and 20007 starts a new one. A day before weekStart, after the
    // clock was set back, also restarts it.
    if (user.weekStart < 0 || day < user.weekStart || day - user.weekStart >= 7) {
        user.weekStart = day;
        user.signedMask = 0;
    }
    if (user.taskDay != day) {
        user.taskDay = day;
        for (const TaskDef& t : taskDefs()) {
            if (t.list == 1) {
                user.progress.erase(t.id);
                user.claimed.erase(t.id);
            }
        }
    }
}

// Digit states are 0 for a coming day, 1 missed, 2 today and still open, 3 signed. On the third
// day with only the first signed, the digits add up to 3 + 10 + 200, and one signed day adds
// 10000000, giving 10000213.
int UserStore::signInCode(User& user) {
    rollOver(user);
    const int todayIndex = int(today() - user.weekStart);
    int code = 0;
    int count = 0;
    int power = 1;
    for (int d = 0; d < 7; ++d) {
        const bool done = (user.signedMask >> d) & 1;
        int state = 0;
        if (done) {
            state = 3;
            ++count;
        } else if (d < todayIndex) {
            state = 1;
        } else if (d == todayIndex) {
            state = 2;
        }
        code += state * power;
        power *= 10;
    }
    return code + count * power;
}

int UserStore::taskProgress(User& user, const TaskDef& task) {
    rollOver(user);
    // Every request of a user comes after its login.
    if (task.counter == TaskCounter::Logins)
        return task.target;
    const auto it = user.progress.find(task.id);
    // A task without an entry counts as 0, and a stored count above the target is cut to it.
    return std::min(task.target, it == user.progress.end() ? 0 : it->second);
}

int UserStore::taskState(User& user, const TaskDef& task) {
    if (user.claimed.count(task.id) != 0)
        return 2;
    return taskProgress(user, task) >= task.target ? 1 : 0;
}

int UserStore::claimableTasks(User& user) {
    int n = 0;
    for (const TaskDef& t : taskDefs())
        n += taskState(user, t) == 1 ? 1 : 0;
    return n;
}

// A result type in neither list counts for no task. Wins advance both match and win tasks, losses
// only match tasks.
void UserStore::recordResult(User& user, int resultType) {
    if (!isWin(resultType) && !isLoss(resultType))
        return;
    rollOver(user);
    for (const TaskDef& t : taskDefs()) {
        if (t.counter == TaskCounter::Matches ||
            (t.counter == TaskCounter::Wins && isWin(resultType))) {
            int& count = user.progress[t.id];
            count = std::min(count + 1, t.target);
        }
    }
}

// Three kinds of goods: "bn" changes the diamonds, type 1 is a counted stock, and other known
// types are owned for a time or, with expire 0, for good.
bool UserStore::applyGoods(User& user, const std::string& id, int num, int day, std::string& why) {
    if (id == "bn") {
        // Added in long long so that the range check sees the true sum instead of an overflowed
        // int.
        const long long after = (long long)user.diamonds + num;
        if (after < 0 || after > 2000000000) {
            why = "diamonds would be " + std::to_string(after);
            return false;
        }
        user.diamonds = int(after);
        return true;
    }
    const int type = goodsType(id);
    if (type == 0) {
        why = "unknown goods \"" + id + "\"";
        return false;
    }
    if (day < 0 || day > 36500) {
        why = "bad day " + std::to_string(day);
        return false;
    }
    const auto it = user.goods.find(id);
    if (type == 1) {
        const long long after = (it == user.goods.end() ? 0LL : it->second.num) + (long long)num;
        if (after < 0 || after > 2000000000) {
            why = id + " would be " + std::to_string(after);
            return false;
        }
        Goods& g = user.goods[id];
        g = Goods{0, 0, id, int(after), 1};
        return true;
    }
    if (num < 0) {
        why = "cannot take away " + id;
        return false;
    }
    if (num == 0)
        return true;
    if (day > 0) {
        const long long span = day * kDayMs;
        if (it == user.goods.end()) {
            // A timed grant ends day * 86400000 ms from now. Goods already held for good have
            // expire 0 and are left unchanged, so a timed grant cannot shorten them.
            user.goods[id] = Goods{day, nowMs() + span, id, 1, type};
        } else if (it->second.expire != 0) {
            // A lapsed grant counts from now, not from its old end.
            it->second.expire = std::max(it->second.expire, nowMs()) + span;
            it->second.day += day;
        }
        return true;
    }
    user.goods[id] = Goods{0, 0, id, 1, type};
    return true;
}

bool UserStore::signDay(User& user, int kd, std::string& why) {
    const int code = signInCode(user);
    // signInCode() has already rolled the week over, so weekStart is current here. With code
    // 10000213, kd 2 gives index 1 and digit 1, a missed day that may be signed; kd 1 meets digit
    // 3 and is refused.
    const int index = kd > 0 ? kd - 1 : int(today() - user.weekStart);
    if (index < 0 || index > 6) {
        why = "no such sign-in day " + std::to_string(kd);
        return false;
    }
    int state = code;
    for (int k = 0; k < index; ++k)
        state /= 10;
    state %= 10;
    const int wanted = kd > 0 ? 1 : 2;
    if (state != wanted) {
        why = "day " + std::to_string(index + 1) + " is in state " + std::to_string(state);
        return false;
    }
    user.signedMask |= 1 << index;
    return true;
}

bool UserStore::claimTask(User& user, const std::string& id, std::string& why) {
    for (const TaskDef& t : taskDefs()) {
        if (t.id != id)
            continue;
        if (taskState(user, t) != 1) {
            why = "task " + id + " cannot be claimed";
            return false;
        }
        user.claimed.insert(id);
        return true;
    }
    why = "unknown task \"" + id + "\"";
    return false;
}

// Without a state file db_ stays null, and commit() then works in memory alone.
bool UserStore::load(std::string& error) {
    if (stateFile_.empty())
        return true;
    db_ = std::make_unique<StateDb>();
    if (!db_->open(stateFile_, users_, nextUid_, error)) {
        db_.reset();
        return false;
    }
    return true;
}

long long UserStore::imported() const {
    return db_ ? db_->imported() : -1;
}

bool UserStore::commit(const User& user) {
    if (db_ && !db_->put(user, nextUid_))
        return false;
    users_[user.uid] = user;
    return true;
}

}  // namespace devserver

/*
 * Keeps propMap, the diamond balance and the equipped skin and head in step with grants and with
 * the login list. The login list is merged in and the equipped numbers are checked against the
 * result; later changes go through addProNumber, which tells the screens with a notification.
 * Equipped numbers are written to local storage whenever they are set here.
 */
#include "common/goods_inventory.h"

#include <cstdint>
#include <limits>

#include "common/globals.h"
#include "common/local_data.h"
#include "common/time_helpers.h"
#include "engine/base/log.h"
#include "engine/notification_center.h"

namespace {

// 24 * 60 * 60 * 1000; expire and getTime() have to count in the same milliseconds.
constexpr std::int64_t kDayMs = 86400000;

bool isUntimed(const PropInfo& p) {
    return p.day == 0 && p.expire == 0;
}

// Counts from the server can be anything; a sum past the int range stops at its end.
int addCounts(int a, int b) {
    // Widened before adding, since overflow of a signed int is undefined: 2147483647 + 1 is held
    // exactly here and then clamped to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

// The number after the kind letter ("p3" gives 3); 0 (the default) when there is none.
int numberAfterKind(const std::string& id) {
    int n = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        const char c = id[i];
        // The bound, 214748363, leaves room for one more digit: 2147483630 + 9 still fits an int.
        // A lone letter skips the loop and gives 0 without a log line.
        if (c < '0' || c > '9' || n > (std::numeric_limits<int>::max() - 9) / 10) {
            engine::log("goods id %s has no number, default equipped", id.c_str());
            return 0;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

bool isHeld(const std::string& id) {
    return propMap.find(id) != propMap.end();
}

}  // namespace

void addProNumber(const PropInfo& p) {
    if (p.num == 0) {
        return;
    }
    const auto held = propMap.find(p.id);
    // Types 0 and 1 pass even when untimed, so their counts can still change.
    if (held != propMap.end() && isUntimed(held->second) && held->second.type > 1) {
        return;
    }
    if (p.type == 2) {
        selectSkin = numberAfterKind(p.id);
        setDataToLocal("selectSkin", selectSkin);
    } else if (p.type == 3) {
        selectHead = numberAfterKind(p.id);
        setDataToLocal("selectHead", selectHead);
    }

    if (p.id == "bn") {
        coinNumber = addCounts(coinNumber, p.num);
    } else {
        // The cast comes before the product because 25 days already make 2160000000 ms, more than
        // an int holds.
        const std::int64_t duration = static_cast<std::int64_t>(p.day) * kDayMs;
        const bool timedGrant = !isUntimed(p);
        if (held == propMap.end()) {
            PropInfo entry;
            entry.expire = timedGrant ? getTime() + duration : 0;
            entry.id = p.id;
            entry.num = p.num;
            entry.type = p.type;
            propMap.emplace(p.id, entry);
        } else if (timedGrant) {
            // Counted from the old end, even one in the past.
            if (!isUntimed(held->second)) {
                // Only an entry that already has an end is moved; adding to the 0 of an untimed
                // one would give it an end.
                held->second.expire += duration;
            }
        } else {
            // Both fields are cleared because isUntimed tests both; the timed entry is now held
            // without an end.
            held->second.day = 0;
            held->second.expire = 0;
            held->second.num = addCounts(held->second.num, p.num);
        }
    }
    // Posted last, so observers read the updated balance, inventory and equipped numbers.
    engine::NotificationCenter::getInstance()->postNotification("changeProp");
}

// Entries already in the map stay unless the list names them, and the later of two entries with
// one id wins.
void parsePropNumber(const std::vector<PropInfo>& list) {
    for (const PropInfo& p : list) {
        if (p.type == -1) {
            continue;
        }
        if (p.id == "bn") {
            engine::log("diamonds in the goods list skipped");
            continue;
        }
        propMap[p.id] = p;
    }

    bool kinds[7] = {};
    for (const auto& entry : propMap) {
        // Types come from outside and index a seven-element array, so the range is checked first.
        if (entry.second.type >= 0 && entry.second.type < 7) {
            kinds[entry.second.type] = true;
        }
    }
    const struct {
        int type;
        const char* id;
    } defaults[] = {{2, "p0"}, {3, "t0"}, {5, "z0"}, {6, "q0"}};
    for (const auto& d : defaults) {
        if (kinds[d.type]) {
            // Zero day and expire make the default untimed, replacing any entry the list gave for
            // that id.
            propMap[d.id] = PropInfo{0, 0, d.id, 1, d.type};
        }
    }

    // Runs after the defaults are added, so an equipped p0 is found when skins are present. With
    // selectSkin 3 and no "p3", it becomes 0.
    if (!isHeld("p" + std::to_string(selectSkin))) {
        selectSkin = 0;
        setDataToLocal("selectSkin", selectSkin);
    }
    if (!isHeld("t" + std::to_string(selectHead))) {
        selectHead = 0;
        setDataToLocal("selectHead", selectHead);
    }
}

bool checkGoodsIsPerpetual(const std::string& id) {
    const auto held = propMap.find(id);
    // Looks at expire alone, not at day as isUntimed does.
    return held != propMap.end() && held->second.type != 1 && held->second.expire == 0;
}

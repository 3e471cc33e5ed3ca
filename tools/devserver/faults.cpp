/*
 * Ties the switch names to the atomic fields of Faults through one table, which lookup, reset and
 * output all walk. A new switch needs a row there, or set refuses its name and reset and write
 * pass it by. apply checks all pairs through accepts before it stores the first.
 */
#include "devserver/faults.h"

#include "devserver/json_writer.h"
#include "devserver/query.h"

#include <climits>

namespace devserver {

namespace {

struct Entry {
    const char* name;
    // A pointer to member names a field without an object, so one table serves every Faults
    // instance.
    std::atomic<int> Faults::*field;
};

const Entry kEntries[] = {
    {"withhold_pong", &Faults::withholdPong}, {"reply_delay_ms", &Faults::replyDelayMs},
    {"drop_frames", &Faults::dropFrames},     {"refuse_connections", &Faults::refuseConnections},
    {"match_207", &Faults::match207},         {"warn_209", &Faults::warn209},
    {"api_fail", &Faults::apiFail},           {"api_fail_code", &Faults::apiFailCode},
    {"api_delay_ms", &Faults::apiDelayMs},    {"drop_after_pong", &Faults::dropAfterPong},
};

}  // namespace

std::atomic<int>* Faults::find(const std::string& name) {
    for (const Entry& e : kEntries) {
        if (name == e.name)
            return &(this->*e.field);
    }
    return nullptr;
}

const std::atomic<int>* Faults::find(const std::string& name) const {
    // The cast is sound because the other find only looks up an address and writes nothing.
    return const_cast<Faults*>(this)->find(name);
}

bool Faults::accepts(const std::string& name, const std::string& value) const {
    const auto number = parseInteger(value);
    return find(name) != nullptr && number && *number >= INT_MIN && *number <= INT_MAX;
}

bool Faults::set(const std::string& name, const std::string& value) {
    if (!accepts(name, value))
        return false;
    // accepts has already shown that the name exists and the number fits an int, so neither
    // dereference can fail.
    find(name)->store(int(*parseInteger(value)));
    return true;
}

bool Faults::apply(const std::string& query, std::string& bad) {
    // All or nothing: a bad pair leaves every switch as it was.
    const Query q = parseQueryText(query);
    for (const auto& [name, value] : q.params) {
        if (!accepts(name, value)) {
            bad = name + "=" + value;
            return false;
        }
    }
    // Each store is atomic by itself; a reader may see the first pair set before the second.
    for (const auto& [name, value] : q.params)
        set(name, value);
    return true;
}

void Faults::reset() {
    for (const Entry& e : kEntries)
        (this->*e.field).store(0);
}

void Faults::write(JsonWriter& w) const {
    for (const Entry& e : kEntries)
        w.field(e.name, (this->*e.field).load());
}

}  // namespace devserver

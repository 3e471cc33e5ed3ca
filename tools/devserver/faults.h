#pragma once

#include <atomic>
#include <string>

namespace devserver {

class JsonWriter;

// Switches that make the server misbehave on purpose, for tests. Set at start from the command
// line and at run time through GET /control; every switch is a whole number, 0 = off.
class Faults {
public:
    std::atomic<int> withholdPong{0};       // "withhold_pong": pings (101) get no 201
    std::atomic<int> replyDelayMs{0};       // "reply_delay_ms": match-server frames go out late
    std::atomic<int> dropFrames{0};         // "drop_frames": the next N frames received close
                                            // their connection unanswered
    std::atomic<int> refuseConnections{0};  // "refuse_connections": "/qevsocket" upgrades get 503
    std::atomic<int> match207{0};           // "match_207": a match request (102) gets 207
    std::atomic<int> warn209{0};            // "warn_209": every pairing is followed by a 209
                                            // with this "type"
    std::atomic<int> apiFail{0};            // "api_fail": every game API request fails ...
    std::atomic<int> apiFailCode{0};        // "api_fail_code": ... with this "code"
    std::atomic<int> apiDelayMs{0};         // "api_delay_ms": game API replies go out late
    std::atomic<int> dropAfterPong{0};      // "drop_after_pong": the connection of this uid is
                                            // closed right after its next pong (once)

    // Sets one switch by name; false (nothing changed) for an unknown name or a value that is
    // not a whole number.
    bool set(const std::string& name, const std::string& value);
    // Whether set() would take this pair.
    bool accepts(const std::string& name, const std::string& value) const;
    // "name=value&name=value", all or nothing; false with the first pair it could not take.
    bool apply(const std::string& query, std::string& bad);
    void reset();
    // Every switch as a member of the object being written.
    void write(JsonWriter& w) const;

private:
    std::atomic<int>* find(const std::string& name);
    const std::atomic<int>* find(const std::string& name) const;
};

}  // namespace devserver

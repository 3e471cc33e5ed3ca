#pragma once

#include "devserver/faults.h"
#include "devserver/log.h"
#include "devserver/user_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {

using ConnId = uint64_t;

// Where the match server's frames go; the network layer in the program, a recorder in tests
// and the fuzz target.
class MatchTransport {
public:
    virtual ~MatchTransport() = default;
    virtual void send(ConnId conn, const std::string& text) = 0;
    // Closes the connection at once, without a close frame.
    virtual void close(ConnId conn) = 0;
    // Closes the connection once what was sent to it has gone out.
    virtual void closeAfterSent(ConnId conn) { close(conn); }
};

// The match server's rules, without sockets: pairing by queue code "gf", tables, relays to the
// other member of a table, and the fault switches that act on frames. Not thread-safe: one
// thread calls it.
struct MatchSettings {
    long long waitWindowMs = 10000;  // how long a match request waits for a partner
    // A table neither member has had a connection to for this long is dissolved. The client
    // reconnects within about 20 s, three times at most, so this is a few times that.
    long long tableIdleMs = 120000;
    size_t maxMpBytes = 4096;  // a match request's "mp", kept with its table
    // Relays to a table member without a connection wait for its next one, up to this many
    // frames and bytes.
    size_t maxHeldFrames = 1000;
    size_t maxHeldBytes = 4 << 20;
    bool logFrames = false;  // a log line per frame received and sent
};

class MatchServer {
public:
    using Clock = std::function<long long()>;  // ms, monotonic

    MatchServer(MatchTransport& transport, Faults& faults, UserStore* store, const Log& log,
                Clock clock = {}, MatchSettings settings = {});

    void onOpen(ConnId conn);
    void onFrame(ConnId conn, const std::string& text);
    void onClose(ConnId conn);
    // Ends the waits that are over and dissolves the tables left without connections; the
    // network layer calls it now and then, frames call it too.
    void sweep();

    // Sends the fair-play warning (209) with this "type" to every open connection.
    void warnAll(int type);
    // Closes every open connection at once.
    void dropAll();

    size_t waiting() const { return queue_.size(); }
    size_t tableCount() const { return tables_.size(); }
    size_t connectionCount() const { return conns_.size(); }

private:
    struct Conn {
        std::string uid;
        long long bound = 0;  // order of binding; the newest connection of a uid wins
    };
    struct Player {
        std::string uid;
        std::string gf;
        std::string nick;
        std::string pic;
        int vip = 0;
        std::string mp;  // the "mp" object of the match request, as compact JSON text
        long long since = 0;
    };
    struct Table {
        int id = 0;
        Player host;  // isFirst 0; its "mp" goes to both
        Player guest;
        long long lastConnected = 0;  // when a member last had a connection
    };

    void sendTo(const std::string& uid, const std::string& text);
    void relayTo(const std::string& uid, const std::string& text);
    void bind(ConnId conn, Conn& c, const std::string& uid);
    // The drop_after_pong switch, taken (and cleared) when it names this uid.
    bool takeDropAfterPong(const std::string& uid);
    // Closes the connection once its pong is written.
    void dropAfterPong(ConnId conn, const std::string& uid);
    void sendOn(ConnId conn, const std::string& text);
    void expireQueue();
    void reclaimTables();
    bool connected(const std::string& uid) const;
    void refuse(ConnId conn, const char* why);
    void leaveQueue(const std::string& uid);
    void dissolve(const std::string& uid, const char* why);
    void seat(const Player& host, const Player& guest);
    void announce(const Table& table);
    Table* tableOf(const std::string& uid);
    const std::string* otherMember(const std::string& uid);

    MatchTransport& transport_;
    Faults& faults_;
    UserStore* store_;
    const Log& log_;
    Clock clock_;
    MatchSettings settings_;
    std::map<ConnId, Conn> conns_;
    std::map<std::string, ConnId> newestOfUid_;  // where frames for a uid go
    std::vector<Player> queue_;
    std::map<int, Table> tables_;
    std::map<std::string, int> tableByUid_;
    struct Held {
        std::vector<std::string> frames;
        size_t bytes = 0;
    };
    std::map<std::string, Held> held_;  // relays waiting for a connection
    std::set<ConnId> closing_;  // dropped by a switch; frames still read from them are ignored
    int nextTable_ = 1;
    long long bindCount_ = 0;
};

}  // namespace devserver

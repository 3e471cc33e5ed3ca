#pragma once

#include "devserver/faults.h"
#include "devserver/log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace devserver {

struct Options {
    uint16_t port = 0;  // 0 picks a free port
    std::string tlsCert;
    std::string tlsKey;     // both or neither; with them the port also speaks TLS
    std::string stateFile;  // empty: state in memory only
    std::string faults;     // initial switches, "name=value&name=value"
    long long matchWaitMs = 10000;
    long long tableIdleMs = 120000;   // a table without connections for this long is dissolved
    int ladderPlayers = 150;          // regulars listed in the rank list beside real players
    size_t maxQueuedBytes = 4 << 20;  // a connection with more waiting to go out is closed
    bool logFrames = false;           // a log line per match-server frame in and out
    LogSink log;                      // default: stderr
};

// The game API, the avatars, the match server and the control endpoint on one loopback port,
// served by one network thread.
class Server {
public:
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1 and starts serving; returns the port. Throws std::runtime_error when the
    // port, the TLS files, the state file or the fault switches are unusable.
    uint16_t start(const Options& options);
    // Closes every connection and joins the network thread; safe to call twice.
    void stop();

    uint16_t port() const;
    Faults& faults();

    struct Impl;  // the network layer's state, known to server.cpp only

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver

#pragma once

#include <string>

namespace host {

// Holds the virtual clock while the network works, so that a reply that comes a few frames
// later on one run than on another still reaches the game at the same engine time: one seed
// then repeats a match byte for byte. Held: an HTTP request in flight, a connection opening, a
// ping or match request written to an open connection and not yet answered. A wait gives up
// after `capSeconds` of wall time, and time flows again until the network has nothing open or
// makes progress, so the game's own time-outs still work against a server that stays silent.
class TimeHold {
public:
    explicit TimeHold(double capSeconds = kDefaultCap);
    ~TimeHold();
    TimeHold(const TimeHold&) = delete;
    TimeHold& operator=(const TimeHold&) = delete;

    static constexpr double kDefaultCap = 2.0;

    // Whether the next frame takes no engine time: waits (wall clock) until something has been
    // handed to the engine thread, or the cap passes.
    bool holdBeforeFrame();
    // The network has something open that the game waits on.
    static bool networkBusy();
    // The frames that await an answer: pings (101) and match requests (102).
    static bool expectsAnswer(const std::string& text);

    int getWaitsGivenUp() const { return givenUp_; }

private:
    double cap_;
    bool waitingGaveUp_ = false;
    int givenUp_ = 0;
};

}  // namespace host

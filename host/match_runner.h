#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "board/overData.h"
#include "host/autoplay_driver.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_watch.h"
#include "host/results_reader.h"
#include "host/time_hold.h"

class gameScene;

namespace host {

struct MatchOutcome {
    bool loggedIn = false;     // the lobby's buttons became live
    double loginSeconds = 0;   // engine seconds from the launch until then
    bool finished = false;  // the board handed its result over
    overData result;
    double seconds = 0;  // engine seconds from the board's entry to the hand-over
    long frames = 0;
    int rolls = 0;
    int taps = 0;
    // The results panel: this player's stars before and after its change, the badge it shows,
    // and whether "back" led to a live lobby.
    bool panelShown = false;
    int starsBefore = 0;
    int starsAfter = 0;
    BadgeReading badge;
    bool backInLobby = false;
};

// One match against the computer, from the launch of the application through the lobby's login
// to the board's hand-over of its result. This player's seat is played by the autoplay driver.
class MatchRunner {
public:
    explicit MatchRunner(MatchOptions options);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Called for every event and every roll's readable summary.
    void setEventSink(MatchWatch::EventSink sink) { events_ = std::move(sink); }
    void setRollSink(MatchWatch::RollSink sink) { rolls_ = std::move(sink); }

    // The phone's part: clock, library load (then the servers of the options) and surface; the
    // lobby runs. False when the application cannot be launched.
    bool launch();
    // Frames until the lobby's buttons are live and a person's second has passed. False when the
    // login does not complete within the options' limit or the engine ends.
    bool logIn();
    // The match set-up as the lobby makes it (computer opponents), then the board scene.
    void enterBoard();
    // One frame, then the watch and the driver. False once the result is handed over, the limit
    // has passed or the engine has ended.
    bool step();
    // After the hand-over: reads the results panel once a person has looked at it, taps "back"
    // and waits for the lobby's buttons and a person's glance. False when the panel or the
    // lobby does not come within the options' limit.
    bool backToLobby();
    // launch, logIn, then for each match: enterBoard, step until done and backToLobby. The
    // outcome of the last match played.
    MatchOutcome run();
    // Ends the engine: the board leaves with whatever it still had scheduled.
    void tearDown();

    gameScene* board() const;
    const MatchOutcome& outcome() const { return outcome_; }
    // The lobby's loading overlay is gone: its buttons take taps.
    static bool lobbyLive();

    // How long a person looks at the lobby before tapping.
    static constexpr double kLobbyGlance = 1.0;
    // How long a person looks at the results (past the badge's pops and the card's flight).
    static constexpr double kResultsGlance = 2.0;
    // Engine seconds from the hand-over to the live lobby, the panel's glance included.
    static constexpr double kResultsLimit = 30.0;

private:
    // One frame on the options' clock: real, paced, or flat out with the network holding time.
    void frame();

    std::unique_ptr<TimeHold> hold_;
    std::chrono::steady_clock::time_point pacedStart_;
    long pacedFrames_ = 0;
    MatchOptions options_;
    MatchWatch::EventSink events_;
    MatchWatch::RollSink rolls_;
    std::unique_ptr<MatchWatch> watch_;
    std::unique_ptr<AutoplayDriver> driver_;
    double enteredAt_ = 0;
    double boardStart_ = 0;
    bool boardSeen_ = false;
    MatchOutcome outcome_;
};

// The set-up globals of a match against the computer.
void setUpComputerMatch(const MatchOptions& options);

}  // namespace host

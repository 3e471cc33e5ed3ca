#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/overData.h"
#include "host/autoplay_driver.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_watch.h"
#include "host/results_reader.h"
#include "host/social_driver.h"
#include "host/social_watch.h"
#include "host/tap_script.h"
#include "host/tap_targets.h"
#include "host/time_hold.h"

class gameScene;
class overNode;

namespace host {

struct MatchOutcome {
    bool loggedIn = false;    // the lobby's buttons became live
    double loginSeconds = 0;  // engine seconds from the launch until then
    bool finished = false;    // the board handed its result over
    overData result;
    double seconds = 0;  // engine seconds from the board's entry to the hand-over
    long frames = 0;
    int rolls = 0;
    int taps = 0;
    // The set-up's taps did not bring what they should: what failed.
    std::string setUpFailure;
    bool boardShown = false;
    double matchmakingSeconds = 0;  // engine seconds from "start" to the board
    bool online = false;            // the match server paired this player
    std::string opponent;           // the paired player's uid
    int tableId = 0;
    bool stoppedAtBoard = false;  // the run ended there (`untilBoard`)
    int skin = 0;                 // the plane skin this player's seat shows (0: the default)
    bool skinLent = false;        // lent by the skin trial for this match
    bool buyOfferPassed = false;  // the results panel's offer to buy the lent skin, declined
    // The results panel: this player's stars before and after its change, the badge it shows,
    // and whether "back" led to a live lobby.
    bool panelShown = false;
    int starsBefore = 0;
    int starsAfter = 0;
    BadgeReading badge;
    bool backInLobby = false;
};

// One match, from the launch of the application through the lobby's login, the setup panel and
// matchmaking (the computer opponents when no player is paired within the wait limit) to the
// board's hand-over of its result. This player's seat is played by the autoplay driver.
class MatchRunner {
public:
    explicit MatchRunner(MatchOptions options);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Called for every event and every roll's readable summary.
    void setEventSink(MatchWatch::EventSink sink) { events_ = std::move(sink); }
    void setRollSink(MatchWatch::RollSink sink) { rolls_ = std::move(sink); }
    // Called once when the board appears.
    void setBoardSink(std::function<void(const MatchOutcome&)> sink) { board_ = std::move(sink); }

    // The phone's part: clock, library load (then the servers of the options) and surface; the
    // lobby runs. False when the application cannot be launched.
    bool launch();
    // Frames until the lobby's buttons are live and a person's second has passed. False when the
    // login does not complete within the options' limit or the engine ends.
    bool logIn();
    // The day's chores from the lobby (sign-in, tasks), a line per thing done in `done`. False,
    // with the reason in `failure`, when a tap did not bring what it should.
    bool doChores(std::vector<std::string>& done, std::string& failure);
    // The set-up a player makes: the lobby's mode button, the setup panel's choices and, at the
    // options' start time, its "start"; matchmaking then leads to the board. False when a tap
    // did not bring what it should (`outcome().setUpFailure` says which).
    bool setUpMatch();
    // One frame, then the watch and the driver. False once the result is handed over, the limit
    // has passed or the engine has ended.
    bool step();
    // After the hand-over: reads the results panel once a person has looked at it, taps "back"
    // and waits for the lobby's buttons and a person's glance. False when the panel or the
    // lobby does not come within the options' limit.
    bool backToLobby();
    // After the hand-over of a two-player online match, instead of "back": asks for a rematch
    // ("againBtn") or waits for the other player's request and accepts it ("accpet"), until
    // matchmaking runs as a rematch; or refuses it (the offer's "back") and goes back to the
    // lobby. False when that does not come within the options' limit.
    bool answerRematch(MatchOptions::Rematch answer);
    // The next match after an accepted rematch: matchmaking is already under way.
    void beginRematch();
    // launch, logIn, then for each match: setUpMatch, step until done and backToLobby. The
    // outcome of the last match played.
    MatchOutcome run();
    // Ends the engine: the board leaves with whatever it still had scheduled.
    void tearDown();

    gameScene* board() const;
    // The board's autoplay driver, once the set-up has begun.
    const AutoplayDriver* driver() const { return driver_.get(); }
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
    // Frames with the script tapping on the lobby, until it is done (true) or has failed.
    bool runOnLobby(TapScript& script);
    // The options' start time has come; on the fast clock it waits a frame's wall time first.
    bool startDue();
    // The watch looks at the board before and after each replayed move, not only once per
    // frame. The "before" observers go in ahead of the board's, the others after them.
    void watchBeforeReplays();
    void watchReplays();
    void stopWatchingReplays();
    // A fresh outcome, watch and driver for the next match.
    void resetMatch();
    // Frames until the results panel has been looked at; it is read then. Null past the limit.
    overNode* lookAtResults(double start);

    std::unique_ptr<TimeHold> hold_;
    std::chrono::steady_clock::time_point pacedStart_;
    long pacedFrames_ = 0;
    MatchOptions options_;
    MatchWatch::EventSink events_;
    MatchWatch::RollSink rolls_;
    std::function<void(const MatchOutcome&)> board_;
    TapTargets lobby_;
    std::unique_ptr<MatchWatch> watch_;
    std::unique_ptr<AutoplayDriver> driver_;
    // With `social` only.
    std::unique_ptr<SocialWatch> socialWatch_;
    std::unique_ptr<SocialDriver> socialDriver_;
    double enteredAt_ = 0;
    double boardStart_ = 0;
    bool boardSeen_ = false;
    const char replayBeforeTarget_ = 0;  // the "before" observers' own target
    MatchOutcome outcome_;
};

}  // namespace host

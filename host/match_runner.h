#pragma once

#include <functional>
#include <memory>

#include "board/overData.h"
#include "host/autoplay_driver.h"
#include "host/match_event.h"
#include "host/match_options.h"
#include "host/match_watch.h"

class gameScene;

namespace host {

struct MatchOutcome {
    bool finished = false;  // the board handed its result over
    overData result;
    double seconds = 0;  // engine seconds from the board's entry to the hand-over
    long frames = 0;
    int rolls = 0;
    int taps = 0;
};

// One match against the computer, from the launch of the application to the board's hand-over
// of its result. This player's seat is played by the autoplay driver.
class MatchRunner {
public:
    explicit MatchRunner(MatchOptions options);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // Called for every event and every roll's readable summary.
    void setEventSink(MatchWatch::EventSink sink) { events_ = std::move(sink); }
    void setRollSink(MatchWatch::RollSink sink) { rolls_ = std::move(sink); }

    // The phone's part: clock, library load and surface; the first scene runs. False when the
    // application cannot be launched.
    bool launch();
    // The match set-up as the lobby makes it (computer opponents), then the board scene.
    void enterBoard();
    // One frame, then the watch and the driver. False once the result is handed over, the limit
    // has passed or the engine has ended.
    bool step();
    // launch, enterBoard and step until done.
    MatchOutcome run();
    // Ends the engine: the board leaves with whatever it still had scheduled.
    void tearDown();

    gameScene* board() const;
    const MatchOutcome& outcome() const { return outcome_; }

private:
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

/*
 * Drives the game frame by frame through launch, login, match set-up, play and results, and back
 * to the lobby. run() chains these phases; each is a loop that advances the engine with frame()
 * and then looks at what the running scene shows. They share outcome_, which resetMatch() renews
 * for each match while keeping the login figures. Limits are measured on the engine's clock, so
 * they hold alike in real, paced and flat-out runs. The replay observers point back at the runner
 * and must be removed before it goes.
 */
#include "host/match_runner.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/UIUtils.h"
#include "common/globals.h"
#include "common/settings.h"
#include "engine/app_harness.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/ui/widget.h"
#include "host/chores.h"
#include "host/setup_road.h"
#include "lobby/HallScene.h"
#include "popups/luckyLayer.h"
#include "popups/overNode.h"

namespace host {
namespace {

// The phone's screen: 1080 x 2340 pixels.
const engine::Size kSurface(1080, 2340);

// Looks at the scene's direct children only. Null means that no board is up, which is normal in
// the lobby and during matchmaking.
gameScene* boardOf(engine::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : scene->getChildren()) {
        if (auto* board = dynamic_cast<gameScene*>(child)) {
            return board;
        }
    }
    return nullptr;
}

}  // namespace

MatchRunner::MatchRunner(MatchOptions options) : options_(std::move(options)) {}

// The observers capture `this`, so none may outlive the runner.
MatchRunner::~MatchRunner() {
    stopWatchingReplays();
}

// Needs boardStart_ to be set, as the samples are timed from the board's appearance. The callback
// looks the board up anew and does nothing once it is gone or the match has finished.
void MatchRunner::watchReplays() {
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    // Registered after the board's own observers, so these run once the board has replayed.
    for (const char* const name : {"moveFinish", "propfly"}) {
        centre->addObserver(
            this,
            [this](void*) {
                const gameScene* const layer = board();
                if (layer != nullptr && watch_ && !outcome_.finished) {
                    const double now = engine::Director::getInstance()->getClock().now();
                    watch_->sampleReplay(*layer, now - boardStart_);
                }
            },
            name);
    }
}

// Catches the board as it stands before a move is replayed, the counterpart to watchReplays(). It
// registers under the address of replayBeforeTarget_ instead of `this`, so the two sets of
// observers have separate targets. The payload is cast without a type check: a non-null one sent
// with "moveFinish" has to be a GameInfor.
void MatchRunner::watchBeforeReplays() {
    engine::NotificationCenter::getInstance()->addObserver(
        &replayBeforeTarget_,
        [this](void* payload) {
            const gameScene* const layer = board();
            if (layer != nullptr && watch_ && payload != nullptr) {
                const auto* const move = static_cast<const GameInfor*>(payload);
                watch_->beforeReplay(*layer, move->nowBoutCount, move->nodeIndex);
            }
        },
        "moveFinish");
}

// Both targets have to be cleared. This runs at several points, such as at a match's end and again
// in tearDown(), so it must bear being repeated.
void MatchRunner::stopWatchingReplays() {
    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    centre->removeAllObservers(this);
    centre->removeAllObservers(&replayBeforeTarget_);
}

// The order matters: the clock mode is set first, the library is loaded next, then server
// addresses from the options replace the configured ones, and only then is the surface created.
bool MatchRunner::launch() {
    engine::Director* director = engine::Director::getInstance();
    engine::Clock& clock = director->getClock();
    if (options_.realTime) {
        clock.setMode(engine::Clock::Mode::Real);
    } else {
        clock.setMode(engine::Clock::Mode::Virtual);
        clock.setWallSeconds(options_.seed);
    }
    hold_.reset();
    // Engine time is held only in flat-out runs; with --real or --speed hold_ stays null and
    // frame() skips that case.
    if (!options_.realTime && options_.speed <= 0) {
        hold_ = std::make_unique<TimeHold>();
    }
    pacedStart_ = std::chrono::steady_clock::now();
    pacedFrames_ = 0;
    engine::AppHarness::loadLibrary(&engine::onLibraryLoaded);
    // An empty address leaves the configured one in place, and with all three empty the settings
    // are not touched.
    if (!options_.reqDomain.empty() || !options_.webSocketUrl.empty() ||
        !options_.aiHeadPath.empty()) {
        Settings settings = loadSettings();
        if (!options_.reqDomain.empty()) {
            settings.reqDomain = options_.reqDomain;
        }
        if (!options_.webSocketUrl.empty()) {
            settings.webSocketUrl = options_.webSocketUrl;
        }
        if (!options_.aiHeadPath.empty()) {
            settings.aiHeadPath = options_.aiHeadPath;
        }
        applySettings(settings);
    }
    return engine::AppHarness::createSurface(kSurface);
}

void MatchRunner::frame() {
    engine::Director* director = engine::Director::getInstance();
    if (options_.realTime) {
        outcome_.frames += engine::AppHarness::runFor(director->getAnimationInterval());
        return;
    }
    if (options_.speed > 0) {
        // With a frame step of 1/60 s and a speed of 4, a frame gets about 4.2 ms of wall time.
        const double wallPerFrame = director->getClock().getFrameStep() / options_.speed;
        // Each deadline is counted from pacedStart_, not from the previous frame, so oversleeping
        // does not add up. After a slow stretch the deadlines lie in the past and frames run
        // without sleep until they have caught up.
        std::this_thread::sleep_until(
            pacedStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(wallPerFrame * (pacedFrames_ + 1))));
        ++pacedFrames_;
        director->mainLoop();
    } else if (hold_ && hold_->holdBeforeFrame()) {
        // A held frame is still run and counted, but with a time step of zero.
        director->mainLoop(0.0f);
    } else {
        director->mainLoop();
    }
    ++outcome_.frames;
}

// The lobby counts as live once its loading node is absent or no longer visible; the scene alone
// is not enough.
bool MatchRunner::lobbyLive() {
    engine::Scene* const scene = engine::Director::getInstance()->getRunningScene();
    const auto* const lobby =
        scene != nullptr ? dynamic_cast<HallScene*>(scene->getChildByName("HallScene")) : nullptr;
    return lobby != nullptr && (lobby->loadNode == nullptr || !lobby->loadNode->isVisibleOnStage());
}

// Waits for a live lobby, then runs on for kLobbyGlance before returning. The login limit applies
// only until the lobby is first live, and loginSeconds leaves the glance out. On a timeout it
// holds the time waited.
bool MatchRunner::logIn() {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getClock().now();
    double liveAt = -1;
    while (!director->hasEnded()) {
        frame();
        const double now = director->getClock().now();
        if (liveAt < 0 && lobbyLive()) {
            liveAt = now;
            outcome_.loggedIn = true;
            outcome_.loginSeconds = now - start;
        }
        if (liveAt >= 0 && now - liveAt >= kLobbyGlance) {
            return true;
        }
        if (liveAt < 0 && now - start >= options_.loginLimitSeconds) {
            outcome_.loginSeconds = now - start;
            return false;
        }
    }
    return false;
}

// Runs the frame first, so that the lobby watch and then the script see the screen it produced.
// There is no time limit here: the script has to end in Done or Failed, unless the engine ends
// first.
bool MatchRunner::runOnLobby(TapScript& script) {
    engine::Director* director = engine::Director::getInstance();
    while (!director->hasEnded()) {
        frame();
        lobby_.watch(lobbyScreen());
        switch (script.step(director->getClock().now())) {
            case TapScript::State::Done:
                return true;
            case TapScript::State::Failed:
                return false;
            case TapScript::State::Busy:
                break;
        }
    }
    return false;
}

// Polled by the set-up script until it returns true. It compares wall-clock time, as startAtMs is
// given in that, while the other waits here use the engine's clock.
bool MatchRunner::startDue() {
    if (options_.startAtMs < 0) {
        return true;
    }
    using namespace std::chrono;
    const auto due = system_clock::time_point(milliseconds(options_.startAtMs));
    const auto now = system_clock::now();
    if (now >= due) {
        return true;
    }
    if (!options_.realTime && options_.speed <= 0) {
        // Flat out, the wait would spin through engine time: it goes at wall time instead.
        const auto frameStep = duration_cast<system_clock::duration>(
            duration<double>(engine::Director::getInstance()->getClock().getFrameStep()));
        // Sleeps one frame step at most, so frames go on during the wait: with a step of 1/60 s, a
        // start one second away takes about 60 polls. The minimum keeps the last sleep from
        // overshooting.
        std::this_thread::sleep_for(std::min<system_clock::duration>(due - now, frameStep));
    }
    return false;
}

// Needs a live lobby, so it belongs after logIn().
bool MatchRunner::doChores(std::vector<std::string>& done, std::string& failure) {
    TapScript script;
    addChores(script, lobby_, done);
    const bool ok = runOnLobby(script);
    failure = script.getFailure();
    return ok;
}

// Has to run before the next board is created. The old observers go first, because their callbacks
// use watch_, which is replaced further down.
void MatchRunner::resetMatch() {
    MatchOutcome fresh;
    fresh.loggedIn = outcome_.loggedIn;
    fresh.loginSeconds = outcome_.loginSeconds;
    outcome_ = fresh;
    boardSeen_ = false;
    stopWatchingReplays();
    // Before the next board exists, so ahead of its observers.
    watchBeforeReplays();
    if (driver_) {
        driver_->forgetScreen();
    }
    watch_ = std::make_unique<MatchWatch>(events_, rolls_);
    // The seed is cut to its low 32 bits and is the same for each match of a run.
    driver_ = std::make_unique<AutoplayDriver>(static_cast<uint32_t>(options_.seed),
                                               options_.flyMode == 0 ? 1.0f : 0.6f, options_.props);
    if (options_.social) {
        socialWatch_ = std::make_unique<SocialWatch>(events_);
        socialDriver_ = std::make_unique<SocialDriver>(static_cast<uint32_t>(options_.seed));
    }
}

// Takes the place of setUpMatch() when a rematch leads straight to matchmaking without passing the
// lobby.
void MatchRunner::beginRematch() {
    resetMatch();
    enteredAt_ = engine::Director::getInstance()->getClock().now();
}

bool MatchRunner::setUpMatch() {
    resetMatch();
    TapScript script;
    addMatchSetUp(script, lobby_, options_, [this] { return startDue(); });
    const bool ok = runOnLobby(script);
    // Taken after the script, so time spent on the panels or waiting for the start does not count
    // as matchmaking.
    enteredAt_ = engine::Director::getInstance()->getClock().now();
    if (!ok) {
        // Must not stay empty after a failure, since step() takes an empty text as leave to go on.
        // The script has no message of its own when the engine ended under it.
        outcome_.setUpFailure =
            script.getFailure().empty() ? "the engine ended" : script.getFailure();
    }
    return ok;
}

// Looked up on each call instead of being stored, so no pointer to a board outlives its scene.
gameScene* MatchRunner::board() const {
    return boardOf(engine::Director::getInstance()->getRunningScene());
}

// Advances the match by one frame and returns whether to go on. Before the board shows, time runs
// from enteredAt_, afterwards from boardStart_, and each stretch has the full limit: with the
// default 14400 s a match may take up to twice that.
bool MatchRunner::step() {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasEnded() || outcome_.finished || !outcome_.setUpFailure.empty()) {
        return false;
    }
    // Read ahead of the frame, so that starsBefore is free of anything the finishing frame does to
    // the count.
    const int starsBeforeFrame = starNumberArray[0];
    frame();
    gameScene* const layer = board();
    const double now = director->getClock().now();
    if (layer == nullptr) {
        // A board that never shows (an empty scene) still ends the run at the limit.
        outcome_.seconds = now - enteredAt_;
        return !director->hasEnded() && outcome_.seconds < options_.limitSeconds;
    }
    if (!boardSeen_) {
        boardSeen_ = true;
        // Set before watchReplays(), whose callbacks subtract it.
        boardStart_ = now;
        outcome_.boardShown = true;
        outcome_.matchmakingSeconds = now - enteredAt_;
        outcome_.online = computer == 0;
        outcome_.opponent = outcome_.online ? uidArray[1] : std::string();
        const TestWebSocket* const client = TestWebSocket::getInstance();
        outcome_.tableId = outcome_.online && client != nullptr ? client->tableId : 0;
        if (outcome_.online) {
            watchReplays();
        }
        outcome_.skin = selectSkin;
        outcome_.skinLent = tempSkin > 0;
        if (board_) {
            board_(outcome_);
        }
        // The board callback has already run by now. As `finished` stays false, run() plays no
        // further match, whatever --matches says.
        if (options_.untilBoard) {
            outcome_.stoppedAtBoard = true;
            return false;
        }
    }
    const double time = now - boardStart_;
    outcome_.seconds = time;
    // Sampled before the drivers act, so the watch records what the frame left and not the effect
    // of this step's taps.
    watch_->sample(*layer, time);
    if (socialWatch_) {
        socialWatch_->sample(*layer, time);
    }
    if (layer->resultHandedOver) {
        outcome_.finished = true;
        outcome_.starsBefore = starsBeforeFrame;
        outcome_.result = layer->matchResult;
        watch_->finish(layer->matchResult, time);
        // Once the result is in, later replays must not add to the record.
        stopWatchingReplays();
    } else if (!driver_->step(layer, time) && socialDriver_) {
        // The social driver gets a turn only in frames where the autoplay driver's step returns
        // false.
        socialDriver_->step(layer, time);
    }
    outcome_.rolls = watch_->getRolls();
    outcome_.taps = driver_->getTaps();
    return !outcome_.finished && time < options_.limitSeconds;
}

// Returns the outcome of the last match started, as each set-up replaces the one before. A match
// that fails, stops early or does not get back to the lobby ends the series.
MatchOutcome MatchRunner::run() {
    if (!launch()) {
        engine::log("skyrove: the launch failed");
        return outcome_;
    }
    if (!logIn()) {
        engine::log("skyrove: the login did not complete");
        return outcome_;
    }
    for (int match = 0; match < options_.matches; ++match) {
        if (!setUpMatch()) {
            engine::log("skyrove: the match could not be set up");
            break;
        }
        while (step()) {
        }
        if (!outcome_.finished || !backToLobby()) {
            break;
        }
    }
    return outcome_;
}

// Returns the results panel once it has been up for kResultsGlance, or null at the limit. `start`
// comes from the caller, so this wait and the caller's later ones share one kResultsLimit.
overNode* MatchRunner::lookAtResults(double start) {
    engine::Director* director = engine::Director::getInstance();
    double seenAt = -1;
    const luckyLayer* passedOffer = nullptr;
    while (!director->hasEnded() && director->getClock().now() - start < kResultsLimit) {
        const double now = director->getClock().now();
        overNode* const panel = resultsPanelOf(director->getRunningScene());
        if (panel != nullptr && seenAt < 0) {
            seenAt = now;
        }
        // The offer to buy a lent skin lies above the panel: declined first.
        luckyLayer* const offer = panel != nullptr ? trialWindow() : nullptr;
        if (offer != nullptr && now - seenAt >= kResultsGlance) {
            // A window whose button has been tapped is not tapped again while it closes. As long
            // as it is up, the branch below is not reached, so the panel is returned only after
            // the offer has gone.
            engine::Node* const back = offer != passedOffer ? findByName(offer, "back") : nullptr;
            if (back != nullptr && back->isVisibleOnStage() && tapNode(back)) {
                passedOffer = offer;  // compared only: the window leaves by itself
                outcome_.buyOfferPassed = true;
            }
        } else if (panel != nullptr && now - seenAt >= kResultsGlance) {
            outcome_.panelShown = true;
            outcome_.starsAfter = starNumberArray[0];
            outcome_.badge = readBadge(*panel);
            return panel;
        }
        frame();
    }
    return nullptr;
}

// For Ask and Accept, true means that panel and board are both gone and beginRematch() can follow;
// for Refuse, that the lobby is back.
bool MatchRunner::answerRematch(MatchOptions::Rematch answer) {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getClock().now();
    const auto withinLimit = [&] {
        return !director->hasEnded() && director->getClock().now() - start < kResultsLimit;
    };
    overNode* const panel = lookAtResults(start);
    if (panel == nullptr) {
        return false;
    }
    if (answer == MatchOptions::Rematch::Ask) {
        // The panel is fetched again after each frame, because it may vanish before a tap lands.
        for (overNode* shown = panel;
             shown != nullptr && withinLimit() && !tapPanelButton(*shown, "againBtn");
             shown = resultsPanelOf(director->getRunningScene())) {
            frame();
        }
    } else {
        // The other player's request shows its offer above the panel, on the board layer.
        const char* const button = answer == MatchOptions::Rematch::Accept ? "accpet" : "back";
        double offerSeen = -1;
        bool tapped = false;
        while (withinLimit() && !tapped) {
            frame();
            // Comparing the pointers first means that `panel` is dereferenced only while it is
            // still the one on screen.
            engine::Node* const layer =
                resultsPanelOf(director->getRunningScene()) == panel ? panel->getParent() : nullptr;
            if (layer == nullptr) {
                return false;
            }
            for (engine::Node* const child : layer->getChildren()) {
                if (child == panel) {
                    continue;
                }
                // The offer is recognised by its "accpet" widget even when it will be refused,
                // since the results panel has a "back" of its own.
                auto* const widget =
                    dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(child, "accpet"));
                if (widget == nullptr || !widget->isVisibleOnStage()) {
                    continue;
                }
                const double now = director->getClock().now();
                if (offerSeen < 0) {
                    offerSeen = now;
                }
                if (now - offerSeen >= AutoplayDriver::kReaction) {
                    // A tap that does not land leaves `tapped` false, so the next frame tries
                    // again.
                    tapped = tapNode(UIUtils::seekNodeByName(child, button));
                }
                break;
            }
        }
        if (!tapped) {
            return false;
        }
        if (answer == MatchOptions::Rematch::Refuse) {
            // Starts its own clock, so the way back gets a fresh kResultsLimit.
            return backToLobby();
        }
    }
    // The rematch's matchmaking replaces the board.
    while (withinLimit()) {
        frame();
        if (resultsPanelOf(director->getRunningScene()) == nullptr && board() == nullptr) {
            outcome_.backInLobby = false;
            return true;
        }
    }
    return false;
}

// If no panel turns up, the tapping loop is skipped and the lobby is awaited for whatever is left
// of the limit. Success needs the panel gone and the lobby live, followed by kLobbyGlance.
bool MatchRunner::backToLobby() {
    engine::Director* director = engine::Director::getInstance();
    const double start = director->getClock().now();
    const auto withinLimit = [&] {
        return !director->hasEnded() && director->getClock().now() - start < kResultsLimit;
    };
    overNode* const panel = lookAtResults(start);
    for (overNode* shown = panel;
         shown != nullptr && withinLimit() && !tapPanelButton(*shown, "back");
         shown = resultsPanelOf(director->getRunningScene())) {
        frame();
    }
    double liveAt = -1;
    while (withinLimit()) {
        frame();
        const double now = director->getClock().now();
        if (liveAt < 0 && resultsPanelOf(director->getRunningScene()) == nullptr && lobbyLive()) {
            liveAt = now;
        }
        if (liveAt >= 0 && now - liveAt >= kLobbyGlance) {
            outcome_.backInLobby = true;
            return true;
        }
    }
    return false;
}

// Whatever refers to the screen lets go before the director ends; the time hold is dropped last.
void MatchRunner::tearDown() {
    stopWatchingReplays();
    if (driver_) {
        driver_->forgetScreen();
    }
    lobby_.clear();
    engine::Director::getInstance()->end();
    hold_.reset();
}

}  // namespace host

#include "host/match_runner.h"

#include <utility>

#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/app_harness.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace host {
namespace {

// The phone's screen: 1080 x 2340 pixels.
const engine::Size kSurface(1080, 2340);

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

void setUpComputerMatch(const MatchOptions& options) {
    flyMode = options.flyMode;
    flyPeople = options.flyPeople;
    skyRoveNumber = options.flyMode == 0 ? 2 : 4;
    flyhard = options.flyhard;
    modeType = queueCodeOf(options.flyMode, options.flyPeople, options.flyhard);
    computer = 1;
    fristValue = 0;
}

MatchRunner::MatchRunner(MatchOptions options) : options_(std::move(options)) {}

MatchRunner::~MatchRunner() = default;

bool MatchRunner::launch() {
    engine::Director* director = engine::Director::getInstance();
    engine::Clock& clock = director->getClock();
    if (options_.realTime) {
        clock.setMode(engine::Clock::Mode::Real);
    } else {
        clock.setMode(engine::Clock::Mode::Virtual);
        clock.setWallSeconds(options_.seed);
    }
    engine::AppHarness::loadLibrary(&engine::onLibraryLoaded);
    return engine::AppHarness::createSurface(kSurface);
}

void MatchRunner::enterBoard() {
    setUpComputerMatch(options_);
    watch_ = std::make_unique<MatchWatch>(events_, rolls_);
    driver_ = std::make_unique<AutoplayDriver>(static_cast<uint32_t>(options_.seed),
                                               options_.flyMode == 0 ? 1.0f : 0.6f);
    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(gameScene::createScene());
    enteredAt_ = director->getClock().now();
    boardSeen_ = false;
    outcome_ = MatchOutcome();
}

gameScene* MatchRunner::board() const {
    return boardOf(engine::Director::getInstance()->getRunningScene());
}

bool MatchRunner::step() {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasEnded() || outcome_.finished) {
        return false;
    }
    if (options_.realTime) {
        outcome_.frames += engine::AppHarness::runFor(director->getAnimationInterval());
    } else {
        director->mainLoop();
        ++outcome_.frames;
    }
    gameScene* const layer = board();
    const double now = director->getClock().now();
    if (layer == nullptr) {
        // A board that never shows (an empty scene) still ends the run at the limit.
        outcome_.seconds = now - enteredAt_;
        return !director->hasEnded() && outcome_.seconds < options_.limitSeconds;
    }
    if (!boardSeen_) {
        boardSeen_ = true;
        boardStart_ = now;
    }
    const double time = now - boardStart_;
    outcome_.seconds = time;
    watch_->sample(*layer, time);
    if (layer->resultHandedOver) {
        outcome_.finished = true;
        outcome_.result = layer->matchResult;
        watch_->finish(layer->matchResult, time);
    } else {
        driver_->step(layer, time);
    }
    outcome_.rolls = watch_->getRolls();
    outcome_.taps = driver_->getTaps();
    return !outcome_.finished && time < options_.limitSeconds;
}

MatchOutcome MatchRunner::run() {
    if (!launch()) {
        engine::log("skyrove: the launch failed");
        return outcome_;
    }
    enterBoard();
    while (step()) {
    }
    return outcome_;
}

void MatchRunner::tearDown() {
    engine::Director::getInstance()->end();
}

}  // namespace host

#include "host/match_watch.h"

#include <utility>

#include "board/board_route.h"
#include "board/gameScene.h"
#include "board/prop_rules.h"
#include "common/globals.h"

namespace host {
namespace {

// The die shows a new face every 0.1 s for eight frames: it settles on its last frame 0.7 s after
// the roll starts and is read out 1 s after it. Rolls are more than 0.2 s apart.
constexpr double kDieSettled = 0.85;
constexpr double kDieQuiet = 0.2;
constexpr int kJump = 4;

// Steps past the shared ring, where a move can bounce off the end.
bool inHomeColumn(int step) {
    const boardRoute::routeShape* const shape = boardRoute::shapeOf(flyMode);
    return shape != nullptr && step > shape->lastRingPath + 1;
}

}  // namespace

MatchWatch::MatchWatch(EventSink events, RollSink rolls)
    : events_(std::move(events)), rolls_sink_(std::move(rolls)) {}

void MatchWatch::emit(const MatchEvent& event) {
    if (events_) {
        events_(event);
    }
}

void MatchWatch::sample(const gameScene& board, double time) {
    watchDice(board, time);
    if (board.nowBout != nowBout_ && !board.allPlanes.empty()) {
        tellSpinningRoll();
        closeRoll();
        nowBout_ = board.nowBout;
        MatchEvent turn;
        turn.kind = MatchEvent::Kind::Turn;
        turn.time = time;
        turn.seat = nowBout_;
        emit(turn);
    }
    watchProps(board, time);
    watchPlanes(board, time);
    flyByPropSeat_ = -1;
}

void MatchWatch::beforeReplay(const gameScene& board, int seat, int plane) {
    replaySeat_ = -1;
    replayBefore_.clear();
    if (seat < 0 || seat > 3 || plane < 0 ||
        static_cast<size_t>(plane) >= board.boutPlanes[seat].size()) {
        return;
    }
    replaySeat_ = seat;
    replayPlane_ = plane;
    for (const chess* const plane : board.boutPlanes[seat]) {
        replayBefore_.emplace_back(plane->nowStep, plane->getNumberOfRunningActions());
    }
}

void MatchWatch::sampleReplay(const gameScene& board, double time) {
    watchPlanes(board, time);
    const int seat = replaySeat_;
    replaySeat_ = -1;
    if (seat < 0 || replayBefore_.size() != board.boutPlanes[seat].size()) {
        return;
    }
    // The named plane and the stack it moved with; a plane the move's landing nudged aside
    // stood elsewhere.
    const int step = replayBefore_[static_cast<size_t>(replayPlane_)].first;
    std::vector<planeState>& states = planes_[seat];
    for (size_t tag = 0; tag < replayBefore_.size() && tag < states.size(); ++tag) {
        const chess* const plane = board.boutPlanes[seat].at(tag);
        const int planeTag = static_cast<int>(tag);
        const bool inPlace = replayBefore_[tag].first == step && plane->isFly && !plane->isFinish &&
                             plane->nowStep == step && inHomeColumn(step) &&
                             plane->getNumberOfRunningActions() > replayBefore_[tag].second;
        if (!inPlace) {
            continue;
        }
        addOpenMove(board, seat, planeTag, states[tag], plane->nowStep, plane->worldPos, false,
                    time);
        states[tag].moving = true;
    }
}

void MatchWatch::watchProps(const gameScene& board, double time) {
    for (int kind = 0; kind < propRules::kKinds; ++kind) {
        const size_t slot = static_cast<size_t>(propRules::kLastUseSlotByKind[kind]);
        const int round = board.lastUseRound[slot];
        if (round == lastUseRound_[slot]) {
            continue;
        }
        lastUseRound_[slot] = round;
        if (round == 0) {
            continue;  // a new match
        }
        MatchEvent event;
        event.kind = MatchEvent::Kind::Prop;
        event.time = time;
        event.seat = board.myBout;
        event.propKind = kind;
        emit(event);
        if (kind == propRules::kFly) {
            flyByPropSeat_ = board.myBout;
        }
    }
    if (board.againThrows < againThrows_) {
        MatchEvent event;
        event.kind = MatchEvent::Kind::ExtraThrow;
        event.time = time;
        event.seat = board.nowBout;
        emit(event);
    }
    againThrows_ = board.againThrows;

    std::vector<roadblockSeen> now;
    now.reserve(board.roadblocks.size());
    for (const engine::Node* const roadblock : board.roadblocks) {
        now.push_back({roadblock, roadblock->getTag()});
    }
    const auto holds = [](const std::vector<roadblockSeen>& list, const void* node) {
        for (const roadblockSeen& r : list) {
            if (r.node == node) {
                return true;
            }
        }
        return false;
    };
    for (size_t i = 0; i < roadblocks_.size(); ++i) {
        if (!holds(now, roadblocks_[i].node)) {
            MatchEvent event;
            event.kind = MatchEvent::Kind::RoadblockEnd;
            event.time = time;
            event.square = roadblocks_[i].square;
            event.index = static_cast<int>(i);
            emit(event);
        }
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (!holds(roadblocks_, now[i].node)) {
            MatchEvent event;
            event.kind = MatchEvent::Kind::Roadblock;
            event.time = time;
            event.square = now[i].square;
            event.index = static_cast<int>(i);
            emit(event);
        }
    }
    roadblocks_ = std::move(now);
}

void MatchWatch::watchDice(const gameScene& board, double time) {
    // Every frame of a roll shows another face, so the first change after a quiet die starts a
    // roll, whether or not its sound is heard (after game over it is not).
    const int face = board.diceValue;
    if (face != dieFace_) {
        const bool quiet = !dieSeen_ || time - dieChanged_ > kDieQuiet;
        dieFace_ = face;
        dieChanged_ = time;
        dieSeen_ = true;
        if (quiet && face >= 0 && face <= 5) {
            closeRoll();
            rollOpen_ = true;
            rollTold_ = false;
            rollStart_ = time;
            roll_ = RollSummary();
            roll_.time = time;
            roll_.seat = board.nowBout;
            roll_.mine = board.nowBout == board.myBout;
        }
    }
    if (rollOpen_ && !rollTold_ && time - rollStart_ >= kDieSettled) {
        tellRoll(board.diceValue);
    }
}

void MatchWatch::tellRoll(int face) {
    rollTold_ = true;
    ++rolls_;
    roll_.die = face + 1;
    lastDie_ = roll_.die;
    MatchEvent event;
    event.kind = MatchEvent::Kind::Roll;
    event.time = rollStart_;
    event.seat = roll_.seat;
    event.die = roll_.die;
    emit(event);
}

void MatchWatch::tellSpinningRoll() {
    // Only a roll replayed from the peer's messages is overtaken by its move or the turn change
    // while its die still spins (the peer sends them at its own roll's end); its last face is
    // the peer's value.
    if (rollOpen_ && !rollTold_) {
        tellRoll(endRand);
    }
}

MatchEvent MatchWatch::moveEvent(int seat, int plane, const planeState& before, int toStep, int die,
                                 double time) const {
    MatchEvent event;
    event.kind = MatchEvent::Kind::Move;
    event.time = time;
    event.seat = seat;
    event.plane = plane;
    event.from = before.nowStep < 0 ? 0 : before.nowStep;
    event.to = toStep;
    // Past the square the die reaches: a jump of four, with a flight when more.
    const int reached = event.from + die;
    if (die > 0 && event.to > reached) {
        event.jumps = 1;
        event.flights = event.to - reached > kJump ? 1 : 0;
    }
    return event;
}

void MatchWatch::watchPlanes(const gameScene& board, double time) {
    for (int seat = 0; seat < 4; ++seat) {
        const auto& list = board.boutPlanes[seat];
        std::vector<planeState>& states = planes_[seat];
        states.resize(list.size());
        for (size_t tag = 0; tag < list.size(); ++tag) {
            const chess* plane = list.at(tag);
            planeState now;
            now.known = true;
            now.isFly = plane->isFly;
            now.isFinish = plane->isFinish;
            now.nowStep = plane->nowStep;
            now.worldPos = plane->worldPos;
            now.isWudi = plane->isWudi;
            now.x = plane->getPositionX();
            now.y = plane->getPositionY();
            // A move seen is followed until its plane stands still, so its flight is not
            // taken for a bounce of a later roll.
            now.moving = states[tag].moving && plane->getNumberOfRunningActions() > 0;
            planeState& before = states[tag];
            if (!before.known) {
                before = now;
                continue;
            }
            const int planeTag = static_cast<int>(tag);
            if (now.isWudi != before.isWudi) {
                MatchEvent shield;
                shield.kind = now.isWudi ? MatchEvent::Kind::Shield : MatchEvent::Kind::ShieldEnd;
                shield.time = time;
                shield.seat = seat;
                shield.plane = planeTag;
                emit(shield);
            }
            if (now.nowStep != before.nowStep || now.isFly != before.isFly) {
                tellSpinningRoll();
            }
            const bool captured = before.nowStep > 0 && !before.isFinish && now.nowStep == -1 &&
                                  !now.isFly && !now.isFinish;
            if (captured) {
                MatchEvent::Captured victim{seat, planeTag};
                // The planes of a stack land in list order and the first takes the square.
                openMove* by = nullptr;
                openMove* lastMove = nullptr;
                for (openMove& m : moves_) {
                    if (m.event.kind != MatchEvent::Kind::Move) {
                        continue;
                    }
                    lastMove = &m;
                    if (by == nullptr && m.moverWorldPos == before.worldPos &&
                        m.event.seat != seat) {
                        by = &m;
                    }
                }
                if (by == nullptr) {
                    by = lastMove;
                }
                if (by != nullptr) {
                    by->event.captured.push_back(victim);
                }
            } else if (!before.isFly && now.isFly && now.nowStep == -1) {
                MatchEvent event;
                event.kind = MatchEvent::Kind::TakeOff;
                event.time = time;
                event.seat = seat;
                event.plane = planeTag;
                event.byProp = seat == flyByPropSeat_;
                if (event.byProp) {
                    emit(event);
                    roll_.actions.push_back(event);
                } else {
                    // Told in turn with the moves: a replayed take-off can come before the die
                    // of its roll spins, while the last roll's moves are still open.
                    openMove takeOff;
                    takeOff.event = event;
                    moves_.push_back(takeOff);
                }
            } else if (now.nowStep > 0 &&
                       (now.nowStep != before.nowStep ||
                        // A bounce can end on the square it started from, in the home column
                        // only: elsewhere a plane moved in place is a nudge off a shared square.
                        (seat == roll_.seat && rollTold_ && inHomeColumn(now.nowStep) &&
                         !before.moving && (now.x != before.x || now.y != before.y) &&
                         plane->getNumberOfRunningActions() > 0 && !isOpenMove(seat, planeTag)))) {
                addOpenMove(board, seat, planeTag, before, now.nowStep, now.worldPos,
                            now.isFinish && !before.isFinish, time);
                now.moving = true;
            }
            before = now;
        }
    }
}

void MatchWatch::addOpenMove(const gameScene& board, int seat, int plane, const planeState& before,
                             int toStep, int worldPos, bool home, double time) {
    openMove move;
    // The value the move was made with: a replayed move sets it while the replayed die may
    // still spin, so it is read now rather than from the roll.
    const int die = board.diceValue >= 0 && board.diceValue <= 5 ? board.diceValue + 1 : lastDie_;
    move.event = moveEvent(seat, plane, before, toStep, die, time);
    move.moverWorldPos = worldPos;
    move.home = home;
    moves_.push_back(move);
}

bool MatchWatch::isOpenMove(int seat, int plane) const {
    for (const openMove& m : moves_) {
        if (m.event.kind == MatchEvent::Kind::Move && m.event.seat == seat &&
            m.event.plane == plane) {
            return true;
        }
    }
    return false;
}

void MatchWatch::closeRoll() {
    for (const openMove& m : moves_) {
        emit(m.event);
        roll_.actions.push_back(m.event);
        // A plane can move twice in one roll's window (a replayed die told late): only the
        // move that finished it brought it home.
        if (m.home) {
            roll_.homes.push_back(static_cast<int>(roll_.actions.size()) - 1);
            MatchEvent event;
            event.kind = MatchEvent::Kind::Home;
            event.time = m.event.time;
            event.seat = m.event.seat;
            event.plane = m.event.plane;
            emit(event);
        }
    }
    moves_.clear();
    if (rollOpen_ && rollTold_ && rolls_sink_) {
        rolls_sink_(roll_);
    }
    rollOpen_ = false;
    rollTold_ = false;
    roll_ = RollSummary();
}

void MatchWatch::finish(const overData& result, double time) {
    closeRoll();
    MatchEvent over;
    over.kind = MatchEvent::Kind::GameOver;
    over.time = time;
    over.result = result;
    emit(over);
}

}  // namespace host

#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "host/match_event.h"

class gameScene;

namespace host {

// Follows a match by looking at the board after every frame, the way a spectator would: the
// die's face, the seat on turn and where each plane stands. It never changes the board.
class MatchWatch {
public:
    using EventSink = std::function<void(const MatchEvent&)>;
    using RollSink = std::function<void(const RollSummary&)>;

    MatchWatch(EventSink events, RollSink rolls);

    // After each frame; `time` is engine seconds since the board appeared.
    void sample(const gameScene& board, double time);
    // Just before the board replays a move of `plane` of `seat` from the peer's message.
    void beforeReplay(const gameScene& board, int seat, int plane);
    // Right after the board replayed one of the peer's messages: a burst of relays (after a
    // reconnect) replays several moves within one frame, even of one plane, and a bounce that
    // ends where it started is told by the actions the replay gave its plane.
    void sampleReplay(const gameScene& board, double time);
    // The hand-over: what is still open is told, then the result.
    void finish(const overData& result, double time);

    int getRolls() const { return rolls_; }

private:
    struct planeState {
        bool known = false;
        bool isFly = false;
        bool isFinish = false;
        bool moving = false;  // a move seen and its plane not yet still
        int nowStep = -1;
        int worldPos = -1;
        bool isWudi = false;
        float x = 0;
        float y = 0;
    };
    // A roadblock seen on the board: its address only tells it apart, it is never followed.
    struct roadblockSeen {
        const void* node = nullptr;
        int square = -1;
    };
    // A move or take-off seen but not told yet: a move's captures are seen after it.
    struct openMove {
        MatchEvent event;
        int moverWorldPos = -1;
        bool home = false;  // this move brought its plane home
    };

    void watchDice(const gameScene& board, double time);
    void watchPlanes(const gameScene& board, double time);
    // Props: uses (a round marked), extra throws spent, roadblocks placed and gone.
    void watchProps(const gameScene& board, double time);
    void emit(const MatchEvent& event);
    void closeRoll();
    void tellRoll(int face);
    void tellSpinningRoll();
    // A move seen, kept open until its roll is told.
    void addOpenMove(const gameScene& board, int seat, int plane, const planeState& before,
                     int toStep, int worldPos, bool home, double time);
    bool isOpenMove(int seat, int plane) const;
    MatchEvent moveEvent(int seat, int plane, const planeState& before, int toStep, int die,
                         double time) const;

    EventSink events_;
    RollSink rolls_sink_;
    bool dieSeen_ = false;
    int dieFace_ = -1;
    double dieChanged_ = 0;
    bool rollOpen_ = false;
    bool rollTold_ = false;  // the roll's face is known and told
    double rollStart_ = 0;
    int lastDie_ = 0;
    RollSummary roll_;
    std::vector<openMove> moves_;
    int nowBout_ = -1;
    std::array<std::vector<planeState>, 4> planes_;
    int rolls_ = 0;
    std::array<int, 4> lastUseRound_{};
    int againThrows_ = 0;
    std::vector<roadblockSeen> roadblocks_;
    int flyByPropSeat_ = -1;  // a take-off prop used in this frame
    // The seat and plane of the move being replayed, and the seat's planes' steps and running
    // actions before.
    int replaySeat_ = -1;
    int replayPlane_ = -1;
    std::vector<std::pair<int, size_t>> replayBefore_;
};

}  // namespace host

#pragma once

#include <string>
#include <vector>

#include "board/overData.h"

namespace host {

// One thing that happened on the board, as the runner saw it.
struct MatchEvent {
    enum class Kind {
        Roll,
        TakeOff,
        Move,
        Home,
        Turn,
        GameOver,
        Prop,          // a prop used (seat, kind)
        Shield,        // a shield given (seat, plane)
        ShieldEnd,     // a shield ended or spent (seat, plane)
        Roadblock,     // a roadblock placed (square, index)
        RoadblockEnd,  // a roadblock gone (square, index it had)
        ExtraThrow,    // the seat rolls again on a roll-again prop (seat)
        Phrase,
        Emotion,
        Throw,
    };

    struct Captured {
        int seat = 0;
        int plane = 0;  // the plane's tag in its seat
    };

    Kind kind = Kind::Roll;
    double time = 0;  // engine seconds since the board appeared
    int seat = -1;
    int die = 0;  // face 1 to 6 (Roll)
    int plane = -1;
    int from = 0;  // step before the move; 0 on the take-off square
    int to = 0;
    int jumps = 0;
    int flights = 0;
    std::vector<Captured> captured;
    overData result;      // GameOver
    int propKind = -1;    // Prop: 0 roll again, 1 take off, 2 shield, 3 roadblock
    bool byProp = false;  // TakeOff by the take-off prop
    int square = -1;      // Roadblock: 0-based ring square
    int index = -1;       // Roadblock: index in the board's list of roadblocks
    // Phrase: the phrase 0 to 3; Emotion: its picture ("b0/6"); Throw: the item's picture.
    std::string what;
    int target = -1;  // Throw: the seat the item flies at
};

const char* kindName(MatchEvent::Kind kind);

// One JSON object on one line.
std::string toJsonLine(const MatchEvent& event);

// What one roll led to, for the readable line of a turn.
struct RollSummary {
    double time = 0;
    int seat = -1;
    bool mine = false;  // this player's seat
    int die = 0;
    std::vector<MatchEvent> actions;  // take-offs and moves
    std::vector<int> homes;           // indexes of the actions that brought a plane home
};

std::string describeRoll(const RollSummary& roll);
std::string describeResult(const overData& result);

}  // namespace host

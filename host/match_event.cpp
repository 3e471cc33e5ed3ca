/*
 * Turns match events and results into text in two forms: one JSON object per event for the trace,
 * and readable lines for the console. toJsonLine writes the event name and time first and then the
 * fields that belong to that kind, so the keys differ from line to line. describeRoll joins the
 * actions of one throw into one sentence, with describeAction wording each of them. Nothing here
 * keeps state; each call works on its argument alone.
 */
#include "host/match_event.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>

namespace host {

// These names are the "event" values in the trace, so renaming one changes the format for whatever
// reads it. The switch has no default, which lets a compiler warn when a new kind has no case; "?"
// covers values outside the enum.
const char* kindName(MatchEvent::Kind kind) {
    switch (kind) {
        case MatchEvent::Kind::Roll:
            return "roll";
        case MatchEvent::Kind::TakeOff:
            return "takeoff";
        case MatchEvent::Kind::Move:
            return "move";
        case MatchEvent::Kind::Home:
            return "home";
        case MatchEvent::Kind::Turn:
            return "turn";
        case MatchEvent::Kind::GameOver:
            return "gameover";
        case MatchEvent::Kind::Prop:
            return "prop";
        case MatchEvent::Kind::Shield:
            return "shield";
        case MatchEvent::Kind::ShieldEnd:
            return "shieldEnd";
        case MatchEvent::Kind::Roadblock:
            return "roadblock";
        case MatchEvent::Kind::RoadblockEnd:
            return "roadblockEnd";
        case MatchEvent::Kind::ExtraThrow:
            return "extraThrow";
        case MatchEvent::Kind::Phrase:
            return "phrase";
        case MatchEvent::Kind::Emotion:
            return "emotion";
        case MatchEvent::Kind::Throw:
            return "throw";
    }
    return "?";
}

std::string toJsonLine(const MatchEvent& event) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.StartObject();
    out.Key("event");
    out.String(kindName(event.kind));
    out.Key("t");
    // Milliseconds are enough to order and replay events.
    out.Double(static_cast<double>(static_cast<long long>(event.time * 1000 + 0.5)) / 1000);
    switch (event.kind) {
        case MatchEvent::Kind::Roll:
            out.Key("seat");
            out.Int(event.seat);
            out.Key("die");
            out.Int(event.die);
            break;
        // These four kinds share one layout, the seat and its plane.
        case MatchEvent::Kind::TakeOff:
        case MatchEvent::Kind::Home:
        case MatchEvent::Kind::Shield:
        case MatchEvent::Kind::ShieldEnd:
            out.Key("seat");
            out.Int(event.seat);
            out.Key("plane");
            out.Int(event.plane);
            // Only a take-off by prop says so: the other lines stay as they were.
            if (event.byProp) {
                out.Key("prop");
                out.Bool(true);
            }
            break;
        case MatchEvent::Kind::Prop:
            out.Key("seat");
            out.Int(event.seat);
            // Here "kind" is the number of the prop; the kind of event is already under "event".
            out.Key("kind");
            out.Int(event.propKind);
            break;
        case MatchEvent::Kind::Roadblock:
        case MatchEvent::Kind::RoadblockEnd:
            out.Key("square");
            out.Int(event.square);
            out.Key("index");
            out.Int(event.index);
            break;
        case MatchEvent::Kind::ExtraThrow:
            out.Key("seat");
            out.Int(event.seat);
            break;
        case MatchEvent::Kind::Move:
            out.Key("seat");
            out.Int(event.seat);
            out.Key("plane");
            out.Int(event.plane);
            out.Key("from");
            out.Int(event.from);
            out.Key("to");
            out.Int(event.to);
            out.Key("jumps");
            out.Int(event.jumps);
            out.Key("flights");
            out.Int(event.flights);
            // Written even when nothing was captured, as an empty array, so every move line has
            // the same keys.
            out.Key("captured");
            out.StartArray();
            for (const MatchEvent::Captured& c : event.captured) {
                out.StartObject();
                out.Key("seat");
                out.Int(c.seat);
                out.Key("plane");
                out.Int(c.plane);
                out.EndObject();
            }
            out.EndArray();
            break;
        case MatchEvent::Kind::Turn:
            out.Key("seat");
            out.Int(event.seat);
            break;
        case MatchEvent::Kind::GameOver:
            out.Key("win");
            // Written as the integer it is stored as, not as a JSON boolean.
            out.Int(event.result.isWin);
            out.Key("players");
            out.Int(event.result.playerCount);
            out.Key("place");
            out.Int(event.result.place);
            break;
        case MatchEvent::Kind::Phrase:
        case MatchEvent::Kind::Emotion:
        case MatchEvent::Kind::Throw:
            out.Key("seat");
            out.Int(event.seat);
            out.Key("what");
            out.String(event.what.c_str());
            // Only a throw has a target, so "at" is absent from phrase and emotion lines.
            if (event.kind == MatchEvent::Kind::Throw) {
                out.Key("at");
                out.Int(event.target);
            }
            break;
    }
    out.EndObject();
    return buffer.GetString();
}

namespace {

// Anything that is not a take-off is worded as a move. Plane 2 going from 10 to 22 with one jump
// and one flight gives "plane 2 10 -> 22, jump and flight"; captures follow, and ", home" comes
// last.
std::string describeAction(const MatchEvent& action, bool home) {
    std::string text = "plane " + std::to_string(action.plane);
    if (action.kind == MatchEvent::Kind::TakeOff) {
        return text + (action.byProp ? " takes off by prop" : " takes off");
    }
    text += " " + std::to_string(action.from) + " -> " + std::to_string(action.to);
    // The case with both must be tested first, or the flight branch would hide the jump. The
    // counts themselves are not shown.
    if (action.flights > 0 && action.jumps > 0) {
        text += ", jump and flight";
    } else if (action.flights > 0) {
        text += ", flight";
    } else if (action.jumps > 0) {
        text += ", jump";
    }
    for (const MatchEvent::Captured& c : action.captured) {
        text += ", captures seat " + std::to_string(c.seat) + " plane " + std::to_string(c.plane);
    }
    return home ? text + ", home" : text;
}

}  // namespace

std::string describeRoll(const RollSummary& roll) {
    char head[64];
    // snprintf cuts the text at the size of head, so an unusually long time shortens the line
    // rather than overrunning the array.
    std::snprintf(head, sizeof head, "%8.1f s  seat %d%s rolls %d: ", roll.time, roll.seat,
                  roll.mine ? " (you)" : "", roll.die);
    std::string text = head;
    if (roll.actions.empty()) {
        return text + "no move";
    }
    for (size_t i = 0; i < roll.actions.size(); ++i) {
        if (i > 0) {
            text += "; ";
        }
        // homes holds positions in actions, not plane numbers: with homes = {1}, the second action
        // gets ", home". The cast matches the int elements being searched.
        const bool home = std::find(roll.homes.begin(), roll.homes.end(), static_cast<int>(i)) !=
                          roll.homes.end();
        text += describeAction(roll.actions[i], home);
    }
    return text;
}

// Any isWin other than 0 counts as won, for example "won, place 1 of 4".
std::string describeResult(const overData& result) {
    return std::string(result.isWin != 0 ? "won" : "lost") + ", place " +
           std::to_string(result.place) + " of " + std::to_string(result.playerCount);
}

}  // namespace host

/*
 * Converts game and prop messages between JSON text and the GameInfor and GameUseProp records. For
 * game messages one table, kActions, drives both directions: gameMsgText writes the members listed
 * for an action and readGameMsg reads the same ones back, so a member added to a row is handled
 * both ways. Prop messages have no table; usePropText and readUsePropMsg each choose members by
 * prop type and have to be changed together.
 */
#include "common/game_messages.h"

#include "common/JsonTextWriter.h"
#include "common/globals.h"
#include "common/match_json.h"

namespace {

using rapidjson::Value;

// How a member travels: a JSON integer; an integer or a decimal string; the two move flags;
// the emotion pack name.
enum class Kind { Int, IntOrDecimal, Flag, Text };

// Ties a JSON key to the GameInfor member it fills. Int and IntOrDecimal use number, Flag uses
// flag, and Text uses neither pointer; the unused ones are null, so kind has to match the pointer
// that is set.
struct Field {
    const char* key;
    Kind kind;
    int GameInfor::*number;
    bool GameInfor::*flag;
};

constexpr Field intField(const char* key, int GameInfor::*number) {
    return {key, Kind::Int, number, nullptr};
}
constexpr Field decimalField(const char* key, int GameInfor::*number) {
    return {key, Kind::IntOrDecimal, number, nullptr};
}
constexpr Field flagField(const char* key, bool GameInfor::*flag) {
    return {key, Kind::Flag, nullptr, flag};
}
// Carries no member pointer because Text is hard-wired to m_name in both writeField and
// readFields. A second text member would need a pointer type of its own.
constexpr Field textField(const char* key) {
    return {key, Kind::Text, nullptr, nullptr};
}

// Size of the longest row, moveFinish; a longer one needs this raised.
constexpr int kMaxFields = 5;

// count has to equal the number of fields listed. The remaining slots have null keys, and the
// loops rely on count to stop before them.
struct Action {
    const char* name;
    GameMsgKind kind;
    int count;
    Field fields[kMaxFields];
};

// Names and keys are matched exactly as spelled, so both ends of a table have to use these
// spellings. The order of fields in a row is the order in which they are written.
const Action kActions[] = {
    {"G1", GameMsgKind::Bare, 0, {}},
    {"G1R", GameMsgKind::Bare, 0, {}},
    {"playAgain", GameMsgKind::Bare, 0, {}},
    {"againTip", GameMsgKind::Record, 0, {}},
    {"bountCout",
     GameMsgKind::Record,
     2,
     {intField("num1", &GameInfor::num1), intField("num2", &GameInfor::num2)}},
    {"otherSkin", GameMsgKind::Record, 1, {intField("skin", &GameInfor::skin)}},
    {"diceRoFinish", GameMsgKind::Record, 1, {intField("end_rand", &GameInfor::end_rand)}},
    {"nextPlayer",
     GameMsgKind::Record,
     1,
     {intField("next_boutCount", &GameInfor::next_boutCount)}},
    {"moveFinish",
     GameMsgKind::Record,
     5,
     {intField("nodeIndex", &GameInfor::nodeIndex),
      intField("nowBoutCount", &GameInfor::nowBoutCount), intField("p_rand", &GameInfor::p_rand),
      flagField("fly", &GameInfor::fly), flagField("move", &GameInfor::move)}},
    {"removeWudi",
     GameMsgKind::Record,
     2,
     {intField("bout", &GameInfor::bout), intField("index", &GameInfor::index)}},
    {"removeRoad", GameMsgKind::Record, 1, {intField("index", &GameInfor::index)}},
    {"sayDialog",
     GameMsgKind::Record,
     2,
     {decimalField("m_tag", &GameInfor::m_tag), intField("m_bout", &GameInfor::m_bout)}},
    {"emontion",
     GameMsgKind::Record,
     4,
     {textField("m_name"), intField("m_idx", &GameInfor::m_idx),
      intField("m_value", &GameInfor::m_value), intField("m_bout", &GameInfor::m_bout)}},
    {"interact",
     GameMsgKind::Record,
     3,
     {decimalField("m_type", &GameInfor::m_type), decimalField("m_obj", &GameInfor::m_obj),
      decimalField("m_user", &GameInfor::m_user)}},
    {"accpetInfor", GameMsgKind::Record, 1, {intField("type", &GameInfor::type)}},
    {"gameOver",
     GameMsgKind::Record,
     2,
     {intField("over_type", &GameInfor::over_type), intField("bout_num", &GameInfor::bout_num)}},
};

// Stands in for a missing "data": every member reads as absent.
const Value kNothing;

const Action* findAction(const std::string& name) {
    for (const Action& action : kActions) {
        if (name == action.name) {
            return &action;
        }
    }
    return nullptr;
}

void writeField(JsonTextWriter& w, const Field& field, const GameInfor& info) {
    w.key(field.key);
    switch (field.kind) {
        case Kind::Int:
        // Both integer kinds are sent as plain JSON integers; the decimal string form is accepted
        // only when reading.
        case Kind::IntOrDecimal:
            w.integer(info.*field.number);
            break;
        case Kind::Flag:
            w.boolean(info.*field.flag);
            break;
        case Kind::Text:
            w.string(info.m_name);
            break;
    }
}

void readFields(const Action& action, const Value& data, GameInfor& info) {
    // The two move flags come only with "fly".
    const bool hasFly = findMember(data, "fly") != nullptr;
    for (int i = 0; i < action.count; ++i) {
        const Field& field = action.fields[i];
        switch (field.kind) {
            case Kind::Int:
                info.*field.number = intMember(data, field.key);
                break;
            case Kind::IntOrDecimal:
                info.*field.number = intOrDecimalMember(data, field.key);
                break;
            case Kind::Flag:
                if (hasFly) {
                    const Value* value = findMember(data, field.key);
                    // Only a JSON true counts; a number 1 or the string "true" reads as false.
                    info.*field.flag = value != nullptr && value->IsTrue();
                }
                break;
            case Kind::Text:
                info.m_name = stringMember(data, field.key);
                break;
        }
    }
}

void tableAndUser(JsonTextWriter& w, int code, int tableId) {
    w.member("code", code);
    w.member("tid", tableId);
    w.member("uid", uidArray[0]);
}

}  // namespace

// The action name is stored under the caller's key, while readGameMsg looks for it under "action".
// The result has the shape {code, tid, uid, msg: {key: action, data: {...}}}.
std::string gameMsgText(int tableId, const std::string& key, int code, const std::string& action,
                        const GameInfor& info) {
    JsonTextWriter w;
    w.startObject();
    tableAndUser(w, code, tableId);
    w.key("msg");
    w.startObject();
    w.key(key.c_str());
    w.string(action);
    w.key("data");
    w.startObject();
    // An action absent from the table is still sent, with an empty data object.
    if (const Action* known = findAction(action)) {
        for (int i = 0; i < known->count; ++i) {
            writeField(w, known->fields[i], info);
        }
    }
    w.endObject();
    w.endObject();
    w.endObject();
    return w.text();
}

std::string usePropText(int tableId, const std::string& action, int type, int user,
                        const GameUseProp& prop) {
    JsonTextWriter w;
    w.startObject();
    tableAndUser(w, 110, tableId);
    w.key("msg");
    w.startObject();
    w.member("action", action);
    w.member("type", type);
    w.member("user", user);
    w.key("data");
    w.startObject();
    // The two ranges overlap at 29: types 27 and 28 send bout, 29 sends bout and index, 30 sends
    // index, and other types send empty data.
    if (type >= 27 && type <= 29) {
        w.member("bout", prop.bout);
    }
    if (type == 29 || type == 30) {
        w.member("index", prop.index);
    }
    w.endObject();
    w.endObject();
    w.endObject();
    return w.text();
}

// Resets both outputs first, so nothing from an earlier message survives a failed read. None can
// come back with action filled in, when the name is a string but not in the table.
GameMsgKind readGameMsg(const Value& doc, std::string& action, GameInfor& info) {
    info = GameInfor();
    action.clear();
    const Value* msg = findMember(doc, "msg");
    if (msg == nullptr) {
        return GameMsgKind::None;
    }
    const Value* name = findMember(*msg, "action");
    if (name == nullptr || !name->IsString()) {
        return GameMsgKind::None;
    }
    // Passing the length keeps the whole string even if it contains a zero character.
    action.assign(name->GetString(), name->GetStringLength());
    const Action* known = findAction(action);
    if (known == nullptr) {
        return GameMsgKind::None;
    }
    // Bare actions skip "data" altogether and leave info at its defaults. againTip also has no
    // fields, yet it is reported as Record.
    if (known->kind == GameMsgKind::Record) {
        const Value* data = findMember(*msg, "data");
        readFields(*known, data != nullptr ? *data : kNothing, info);
    }
    return known->kind;
}

// Returns the name of the prop action as a string literal, which the caller must not free, or null
// for a missing "msg" or an unlisted type.
const char* readUsePropMsg(const Value& doc, GameUseProp& prop) {
    prop = GameUseProp();
    const Value* msg = findMember(doc, "msg");
    if (msg == nullptr) {
        return nullptr;
    }
    const int type = intMember(*msg, "type");
    // Filled before the type is checked, so user is set even when an unlisted type returns null.
    prop.user = intMember(*msg, "user");
    const Value* found = findMember(*msg, "data");
    const Value& data = found != nullptr ? *found : kNothing;
    // Reads back just the members usePropText writes for each type; the others stay at their
    // defaults.
    switch (type) {
        case 27:
            prop.bout = intMember(data, "bout");
            return "propAgain";
        case 28:
            prop.bout = intMember(data, "bout");
            return "propfly";
        case 29:
            prop.bout = intMember(data, "bout");
            prop.index = intMember(data, "index");
            return "propWudi";
        case 30:
            prop.index = intMember(data, "index");
            return "propRoad";
        default:
            return nullptr;
    }
}

#pragma once

#include <rapidjson/document.h>

#include <string>

#include "common/GameInfor.h"
#include "common/GameUseProp.h"

// Game messages (code 103) and prop messages (code 110) between the two players of a table:
// compact JSON with "code" first and "tid" always present.

// "code", "tid", "uid", "msg" {key: action, "data": the action's members}. An action without
// members of its own (or one not known) sends an empty "data".
std::string gameMsgText(int tableId, const std::string& key, int code, const std::string& action,
                        const GameInfor& info);
// "code" 110, "tid", "uid", "msg" {"action", "type", "user", "data"}: "bout" for types 27 to 29,
// "index" for 29 and 30.
std::string usePropText(int tableId, const std::string& action, int type, int user,
                        const GameUseProp& prop);

// What a received game message asks for.
enum class GameMsgKind {
    None,    // nothing to post
    Bare,    // post the action's name without an object
    Record,  // post the action's name with the record
};

// Reads a code-103 document: the action's name and, for the actions with a record, its members
// from "msg"."data" (others stay zero).
GameMsgKind readGameMsg(const rapidjson::Value& doc, std::string& action, GameInfor& info);

// Reads a code-110 document into `prop`; the notification to post, or null for none.
const char* readUsePropMsg(const rapidjson::Value& doc, GameUseProp& prop);

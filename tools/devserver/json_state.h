#pragma once

#include "devserver/user_store.h"

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace devserver {

// The state file the server kept before the database: {"nextUid": N, "users": [...]}. False
// when the text is not such a file.
bool parseJsonState(const std::string& text, std::map<std::string, User>& users,
                    long long& nextUid);

// A user's goods, task progress and claimed tasks as the database keeps them: JSON texts.
std::string goodsColumn(const User& user);
std::string progressColumn(const User& user);
std::string claimedColumn(const User& user);
// Reads the three back; what is not understood is skipped.
void readGoods(const rapidjson::Value& list, User& user);
void readProgress(const rapidjson::Value& object, User& user);
void readClaimed(const rapidjson::Value& list, User& user);

}  // namespace devserver

#pragma once

#include <string>

// The match road's messages to the match server, as compact JSON with "code" first. Texts come
// from the shared state at the moment of the call; "tid" is left out while tableId is 0.

// 101: "uid", "c".
std::string pingMsgText(const std::string& c);
// 102: "uid", "gid", "nick", "pic", "vip", "mtype", "gf", "mp" (slots 2 and 3).
std::string matchMsgText(int mtype);
// 106: "uid", "gid", "gf", "tid".
std::string cancelMatchText(int tableId);
// 107: "uid", "gid", "nick", "pic", "ver", "type", "value" (stars of slot 0), "tid".
std::string gameOverMsgText(int type, int tableId);
// 108: "uid", "gf", "tid".
std::string exitDeskText(int tableId);
// 109: "gf", "uid", "tid".
std::string againMsgText(int tableId);

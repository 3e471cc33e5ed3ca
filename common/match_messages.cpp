/*
 * Builds each outgoing match message in its own writer from the player, game and mode globals.
 * Nothing is sent or stored here, so a text shows the state at its call and must be built again
 * after a change. Members appear in the order of the calls.
 */
#include "common/match_messages.h"

#include "common/JsonTextWriter.h"
#include "common/globals.h"

namespace {

// Called between startObject and endObject. exitDeskText(7) ends with "tid":7, while
// exitDeskText(0) ends with "gf".
void tableMember(JsonTextWriter& w, int tableId) {
    if (tableId != 0) {
        w.member("tid", tableId);
    }
}

}  // namespace

std::string pingMsgText(const std::string& c) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 101);
    w.member("uid", uidArray[0]);
    w.member("c", c);
    w.endObject();
    return w.text();
}

std::string matchMsgText(int mtype) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 102);
    w.member("uid", uidArray[0]);
    w.member("gid", gameId);
    w.member("nick", nickNameArray[0]);
    w.member("pic", avatarUrlArray[0]);
    w.member("vip", starNumberArray[0]);
    w.member("mtype", mtype);
    w.member("gf", modeType);
    // A key must be followed by its value, here a nested object that the first endObject closes.
    w.key("mp");
    w.startObject();
    // Names inside "mp" count from 1, so slot 2 is sent as "nick1" and slot 3 as "nick2"; slot 1
    // is not sent.
    w.member("nick1", nickNameArray[2]);
    w.member("pic1", avatarUrlArray[2]);
    w.member("vip1", starNumberArray[2]);
    w.member("nick2", nickNameArray[3]);
    w.member("pic2", avatarUrlArray[3]);
    w.member("vip2", starNumberArray[3]);
    w.endObject();
    w.endObject();
    return w.text();
}

std::string cancelMatchText(int tableId) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 106);
    w.member("uid", uidArray[0]);
    w.member("gid", gameId);
    w.member("gf", modeType);
    tableMember(w, tableId);
    w.endObject();
    return w.text();
}

std::string gameOverMsgText(int type, int tableId) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 107);
    w.member("uid", uidArray[0]);
    w.member("gid", gameId);
    w.member("nick", nickNameArray[0]);
    w.member("pic", avatarUrlArray[0]);
    w.member("ver", ver);
    w.member("type", type);
    // Read when the text is built, so a star change meant for this message has to be made before
    // the call.
    w.member("value", starNumberArray[0]);
    tableMember(w, tableId);
    w.endObject();
    return w.text();
}

std::string exitDeskText(int tableId) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 108);
    w.member("uid", uidArray[0]);
    w.member("gf", modeType);
    tableMember(w, tableId);
    w.endObject();
    return w.text();
}

std::string againMsgText(int tableId) {
    JsonTextWriter w;
    w.startObject();
    w.member("code", 109);
    // Here "gf" precedes "uid", the reverse of exitDeskText.
    w.member("gf", modeType);
    w.member("uid", uidArray[0]);
    tableMember(w, tableId);
    w.endObject();
    return w.text();
}

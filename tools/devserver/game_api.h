#pragma once

#include "devserver/faults.h"
#include "devserver/ladder.h"
#include "devserver/log.h"
#include "devserver/query.h"
#include "devserver/user_store.h"

#include <string>
#include <vector>

namespace devserver {

struct ApiReply {
    unsigned status = 200;
    std::string contentType = "application/json";
    std::string body;
    int code = 0;  // the reply's "code", for the log line
};

// Failure codes of the game API ("code" 1 is success).
enum ApiCode {
    kCodeOk = 1,
    kCodeBadParameter = 3,
    kCodeUnknownUser = 4,
    kCodeUndecryptable = 5,
    kCodeRefused = 6,
    kCodeNotSaved = 7,  // the state could not be written; nothing changed
    kCodeUnknownPath = 404,
};

// The game API ("/wapi/...") and the avatar pictures ("/img/ah/N.png"). baseUrl is the
// scheme and host the client reached us by, for the avatar URLs handed out.
class GameApi {
public:
    // ladderPlayers: the regulars the rank list shows beside the real players.
    GameApi(UserStore& store, Faults& faults, const Log& log, int ladderPlayers = 0);

    ApiReply handle(const std::string& target, const std::string& baseUrl);

    // The avatar URL shown for a user without a picture of its own.
    static std::string avatarUrl(const std::string& baseUrl, const std::string& uid);

private:
    ApiReply config(const Query& q, const std::string& baseUrl);
    ApiReply shop(User& user, const Query& q);
    ApiReply exchange(User& user, const Query& q);
    ApiReply rank(User& user, const Query& q, const std::string& baseUrl);
    ApiReply tasks(User& user, const Query& q);
    ApiReply taskAward(User& user, const Query& q);
    ApiReply goodsChange(User& user, const Query& q);
    ApiReply avatar(const std::string& path);
    ApiReply fail(int code, const std::string& why, unsigned status = 200);
    // An empty reply (code 0) once the changed user is stored, else the failure to answer.
    ApiReply commit(const User& changed, const std::string& what);

    UserStore& store_;
    Faults& faults_;
    const Log& log_;
    const std::vector<LadderPlayer> ladder_;
};

}  // namespace devserver

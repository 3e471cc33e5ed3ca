#pragma once

#include <string>

#include "common/EncryptHttpMsg.h"
#include "common/PropInfo.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The game API client. Every successful reply is posted as the notification named by the
// request's tag: with the PropInfo sent along for "changeProp" requests, otherwise with a
// pointer to the reply text (a std::string, valid only during the post).
class TestHttp {
public:
    static TestHttp* getInstance();

    // GET url + "&gid=" + gameId + "&uid=" + this player's id. A "changeProp" request carries
    // a copy of userObject back to the notification.
    void sendData(std::string url, std::string tag, const PropInfo* userObject);

    // Counts the query ("&i=") and sends it encrypted, or holds it back: while a request that
    // waits is outstanding (within the second of the last encrypted send), or while no usable
    // request key has arrived yet.
    void pushEncryptHttpMsg(std::string query, std::string apiPath, bool waitForReply,
                            std::string replyTag, const PropInfo* userObject);

    // Sends one message encrypted; without a usable key it goes back to the front of the queue.
    void immSendMsg(const EncryptHttpMsg& message);

    // The reply callback of every request; runs on the engine thread.
    void onMessage(engine::HttpClient* client, engine::HttpResponse* response);

    TestHttp(const TestHttp&) = delete;
    TestHttp& operator=(const TestHttp&) = delete;

private:
    TestHttp() = default;

    void sendQueuedMessages();
};

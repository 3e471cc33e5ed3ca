#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameInfor.h"
#include "common/GameUseProp.h"
#include "engine/net/web_socket.h"
#include "engine/node.h"

// The client of the match server: one WebSocket connection, one JSON object with an integer
// "code" per text frame. Its node is the engine's per-frame hook: after every drawn frame it
// pings every 15 s and opens a new connection when a ping or a match request stays unanswered
// for 3 s. Every message sent since the last frame received is kept and sent again 0.25 s after
// a connection opens.
class TestWebSocket : public engine::WebSocket::Delegate, public engine::Node {
public:
    static TestWebSocket* getInstance();
    // Tests only: frees the instance and every connection it made (a fresh one comes with the
    // next getInstance()).
    static void resetForTests();

    // Opens a new connection; the one before is left as it is, neither closed nor freed.
    void initSocket();
    void reConnect();
    void sendData(std::string text);

    // The match road.
    void sendPingMsg(const std::string& text);
    void sendMatchMsg();
    void sendCancleMatch();
    void sendGameOverMsg(int type);
    void sendExitDesk();
    void sendAgainMsg();

    // Game and prop messages between the two players of a table.
    void sendGameMsg(const std::string& key, int code, const std::string& action, GameInfor info);
    void sendUseItemMsg(const std::string& action, int type, int user, const GameUseProp& prop);

    // The integer "code" of a message text, 0 when it is not a JSON object with one.
    int praseJsonMsg(const std::string& text, rapidjson::Document& document);

    void onOpen(engine::WebSocket* ws) override;
    void onMessage(engine::WebSocket* ws, const engine::WebSocket::Data& data) override;
    void onClose(engine::WebSocket* ws) override;
    void onError(engine::WebSocket* ws, engine::WebSocket::ErrorCode error) override;

    // Handlers of the received codes.
    void onPingMsg(const rapidjson::Value& doc);
    void onMatchResult(const rapidjson::Value& doc);
    void onTableNoExistMsg(const rapidjson::Value& doc);
    void onTaskNumberChangeMsg(const rapidjson::Value& doc);
    void onMatchTipMsg(const rapidjson::Value& doc);
    void onMatchResultMsg(const rapidjson::Value& doc);
    void onMatchErrorChessMsg(const rapidjson::Value& doc);
    void onGameMsg(const rapidjson::Value& doc);
    void onUsePropMsg(const rapidjson::Value& doc);

    // The keep-alive check; draws nothing.
    void draw() override;

    engine::WebSocket* socket = nullptr;
    int pingInterval = 15;
    bool pongReceived = false;
    bool matchAnswered = false;
    bool connected = false;
    bool reconnecting = false;
    int reconnectCount = 0;
    int64_t pingSentTime = 0;
    int64_t matchSentTime = 0;
    int64_t lastPingTime = 0;
    int mtype = 1;
    int tableId = 0;
    int isFirst = 0;
    std::vector<std::string> pendingMessages;

private:
    TestWebSocket() = default;
    ~TestWebSocket() override;

    void resendPending();
    void readMatched(const rapidjson::Value& doc);

    // Connections that a later initSocket replaced; they stay open and keep delivering.
    std::vector<engine::WebSocket*> replacedSockets_;
};

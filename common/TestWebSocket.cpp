/*
 * Keeps one WebSocket client for matchmaking and play, turning server frames into notifications
 * and globals. Outgoing texts pass through sendData, which also remembers them in pendingMessages
 * until a frame arrives, so that onOpen can have them resent after a reconnect. onMessage picks a
 * handler by the frame's "code". draw acts as the timer: it sends pings, notices unanswered pings
 * and match requests, and calls reConnect, which opens a new socket through initSocket.
 */
#include "common/TestWebSocket.h"

#include <new>
#include <utility>

#include "common/BoardRefreshInfo.h"
#include "common/game_messages.h"
#include "common/globals.h"
#include "common/match_json.h"
#include "common/match_messages.h"
#include "common/show_toast.h"
#include "common/time_helpers.h"
#include "engine/actions.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/notification_center.h"
#include "engine/scene.h"

namespace {

// Returns a reference so that getInstance can fill the slot and resetForTests can empty it, while
// other code can look at it without creating a client.
TestWebSocket*& instanceSlot() {
    static TestWebSocket* instance = nullptr;
    return instance;
}

void post(const std::string& name, void* payload = nullptr) {
    engine::NotificationCenter::getInstance()->postNotification(name, payload);
}

}  // namespace

// Creates the client on first use. Returns null when memory runs out, and the next call then tries
// again.
TestWebSocket* TestWebSocket::getInstance() {
    TestWebSocket*& instance = instanceSlot();
    if (instance == nullptr) {
        instance = new (std::nothrow) TestWebSocket();
        if (instance == nullptr) {
            engine::log("TestWebSocket: out of memory");
            return nullptr;
        }
        instance->init();
        // The director holds a second reference; ours keeps the client for the whole process.
        engine::Director::getInstance()->setNotificationNode(instance);
    }
    return instance;
}

void TestWebSocket::resetForTests() {
    TestWebSocket*& instance = instanceSlot();
    if (instance == nullptr) {
        return;
    }
    // peekInstance gives a director without a check for null being optional: the director's
    // reference must be dropped as well as ours, or the old client would live on as its
    // notification node.
    if (engine::Director* director = engine::Director::peekInstance()) {
        if (director->getNotificationNode() == instance) {
            director->setNotificationNode(nullptr);
        }
    }
    // The slot is emptied before the release, so code running during destruction finds no client
    // instead of a dying one.
    TestWebSocket* old = instance;
    instance = nullptr;
    old->release();
}

TestWebSocket::~TestWebSocket() {
    delete socket;
    for (engine::WebSocket* replaced : replacedSockets_) {
        delete replaced;
    }
}

void TestWebSocket::initSocket() {
    const std::vector<std::string> protocols{"myprotocol_1"};
    // The old socket is kept until the destructor. Its address therefore cannot be reused for the
    // new one, which lets onOpen, onClose and onError recognise late events from a replaced
    // connection by comparing pointers.
    if (socket != nullptr) {
        replacedSockets_.push_back(socket);
    }
    socket = new (std::nothrow) engine::WebSocket();
    if (socket == nullptr) {
        engine::log("TestWebSocket: no connection object");
        // Both failure paths clear reconnecting; left set, it would make every later reConnect
        // return without trying.
        reconnecting = false;
        return;
    }
    const std::string caFile = engine::FileUtils::getInstance()->fullPathForFilename("cacert.pem");
    if (!socket->init(*this, webSocketUrl, &protocols, caFile)) {
        engine::log("TestWebSocket: cannot set up a connection to %s", webSocketUrl.c_str());
        delete socket;
        socket = nullptr;
        reconnecting = false;
    }
}

void TestWebSocket::reConnect() {
    engine::log("reConnect");
    if (connected || reconnecting) {
        return;
    }
    // At most three attempts are made in a row. onOpen sets the count back to 0; until then a
    // fourth call does nothing.
    if (reconnectCount < 3) {
        ++reconnectCount;
        reconnecting = true;
        initSocket();
    }
}

void TestWebSocket::sendData(std::string text) {
    // Stored before the connection is checked, so a text written while offline goes out with the
    // next resend. The copy is needed because text may be moved into send below.
    pendingMessages.push_back(text);
    if (connected) {
        engine::log("sendMsg success %s", text.c_str());
        if (socket != nullptr) {
            socket->send(std::move(text));
        }
    } else {
        engine::log("sendMsg fail %s", text.c_str());
    }
}

void TestWebSocket::sendPingMsg(const std::string& text) {
    sendData(pingMsgText(text));
    // From here draw watches for the answer: onPingMsg sets pongReceived again, and a wait of 3000
    // ms or more counts as a lost connection.
    pongReceived = false;
    pingSentTime = getTime();
}

void TestWebSocket::sendMatchMsg() {
    sendData(matchMsgText(mtype));
    // Starts the same kind of wait as a ping, ended by onMatchResult or onTableNoExistMsg.
    matchAnswered = false;
    matchSentTime = getTime();
}

void TestWebSocket::sendCancleMatch() {
    sendData(cancelMatchText(tableId));
}

void TestWebSocket::sendGameOverMsg(int type) {
    sendData(gameOverMsgText(type, tableId));
}

void TestWebSocket::sendExitDesk() {
    sendData(exitDeskText(tableId));
}

void TestWebSocket::sendAgainMsg() {
    sendData(againMsgText(tableId));
}

void TestWebSocket::sendGameMsg(const std::string& key, int code, const std::string& action,
                                GameInfor info) {
    sendData(gameMsgText(tableId, key, code, action, info));
}

void TestWebSocket::sendUseItemMsg(const std::string& action, int type, int user,
                                   const GameUseProp& prop) {
    sendData(usePropText(tableId, action, type, user, prop));
}

// Returns 0 for text that does not parse or is not an object, which onMessage's switch ignores.
// The parsed document stays with the caller, so readMatched can use this for nested JSON and
// disregard the code.
int TestWebSocket::praseJsonMsg(const std::string& text, rapidjson::Document& document) {
    if (!parseMatchJson(text, document) || !document.IsObject()) {
        return 0;
    }
    return intMember(document, "code");
}

void TestWebSocket::onOpen(engine::WebSocket* ws) {
    if (ws != socket) {
        return;
    }
    engine::log("WebSocket open");
    // A successful open ends the attempt and restores all three tries for the next loss of
    // connection.
    reconnecting = false;
    reconnectCount = 0;
    connected = true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        engine::log("TestWebSocket: no running scene for the resend");
        return;
    }
    scene->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.25f), engine::CallFunc::create([] {
                                     // The action runs a quarter of a second later, when the
                                     // client may be gone, so it looks in the slot instead of
                                     // capturing this. getInstance would create a new client here.
                                     if (TestWebSocket* client = instanceSlot()) {
                                         client->resendPending();
                                     }
                                 })));
}

void TestWebSocket::resendPending() {
    // The loop walks a copy, so a change to pendingMessages during sending cannot invalidate it.
    // The texts go straight to the socket because sendData would append each of them to the list
    // again.
    const std::vector<std::string> texts = pendingMessages;
    for (const std::string& text : texts) {
        if (socket != nullptr) {
            engine::log("重发消息");
            socket->send(text);
        }
    }
    sendPingMsg("1");
    // Also removes the ping that sendPingMsg has just appended, leaving the list empty.
    pendingMessages.clear();
}

void TestWebSocket::onMessage(engine::WebSocket* /*ws*/, const engine::WebSocket::Data& data) {
    // Any frame, from whichever connection, counts as the server having what was sent.
    pendingMessages.clear();
    if (data.isBinary) {
        return;
    }
    engine::log("received message is :%s", data.bytes.c_str());
    rapidjson::Document doc;
    // doc must outlive the handler call, since the handlers read their members directly from it.
    switch (praseJsonMsg(data.bytes, doc)) {
        case 201:
            onPingMsg(doc);
            break;
        case 202:
            onMatchResult(doc);
            break;
        case 207:
            onTableNoExistMsg(doc);
            break;
        case 208:
            onTaskNumberChangeMsg(doc);
            break;
        case 209:
            onMatchTipMsg(doc);
            break;
        case 215:
            onMatchResultMsg(doc);
            break;
        case 216:
            onMatchErrorChessMsg(doc);
            break;
        case 103:
            onGameMsg(doc);
            break;
        case 110:
            onUsePropMsg(doc);
            break;
        default:
            break;
    }
}

void TestWebSocket::onClose(engine::WebSocket* ws) {
    if (ws != socket) {
        return;
    }
    engine::log("WebSocket close");
    reconnecting = false;
}

void TestWebSocket::onError(engine::WebSocket* ws, engine::WebSocket::ErrorCode /*error*/) {
    if (ws != socket) {
        return;
    }
    engine::log("WebSocket error");
    reconnecting = false;
}

void TestWebSocket::onPingMsg(const rapidjson::Value& /*doc*/) {
    pongReceived = true;
}

void TestWebSocket::onMatchResult(const rapidjson::Value& doc) {
    // Any reply with this code stops the match timeout in draw, even one without a matchCode.
    matchAnswered = true;
    if (findMember(doc, "matchCode") == nullptr) {
        return;
    }
    switch (intMember(doc, "matchCode")) {
        case 1: {
            engine::log("matching");
            // Our own id is only replaced by one the server actually sent.
            const rapidjson::Value* uid = findMember(doc, "uid");
            if (uid != nullptr && uid->IsString()) {
                uidArray[0] = stringMember(doc, "uid");
            } else {
                engine::log("matching without a uid; keeping %s", uidArray[0].c_str());
            }
            post("onMatching");
            break;
        }
        case 2:
            engine::log("match sucess");
            // The globals and tableId are filled in before the post, so observers of
            // "onMatchSuccess" already see the new table and players.
            readMatched(doc);
            post("onMatchSuccess");
            break;
        case 3:
            engine::log("match time out");
            post("onMatchFail");
            break;
        default:
            break;
    }
}

// Fills player slots 1 to 3; slot 0 is our own. Slot 1 comes from the message itself, while slots
// 2 and 3 come from "mp", a string that holds a second JSON text. Without "mp" or its "nick1",
// those two slots keep their previous values.
void TestWebSocket::readMatched(const rapidjson::Value& doc) {
    tableId = intMember(doc, "tableId");
    isFirst = intMember(doc, "isFirst");
    fristValue = isFirst;
    engine::log("fristValue.... %d", fristValue);
    uidArray[1] = stringMember(doc, "muid");
    nickNameArray[1] = stringMember(doc, "mnick");
    avatarUrlArray[1] = stringMember(doc, "mpic");
    starNumberArray[1] = decimalStringMember(doc, "mvip");

    const rapidjson::Value* mp = findMember(doc, "mp");
    if (mp == nullptr || !mp->IsString()) {
        return;
    }
    rapidjson::Document others;
    praseJsonMsg(std::string(mp->GetString(), mp->GetStringLength()), others);
    if (findMember(others, "nick1") == nullptr) {
        return;
    }
    nickNameArray[2] = stringMember(others, "nick1");
    avatarUrlArray[2] = stringMember(others, "pic1");
    starNumberArray[2] = intMember(others, "vip1");
    nickNameArray[3] = stringMember(others, "nick2");
    avatarUrlArray[3] = stringMember(others, "pic2");
    starNumberArray[3] = intMember(others, "vip2");
}

void TestWebSocket::onTableNoExistMsg(const rapidjson::Value& /*doc*/) {
    // The answer ends the wait for a match, so draw does not treat it as a lost connection.
    matchAnswered = true;
    post("noDesk");
}

void TestWebSocket::onTaskNumberChangeMsg(const rapidjson::Value& /*doc*/) {}

void TestWebSocket::onMatchTipMsg(const rapidjson::Value& doc) {
    const rapidjson::Value* type = findMember(doc, "type");
    // The type is tested before GetInt because RapidJSON requires an int there.
    if (type != nullptr && type->IsInt() && type->GetInt() == 101) {
        showToastNode("你进行了违规操作,请公平竞争", 3);
    }
}

void TestWebSocket::onMatchResultMsg(const rapidjson::Value& doc) {
    if (findMember(doc, "type") == nullptr) {
        return;
    }
    int type = intMember(doc, "type");
    // The payload points to a local variable, so observers must copy the value during the post.
    // The same holds for the other records posted from handlers here.
    post("gameover", &type);
}

void TestWebSocket::onMatchErrorChessMsg(const rapidjson::Value& doc) {
    BoardRefreshInfo info;
    info.tid = intMember(doc, "tid");
    info.bd = stringMember(doc, "bd");
    info.tk = intMember(doc, "tk");
    info.rd = intMember(doc, "rd");
    post("freshBoard", &info);
}

void TestWebSocket::onGameMsg(const rapidjson::Value& doc) {
    std::string action;
    GameInfor info;
    // A bare message is posted under its action name with a null payload, a record with a pointer
    // to info, so observers of an action need to know which kind it is.
    switch (readGameMsg(doc, action, info)) {
        case GameMsgKind::Bare:
            post(action);
            break;
        case GameMsgKind::Record:
            post(action, &info);
            break;
        case GameMsgKind::None:
            break;
    }
}

void TestWebSocket::onUsePropMsg(const rapidjson::Value& doc) {
    GameUseProp prop;
    // A null name means there is nothing to post; otherwise the name selects the notification and
    // prop is its payload.
    if (const char* name = readUsePropMsg(doc, prop)) {
        post(name, &prop);
    }
}

void TestWebSocket::draw() {
    const int64_t now = getTime();
    // getTime counts milliseconds here and pingInterval seconds: an interval of 5 gives a ping
    // once 5000 ms have passed. The cast comes before the multiplication so that a large interval
    // cannot overflow an int.
    if (now - lastPingTime >= static_cast<int64_t>(pingInterval) * 1000) {
        lastPingTime = now;
        sendPingMsg("");
    }
    // For a ping sent at 10000, nothing happens at 12999 and the timeout fires at 13000. The test
    // for a positive time skips the check before the first ping.
    if (!pongReceived && pingSentTime > 0 && now - pingSentTime > 2999) {
        // reConnect returns at once while connected is set, so it has to be cleared first.
        connected = false;
        pongReceived = true;  // each ping times out once
        reConnect();
    }
    if (!matchAnswered && matchSentTime > 0 && now - matchSentTime > 2999) {
        connected = false;
        // Marked as answered so that one match request triggers one timeout. If the ping has
        // expired in the same frame, this reConnect does nothing while that attempt is still under
        // way.
        matchAnswered = true;
        reConnect();
    }
}

/*
 * Sends game API calls as GET requests and routes their replies. pushEncryptHttpMsg either passes
 * a message to immSendMsg or parks it in httpMsgCacheDeque; immSendMsg encrypts the query and
 * gives the finished URL to sendData. A successful reply reaches onMessage, which stores its text
 * in TestJson, takes over new key material, posts the notification and then drains the queue. The
 * queue, wait flag, last send time and counter are shared by all these steps.
 */
#include "common/TestHttp.h"

#include <memory>
#include <utility>

#include "common/TestJson.h"
#include "common/encryption.h"
#include "common/globals.h"
#include "common/reply_log_text.h"
#include "common/show_toast.h"
#include "common/text_helpers.h"
#include "common/time_helpers.h"
#include "common/url_encode.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"
#include "engine/notification_center.h"

namespace {

bool isSuccessCode(int code) {
    return code == 1 || code == 2 || code == 101;
}

}  // namespace

TestHttp* TestHttp::getInstance() {
    static TestHttp instance;
    return &instance;
}

void TestHttp::sendData(std::string url, std::string tag, const PropInfo* userObject) {
    // Parameters are appended with '&', so the url must already contain a '?', as the "?x=" built
    // in immSendMsg does.
    url += "&gid=" + gameId + "&uid=" + urlEncodeValue(uidArray[0]);
    engine::log("send msg: %s", url.c_str());

    engine::HttpRequest* const request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setUrl(url);
    request->setTag(tag);
    // The copy lives as long as the request, so it goes whether or not a reply ever comes.
    std::shared_ptr<PropInfo> goods;
    // The tag is matched by substring, so "changeProp" may stand anywhere in it. User data is a
    // raw pointer; the callback's capture of goods is what keeps the copy alive behind it.
    if (userObject != nullptr && tag.find("changeProp") != std::string::npos) {
        goods = std::make_shared<PropInfo>(*userObject);
        request->setUserData(goods.get());
    }
    request->setResponseCallback(
        [goods](engine::HttpClient* client, engine::HttpResponse* response) {
            TestHttp::getInstance()->onMessage(client, response);
        });

    engine::HttpClient* const client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(60);
    client->setTimeoutForRead(100);
    client->send(request);
}

void TestHttp::pushEncryptHttpMsg(std::string query, std::string apiPath, bool waitForReply,
                                  std::string replyTag, const PropInfo* userObject) {
    query += "&i=" + to_string_platform(encryptCount);
    EncryptHttpMsg message;
    message.query = std::move(query);
    message.apiPath = std::move(apiPath);
    message.waitForReply = waitForReply;
    message.replyTag = std::move(replyTag);
    if (userObject != nullptr) {
        message.userObject = *userObject;
    }

    // Held messages are only sent from onMessage, so they wait for a successful reply after which
    // a key is present.
    if (!hasEncryptionKey()) {
        engine::log("no request key yet, %s held back", message.apiPath.c_str());
        httpMsgCacheDeque.push_back(std::move(message));
        return;
    }
    // Enough time since the last encrypted send overrides the wait flag, so a request that is
    // never answered cannot block later ones for good. A last send time of 0 means nothing has
    // been sent yet.
    if (lastHttpSendTime != 0 && getTime() - lastHttpSendTime >= 60) {
        immSendMsg(message);
    } else if (isWaitEncryptMsg) {
        httpMsgCacheDeque.push_back(std::move(message));
    } else {
        immSendMsg(message);
    }
}

void TestHttp::immSendMsg(const EncryptHttpMsg& message) {
    // Encryption comes first because the send time, wait flag and counter may change only for a
    // message that really goes out.
    const std::string encrypted = EncryptionAES(message.query);
    if (encrypted.empty()) {
        // Never sent without encryption: it waits for a reply with usable key material.
        httpMsgCacheDeque.push_front(message);
        return;
    }
    lastHttpSendTime = getTime();
    isWaitEncryptMsg = message.waitForReply;
    const std::string url = reqDomain + message.apiPath + "?x=" + EncryptionForUTF8(encrypted);
    ++encryptCount;
    sendData(url, message.replyTag, message.userObject ? &*message.userObject : nullptr);
}

void TestHttp::onMessage(engine::HttpClient*, engine::HttpResponse* response) {
    if (response == nullptr) {
        return;
    }
    engine::log("response code is:%d", static_cast<int>(response->getResponseCode()));
    if (!response->isSucceed()) {
        engine::log("error msg is:%s", response->getErrorBuffer().c_str());
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    std::string text(body.begin(), body.end());
    engine::log("response data is:%s", replyTextForLog(text).c_str());

    isWaitEncryptMsg = false;
    // The text is stored before the notification is posted, so observers can query this reply
    // through TestJson.
    TestJson* const json = TestJson::getInstance();
    json->setGameJsonStr(text);

    const std::string keyText = json->getStrByKey("ck");
    const std::string ivText = json->getStrByKey("ci");
    const int keyNumber = json->getIntByKey("ct");
    // All three parts must be present for a key change; a missing "ct" reads as 0 and leaves the
    // current key in place.
    if (!keyText.empty() && !ivText.empty() && keyNumber != 0) {
        engine::log("key update");
        parseEncryptKey(keyText, ivText, keyNumber);
    } else {
        engine::log("key no update");
    }

    // A reply without an integer "code" reads as 0 and so counts as a failure. The queue is
    // drained in either case.
    if (!isSuccessCode(json->getIntByKey("code"))) {
        showToastNode("请求数据失败", 3);
    } else {
        engine::HttpRequest* const request = response->getHttpRequest();
        void* const goods = request != nullptr ? request->getUserData() : nullptr;
        engine::NotificationCenter::getInstance()->postNotification(
            request != nullptr ? request->getTag() : std::string(),
            goods != nullptr ? goods : static_cast<void*>(&text));
    }
    sendQueuedMessages();
}

void TestHttp::sendQueuedMessages() {
    while (!httpMsgCacheDeque.empty() && hasEncryptionKey()) {
        // The message is taken out before sending because immSendMsg may push it back to the
        // front. Sending stops after the first one that waits: of A (no wait), B (wait) and C, A
        // and B go now and C stays for a later reply.
        const EncryptHttpMsg message = std::move(httpMsgCacheDeque.front());
        httpMsgCacheDeque.pop_front();
        immSendMsg(message);
        if (message.waitForReply) {
            break;
        }
    }
}

/*
 * Decides before each frame whether engine time may advance. While the network is busy the calling
 * thread waits for handed-over work, for at most the cap, and a frame that takes such work in
 * costs no engine time. `WebSocket` learns through the installed rule which sent texts await an
 * answer.
 */
#include "host/time_hold.h"

#include <rapidjson/document.h>

#include "engine/base/handover.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/net/web_socket.h"

namespace host {

// The rule is set on the class, not on one socket, so a single TimeHold should live at a time:
// destroying either of two would remove the rule for both.
TimeHold::TimeHold(double capSeconds) : cap_(capSeconds) {
    engine::WebSocket::setAnswerRule(&TimeHold::expectsAnswer);
}

TimeHold::~TimeHold() {
    engine::WebSocket::setAnswerRule(nullptr);
}

// {"code":101} counts, {"code":"101"} does not, as the value must be an integer. Text that is no
// JSON object awaits nothing.
bool TimeHold::expectsAnswer(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return false;
    }
    const auto code = doc.FindMember("code");
    return code != doc.MemberEnd() && code->value.IsInt() &&
           (code->value.GetInt() == 101 || code->value.GetInt() == 102);
}

bool TimeHold::networkBusy() {
    return engine::HttpClient::getInstance()->getRequestsInFlight() > 0 ||
           engine::WebSocket::getConnectingCount() > 0 || engine::WebSocket::isAwaitingAnswer();
}

bool TimeHold::holdBeforeFrame() {
    engine::HandOverQueue& queue = engine::HandOverQueue::instance();
    if (!networkBusy()) {
        waitingGaveUp_ = false;
        return false;
    }
    if (queue.size() > 0) {
        // Progress: what came is taken in without moving the clock.
        waitingGaveUp_ = false;
        return true;
    }
    // After one wait in vain later frames pass without waiting. Otherwise a silent server would
    // cost the full cap on every frame.
    if (waitingGaveUp_) {
        return false;
    }
    if (queue.waitForWork(cap_)) {
        return true;
    }
    engine::log("skyrove: no answer within %.1f s of wall time; engine time flows on", cap_);
    waitingGaveUp_ = true;
    ++givenUp_;
    return false;
}

}  // namespace host

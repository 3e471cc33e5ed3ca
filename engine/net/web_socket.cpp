/*
 * Keeps the engine-thread side of a WebSocket: it checks the input, tracks the state and turns
 * events from the network thread into delegate calls. init creates a link and a connection that
 * shares it; the connection posts its events through the link, and handleEvent acts on them. The
 * state follows those events, so it can lag behind the socket on the worker thread. The list of
 * existing sockets and the answer rule are shared by all objects without a lock, so calls must
 * stay on the engine thread.
 */
#include "engine/net/web_socket.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/net_worker.h"
#include "engine/net/web_socket_connection.h"
#include "engine/net/web_socket_link.h"

namespace engine {

namespace {

// Every WebSocket that exists; engine thread only.
std::vector<WebSocket*>& liveSockets() {
    static std::vector<WebSocket*> sockets;
    return sockets;
}

std::function<bool(const std::string&)>& answerRule() {
    static std::function<bool(const std::string&)> rule;
    return rule;
}

// A sub-protocol is an HTTP token; anything else could not go into the handshake header.
bool validProtocol(const std::string& protocol) {
    if (protocol.empty()) {
        return false;
    }
    // "chat.v2" passes, while "a,b" fails: its comma would read as two offers in the header's
    // list.
    static const std::string separators = "()<>@,;:\\\"/[]?={} \t";
    for (const char c : protocol) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || separators.find(c) != std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

WebSocket::WebSocket() {
    liveSockets().push_back(this);
}

WebSocket::~WebSocket() {
    auto& sockets = liveSockets();
    sockets.erase(std::remove(sockets.begin(), sockets.end(), this), sockets.end());
    // The connection posts the close with a reference to itself, so detach can drop ours without
    // cutting it short.
    if (connection_) {
        connection_->close();
    }
    detach();
}

bool WebSocket::init(Delegate& delegate, const std::string& url,
                     const std::vector<std::string>* protocols, const std::string& caFile) {
    if (used_) {
        log("WebSocket: init called twice for %s", url.c_str());
        return false;
    }
    std::optional<WebSocketUrl> parsed = WebSocketUrl::parse(url);
    if (!parsed) {
        log("WebSocket: unusable URL %s", url.c_str());
        return false;
    }
    WebSocketConnection::Options options;
    options.url = std::move(*parsed);
    if (protocols != nullptr) {
        for (const std::string& protocol : *protocols) {
            if (!validProtocol(protocol)) {
                log("WebSocket: unusable sub-protocol %s", protocol.c_str());
                return false;
            }
        }
        options.protocols = *protocols;
    }
    options.caFile = caFile;
    options.handshakeTimeout = handshakeTimeout_;

    // Set only after all checks, so a failed init may be retried. It is never cleared: a closed
    // object can not connect again.
    used_ = true;
    delegate_ = &delegate;
    url_ = url;
    state_ = State::Connecting;
    link_ = std::make_shared<WebSocketLink>(this);
    connection_ = WebSocketConnection::create(std::move(options), link_);
    connection_->start();
    return true;
}

bool WebSocket::send(std::string text) {
    if (state_ != State::Open || !connection_) {
        return false;
    }
    // Read before the bytes move on; an answer can reach this thread only later.
    if (answerRule() && answerRule()(text)) {
        awaitingAnswer_ = true;
    }
    // True means handed over, not sent: if the connection has just ended on the worker, queueWrite
    // drops the text.
    connection_->send(std::move(text));
    return true;
}

void WebSocket::setAnswerRule(std::function<bool(const std::string& text)> expectsAnswer) {
    answerRule() = std::move(expectsAnswer);
}

bool WebSocket::isAwaitingAnswer() {
    for (const WebSocket* const socket : liveSockets()) {
        if (socket->state_ == State::Open && socket->awaitingAnswer_) {
            return true;
        }
    }
    return false;
}

int WebSocket::getConnectingCount() {
    int count = 0;
    for (const WebSocket* const socket : liveSockets()) {
        count += socket->state_ == State::Connecting ? 1 : 0;
    }
    return count;
}

void WebSocket::close() {
    // connection_ is set in both states tested here. A call while Closing or Closed does nothing.
    if (state_ == State::Open) {
        state_ = State::Closing;
        connection_->close();
    } else if (state_ == State::Connecting) {
        state_ = State::Closing;
        connection_->abort();
    }
}

void WebSocket::handleEvent(WebSocketEvent& event) {
    // The delegate may delete this object; nothing here touches it after the call.
    Delegate* const delegate = delegate_;
    switch (event.kind) {
        case WebSocketEvent::Kind::Open:
            // A connect given up by close() may still have opened; its close follows.
            if (state_ == State::Connecting) {
                state_ = State::Open;
                protocol_ = event.protocol;
                delegate->onOpen(this);
            }
            break;
        case WebSocketEvent::Kind::Message:
            // Any message counts as the answer. Cleared before the callback, so a send made inside
            // onMessage can set it again.
            awaitingAnswer_ = false;
            delegate->onMessage(this, Data{std::move(event.bytes), event.isBinary});
            break;
        case WebSocketEvent::Kind::Error:
            delegate->onError(this, event.error);
            break;
        case WebSocketEvent::Kind::Close:
            // State and pointer are settled first, so the delegate sees Closed and may delete this
            // object.
            state_ = State::Closed;
            connection_.reset();
            delegate->onClose(this);
            break;
    }
}

void WebSocket::detach() {
    if (link_) {
        // The connection holds its own reference to the link and may still post events, so
        // dropping ours would not be enough.
        link_->cut();
        link_.reset();
    }
    connection_.reset();
    state_ = State::Closed;
}

void WebSocket::stopAllForTests() {
    // Detached before the worker stops, so the Close events of the aborted connections find their
    // links already cut.
    for (WebSocket* const socket : liveSockets()) {
        socket->detach();
    }
    NetWorker::instance().stop();
}

}  // namespace engine

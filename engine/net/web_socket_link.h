#pragma once

#include <string>

#include "engine/net/web_socket.h"

namespace engine {

// What the worker hands to the engine thread about one connection.
struct WebSocketEvent {
    enum class Kind { Open, Message, Error, Close };
    Kind kind = Kind::Close;
    std::string bytes;
    bool isBinary = false;
    WebSocket::ErrorCode error = WebSocket::ErrorCode::Unknown;
    std::string protocol;
};

// Ties a connection's events to its WebSocket. Touched on the engine thread only; once the
// WebSocket is gone (or stopped) the link is cut and late events are dropped.
class WebSocketLink {
public:
    explicit WebSocketLink(WebSocket* owner) : owner_(owner) {}
    void cut() { owner_ = nullptr; }
    void deliver(WebSocketEvent& event) const {
        if (owner_ != nullptr) {
            owner_->handleEvent(event);
        }
    }

private:
    WebSocket* owner_;
};

}  // namespace engine

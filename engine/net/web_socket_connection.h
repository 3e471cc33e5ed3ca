#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/net/web_socket_link.h"
#include "engine/net/web_socket_url.h"

namespace engine {

// The worker side of one WebSocket connection. Every call may come from any thread; the work
// itself runs on the network worker. Events go to the engine thread through the link.
class WebSocketConnection {
public:
    struct Options {
        WebSocketUrl url;
        std::vector<std::string> protocols;
        std::string caFile;
        double handshakeTimeout = 10.0;
    };

    static std::shared_ptr<WebSocketConnection> create(Options options,
                                                       std::shared_ptr<WebSocketLink> link);
    virtual ~WebSocketConnection() = default;

    virtual void start() = 0;
    virtual void send(std::string text) = 0;
    // Closing handshake when open, otherwise the same as abort.
    virtual void close() = 0;
    // Drops the socket at once; a close event follows (unless the link has been cut).
    virtual void abort() = 0;
};

}  // namespace engine

#pragma once

#include <optional>
#include <string>

namespace engine {

// The parts of a ws:// or wss:// URL that a connection needs.
struct WebSocketUrl {
    bool secure = false;
    std::string host;  // without the brackets of an IPv6 literal
    std::string port;
    std::string target;  // path and query, at least "/"

    // Nothing for anything but a well-formed ws or wss URL (no user info, no fragment).
    static std::optional<WebSocketUrl> parse(const std::string& url);
    // Value of the Host header.
    std::string hostHeader() const;
};

}  // namespace engine

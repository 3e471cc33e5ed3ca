/*
 * Splits a ws or wss URL into the pieces a connection needs and builds the Host header from them.
 * parse works from left to right, scheme, authority, then target, and gives up with an empty
 * optional at the first piece it can't accept. It fills in the default port, so hostHeader can
 * tell from port and secure alone whether the port must be written out.
 */
#include "engine/net/web_socket_url.h"

#include <cctype>

namespace engine {

namespace {

std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Bytes above 0x7f reach this check unharmed by the first loop in parse; in the default C locale
// isalnum refuses them, so a host in raw UTF-8 gives no result.
bool validHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<WebSocketUrl> WebSocketUrl::parse(const std::string& url) {
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            return std::nullopt;
        }
    }
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return std::nullopt;
    }
    WebSocketUrl parsed;
    const std::string scheme = lower(url.substr(0, schemeEnd));
    if (scheme == "wss") {
        parsed.secure = true;
    } else if (scheme != "ws") {
        return std::nullopt;
    }
    const size_t authorityStart = schemeEnd + 3;
    // The authority ends at the first slash, question mark or hash, so a colon or bracket in the
    // query can't be taken for part of the host.
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string::npos) {
        authorityEnd = url.size();
    }
    const std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    std::string rest = url.substr(authorityEnd);
    if (authority.find('@') != std::string::npos || rest.find('#') != std::string::npos) {
        return std::nullopt;
    }

    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        // A bracket in position 1 means "[]", an address with nothing in it.
        if (close == std::string::npos || close == 1) {
            return std::nullopt;
        }
        parsed.host = authority.substr(1, close - 1);
        for (const char c : parsed.host) {
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') {
                return std::nullopt;
            }
        }
        const std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') {
                return std::nullopt;
            }
            port = after.substr(1);
        }
    } else {
        const size_t colon = authority.find(':');
        // Without a colon the count is npos, which takes the whole authority as the host.
        parsed.host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            port = authority.substr(colon + 1);
        }
        for (const char c : parsed.host) {
            if (!validHostChar(c)) {
                return std::nullopt;
            }
        }
    }
    if (parsed.host.empty()) {
        return std::nullopt;
    }
    if (port.empty()) {
        if (authority.back() == ':') {
            return std::nullopt;
        }
        parsed.port = parsed.secure ? "443" : "80";
    } else {
        // Five digits at most keep the number at 99999 or below, so stoi can't overflow.
        if (port.size() > 5) {
            return std::nullopt;
        }
        for (const char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return std::nullopt;
            }
        }
        const int number = std::stoi(port);
        if (number < 1 || number > 65535) {
            return std::nullopt;
        }
        // Written back from the number, so leading zeros go and hostHeader's comparison with "80"
        // and "443" holds.
        parsed.port = std::to_string(number);
    }
    if (rest.empty() || rest[0] != '/') {
        rest.insert(0, "/");
    }
    parsed.target = rest;
    return parsed;
}

std::string WebSocketUrl::hostHeader() const {
    // An IPv6 host is stored bare and is the only kind that can contain a colon, so the colon
    // decides whether the brackets return.
    const std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    const bool defaultPort = (secure && port == "443") || (!secure && port == "80");
    return defaultPort ? name : name + ":" + port;
}

}  // namespace engine

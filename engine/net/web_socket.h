#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WebSocketConnection;
class WebSocketLink;
struct WebSocketEvent;

// One WebSocket connection (ws:// or wss://). The network work runs on a shared worker thread;
// open, message, close and error reach the delegate on the engine thread. Use from the engine
// thread only. Deleting an open connection closes it; one that is merely forgotten stays open
// and keeps delivering until it ends.
class WebSocket {
public:
    enum class State { Connecting, Open, Closing, Closed };
    enum class ErrorCode { TimeOut, ConnectionFailure, Unknown };

    struct Data {
        std::string bytes;
        bool isBinary = false;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, ErrorCode error) = 0;
    };

    WebSocket();
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting in the background. False at once, with nothing delivered later, for an
    // unusable URL or sub-protocol, or when this object was initialised before. caFile is used
    // for wss (empty or unreadable: the system's CA store).
    bool init(Delegate& delegate, const std::string& url,
              const std::vector<std::string>* protocols = nullptr, const std::string& caFile = "");

    // Queues a text frame; its bytes go to the worker without another copy. False, and nothing
    // sent, unless the connection is open.
    bool send(std::string text);
    // Closing handshake when open; gives up a connect in progress. onClose follows.
    void close();

    State getReadyState() const { return state_; }
    const std::string& getUrl() const { return url_; }
    // The sub-protocol the server chose; empty until open or when it chose none.
    const std::string& getProtocol() const { return protocol_; }

    // Time allowed for connecting, TLS and the opening handshake; set before init.
    void setHandshakeTimeout(double seconds) { handshakeTimeout_ = seconds; }
    double getHandshakeTimeout() const { return handshakeTimeout_; }

    // For a host that holds its clock while the network works (the desktop runner): which sent
    // text frames expect an answer from the server (none by default).
    static void setAnswerRule(std::function<bool(const std::string& text)> expectsAnswer);
    // Some open connection sent a frame the rule picks and has received nothing since.
    static bool isAwaitingAnswer();
    // Connections still opening.
    static int getConnectingCount();

    // Ends every connection and the worker thread; nothing more is delivered to any existing
    // connection, which all read as closed. The next init starts a new worker. For the engine
    // reset in tests.
    static void stopAllForTests();

private:
    friend class WebSocketLink;
    // Takes the event's bytes for the delegate.
    void handleEvent(WebSocketEvent& event);
    void detach();

    Delegate* delegate_ = nullptr;
    State state_ = State::Closed;
    std::string url_;
    std::string protocol_;
    double handshakeTimeout_ = 10.0;
    bool used_ = false;
    bool awaitingAnswer_ = false;
    std::shared_ptr<WebSocketLink> link_;
    std::shared_ptr<WebSocketConnection> connection_;
};

}  // namespace engine

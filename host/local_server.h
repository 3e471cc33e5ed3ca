#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace devserver {
class Server;
}

namespace host {

// Where the game finds its servers, for the runner to point the settings at.
struct ServerUrls {
    std::string reqDomain;
    std::string webSocketUrl;
    std::string aiHeadPath;
};

// Whether the settings (config file, environment) name a game API or match server of their own.
bool serversConfigured();

// The devserver in this process on a free loopback port: the main job's own game API, avatars
// and match server. Its log lines go to the engine log.
class LocalServer {
public:
    LocalServer();
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // False, with the reason in `error`, when it cannot serve.
    bool start(std::string& error);
    void stop();

    uint16_t port() const { return port_; }
    ServerUrls urls() const;

private:
    std::unique_ptr<devserver::Server> server_;
    uint16_t port_ = 0;
};

}  // namespace host

/*
 * Runs the devserver inside this process and builds the URLs that lead the game to it, with start
 * and stop keeping the server pointer and the port in step.
 */
#include "host/local_server.h"

#include <exception>

#include "common/settings.h"
#include "engine/base/log.h"
#include "devserver/server.h"

namespace host {

// Compares values, so a setting that repeats the built-in one counts as not configured.
bool serversConfigured() {
    const Settings builtIn = builtInSettings();
    const Settings loaded = loadSettings();
    return loaded.reqDomain != builtIn.reqDomain || loaded.webSocketUrl != builtIn.webSocketUrl;
}

// Defined here, where devserver::Server is a complete type; the header only declares it.
LocalServer::LocalServer() = default;

LocalServer::~LocalServer() {
    stop();
}

bool LocalServer::start(std::string& error) {
    stop();
    server_ = std::make_unique<devserver::Server>();
    devserver::Options options;
    options.log = [](const std::string& line) { engine::log("devserver: %s", line.c_str()); };
    try {
        // If this throws, port_ keeps the 0 that stop() set above.
        port_ = server_->start(options);
    } catch (const std::exception& e) {
        error = e.what();
        server_.reset();
        return false;
    }
    return true;
}

void LocalServer::stop() {
    if (server_) {
        server_->stop();
        server_.reset();
    }
    port_ = 0;
}

// Meaningful only after a successful start, since the port is 0 otherwise. The values follow the
// field order of ServerUrls.
ServerUrls LocalServer::urls() const {
    const std::string base = "127.0.0.1:" + std::to_string(port_);
    return ServerUrls{"http://" + base + "/wapi/", "ws://" + base + "/qevsocket",
                      "http://" + base + "/img/ah/"};
}

}  // namespace host

#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "board/chessPos.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/director.h"
#include "engine/jni/jni_stand_in.h"
#include "host/desktop_host.h"
#include "host/host_config.h"
#include "host/local_server.h"
#include "host/match_options.h"
#include "tests/support/engine_fixture.h"

// A fresh process, as far as the runner can tell: engine, game state, the desktop host and the
// runner's own in-process server.
inline void freshRun(host::LocalServer& server) {
    engine::Director::resetForTests();
    TestWebSocket::resetForTests();
    chessPos::resetForTests();
    resetGlobalsForTests();
    // The C generator as a new process has it: matchmaking draws its wait limit from it
    // before anything has seeded it.
    std::srand(1);
    std::string why;
    ASSERT_TRUE(server.start(why)) << why;
}

inline host::MatchOptions servedBy(const host::LocalServer& server,
                                   host::MatchOptions options = {}) {
    const host::ServerUrls urls = server.urls();
    options.reqDomain = urls.reqDomain;
    options.webSocketUrl = urls.webSocketUrl;
    options.aiHeadPath = urls.aiHeadPath;
    return options;
}

class RunnerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::JniStandIn::getInstance().reset();
        desktop_->install();
        freshRun(server);
    }
    void TearDown() override {
        desktop_->uninstall();
        TestWebSocket::resetForTests();
        EngineTest::TearDown();
        server.stop();
        chessPos::resetForTests();
        resetGlobalsForTests();
    }

    // The desktop host answers as `config` says from now on.
    void useHost(const host::HostConfig& config) {
        desktop_->uninstall();
        desktop_ = std::make_unique<host::DesktopHost>(config);
        desktop_->install();
    }

    host::LocalServer server;

private:
    std::unique_ptr<host::DesktopHost> desktop_ =
        std::make_unique<host::DesktopHost>(host::HostConfig());
};

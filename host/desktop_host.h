#pragma once

#include "host/host_config.h"

namespace host {

// The host application's Java part on the desktop: answers the game's static calls through the
// JNI stand-in and calls the game's natives back on the engine thread.
class DesktopHost {
public:
    explicit DesktopHost(HostConfig config);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Registers every static method the game calls.
    void install();
    void uninstall();

    const HostConfig& getConfig() const { return config_; }

private:
    void answerLogin();
    void answerVideo();

    HostConfig config_;
    bool installed_ = false;
};

}  // namespace host

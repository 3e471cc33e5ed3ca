#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// Every test program starts here, so the same settings hold under ctest and when a program is
// run by hand: resources from the source tree, UTC for the day of the month, and the game's
// servers on a loopback port where nothing listens, so that no test reaches a server off this
// machine (tests that need a peer start one and point the settings at it). A value already in
// the environment wins.
int main(int argc, char** argv) {
    setenv("SKYROVE_RES", SKYROVE_RES_DIR, 0);
    setenv("TZ", "UTC", 0);
    setenv("SKYROVE_REQ_DOMAIN", "http://127.0.0.1:9/wapi/", 0);
    setenv("SKYROVE_WEBSOCKET_URL", "ws://127.0.0.1:9/qevsocket", 0);
    setenv("SKYROVE_AI_HEAD_PATH", "http://127.0.0.1:9/img/ah/", 0);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

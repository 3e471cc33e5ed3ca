// Frames from the match server into the client's dispatch: whatever the bytes, the frame empties
// the pending messages, every payload posted can be read whole, and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/BoardRefreshInfo.h"
#include "common/GameInfor.h"
#include "common/GameUseProp.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/scene.h"

namespace {

const char* const kGameNames[] = {"bountCout",  "otherSkin", "diceRoFinish", "nextPlayer",
                                  "moveFinish", "againTip",  "removeWudi",   "removeRoad",
                                  "sayDialog",  "emontion",  "interact",     "accpetInfor",
                                  "gameOver"};
const char* const kPropNames[] = {"propAgain", "propfly", "propWudi", "propRoad"};

// The first byte picks how the frame starts, so that short inputs reach every handler; the
// rest follows. Selector 0 sends the rest as a binary frame.
const char* const kStarts[] = {
    "",
    "",
    R"({"code":103,"msg":{"action":")",
    R"({"code":103,"msg":{"action":"moveFinish","data":{)",
    R"({"code":110,"msg":{"type":)",
    R"({"code":202,"matchCode":)",
    R"({"code":202,"matchCode":2,"mvip":")",
    R"({"code":202,"matchCode":2,"mp":")",
    R"({"code":209,"type":)",
    R"({"code":215,"type":)",
    R"({"code":216,)",
};

volatile std::size_t sink;

bool setUp() {
    engine::setLogSink([](const std::string&) {});
    webSocketUrl = "";  // a time-out's reconnect fails at once instead of reaching out
    engine::Director* director = engine::Director::getInstance();
    director->getClock().setMode(engine::Clock::Mode::Virtual);
    director->runWithScene(engine::Scene::create());
    director->mainLoop();
    static int observer;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const char* name : kGameNames) {
        centre->addObserver(
            &observer,
            [](void* payload) {
                const GameInfor copy = *static_cast<const GameInfor*>(payload);
                sink = sink + copy.m_name.size() + static_cast<std::size_t>(copy.num1);
            },
            name);
    }
    for (const char* name : kPropNames) {
        centre->addObserver(
            &observer,
            [](void* payload) {
                const GameUseProp copy = *static_cast<const GameUseProp*>(payload);
                sink = sink + static_cast<std::size_t>(copy.index);
            },
            name);
    }
    centre->addObserver(
        &observer, [](void* payload) { sink = sink + *static_cast<const int*>(payload); },
        "gameover");
    centre->addObserver(
        &observer,
        [](void* payload) {
            const BoardRefreshInfo copy = *static_cast<const BoardRefreshInfo*>(payload);
            sink = sink + copy.bd.size();
        },
        "freshBoard");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    TestWebSocket* ws = TestWebSocket::getInstance();
    ws->sendData("queued while down");

    if (size == 0) {
        return 0;
    }
    engine::WebSocket::Data frame;
    frame.bytes = kStarts[data[0] % (sizeof kStarts / sizeof kStarts[0])];
    frame.bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
    frame.isBinary = data[0] == 0;
    ws->onMessage(nullptr, frame);
    if (!ws->pendingMessages.empty()) {
        __builtin_trap();
    }
    // A frame of virtual time: toasts and time-outs run; nothing reaches the network.
    engine::Director::getInstance()->mainLoop();
    return 0;
}

#include "engine/base/engine_thread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace engine {

namespace {
std::thread::id engineThreadId() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
}  // namespace

bool isEngineThread() {
    return std::this_thread::get_id() == engineThreadId();
}

#ifndef NDEBUG
void checkEngineThread(const char* what) {
    if (!isEngineThread()) {
        // Not through the engine log: its sinks belong to the engine thread too.
        std::fprintf(stderr, "%s called off the engine thread\n", what);
        std::abort();
    }
}
#endif

}  // namespace engine

#pragma once

namespace engine {

// The scene graph and the reference counts are plain data, safe only on the engine thread. The
// first thread that touches them is taken as the engine thread.
bool isEngineThread();

// Debug builds abort with a log line when called off the engine thread; release builds do nothing.
#ifdef NDEBUG
inline void checkEngineThread(const char*) {}
#else
void checkEngineThread(const char* what);
#endif

}  // namespace engine

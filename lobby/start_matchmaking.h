#pragma once

// A new matchmaking scene replaces the running scene (at the next frame); nothing happens, with
// a log line, when the screen cannot be made.
void startMatchmaking();

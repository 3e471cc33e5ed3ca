#pragma once

// The ranked four-player classic match from the ladder and the records windows: sets the match up
// and opens matchmaking; the caller's window is left as it is (the scene is replaced).
void startRankedMatch();

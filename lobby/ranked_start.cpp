/*
 * Presets the shared match globals, then hands over to startMatchmaking, which comes last.
 */
#include "lobby/ranked_start.h"

#include "common/globals.h"
#include "lobby/start_matchmaking.h"

void startRankedMatch() {
    flyPeople = 4;
    skyRoveNumber = 4;
    flyMode = 1;
    modeType = startModeType;
    startMatchmaking();
}

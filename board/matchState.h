#pragma once

#include <array>

// What the board resets at every match start, with the values it starts from: the one list of
// them, so a new field cannot be missed by the reset.
struct matchState {
    int nowBout = 0;
    int myBout = 0;
    int otherBout = -1;
    int localDrive = 0;
    int rollAgain = 0;
    int againThrows = 0;
    int sixCount = 0;
    float stepTime = 0.3f;
    float diceFrameTime = 0.1f;
    int diceValue = -1;
    std::array<int, 4> boutState{};
    int giftMoveCount = 0;
    int roundCount = 0;
    int myTimeoutCount = 0;
    int otherTimeoutCount = 0;
    int timerRunning = 0;
    int planesPulsing = 0;
    int moveAnimating = 0;
    std::array<int, 4> lastUseRound{};
    int awaitingShieldTarget = 0;
    int roadPillarsShown = 0;
    int noSixCount = 0;
    int homeHelpCount = 0;
    int homeHelpValue = 0;
    int bannerShowing = 0;
    int tutorialDone = 0;  // loaded from the store at the reset
    int gameOverFlag = 0;
    int roadblockHit = 0;
    int chosenSquare = 0;
    int itemTarget = 0;
    int throwCount = 0;
    int giftCount = 0;
    std::array<int, 4> freeProp{};
    std::array<int, 5> itemCount{};  // the owned goods "a0" to "a4", counted at the reset
    bool resultScheduled = false;
};

/*
 * Checks which value a dice roll ends on and which face is shown, by calling diceRandFunc for
 * single frames or by tapping the dice button. Values run from 0 to 5, so a six is 5, and a roll
 * has the frames 0 to 7. The helps for this player, noSixCount and homeHelpCount, are tested on
 * frame 7, with the counters set by hand to reach their limits at once. Setting nowBout to 0 or 2
 * switches between this player and a computer seat.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/gameScene.h"
#include "common/globals.h"
#include "engine/audio_engine.h"
#include "engine/ui/button.h"
#include "tests/board/turn_fixture.h"

namespace {

// Gives the visible face as 0 to 5, -1 when none is visible and -2 as soon as a second one is
// found. The dice must have a child for each name from "0" to "5", since the result of the lookup
// is used unchecked.
int shownFace(const gameScene* board) {
    int shown = -1;
    for (int face = 0; face < 6; ++face) {
        if (board->dice->getChildByName(std::to_string(face))->isVisible()) {
            if (shown != -1) {
                return -2;  // more than one face
            }
            shown = face;
        }
    }
    return shown;
}

int effectsPlayed(const std::string& path) {
    int count = 0;
    for (const auto& effect : engine::AudioEngine::getInstance()->getEffects()) {
        count += effect.path == path ? 1 : 0;
    }
    return count;
}

TEST_F(TurnTest, EveryFrameRedrawsUntilTheValueDiffersAndShowsOneFace) {
    startMatch(0);
    board->nowBout = 2;  // a computer seat: the drawn value of the last frame stands
    // The first and the last frame, each tried with all six values as the one the draw has to
    // avoid.
    for (int frame : {0, 7}) {
        for (int previous = 0; previous < 6; ++previous) {
            board->diceValue = previous;
            board->diceRandFunc(frame, 0);
            EXPECT_NE(board->diceValue, previous) << "frame " << frame;
            EXPECT_GE(board->diceValue, 0);
            EXPECT_LE(board->diceValue, 5);
            EXPECT_EQ(shownFace(board), board->diceValue);
        }
    }
}

TEST_F(TurnTest, AReplayShowsThePeersValueAndABadOneIsDrawnAgain) {
    startMatch(0);
    board->nowBout = 2;
    board->diceValue = 3;
    // Equal to the value already shown. A fresh draw would have to differ from it, but a replay
    // must keep the peer's 3.
    endRand = 3;
    board->diceRandFunc(7, 1);
    EXPECT_EQ(board->diceValue, 3);
    EXPECT_EQ(shownFace(board), 3);
    endRand = 9;
    board->diceRandFunc(7, 1);
    EXPECT_GE(board->diceValue, 0);
    EXPECT_LE(board->diceValue, 5);
    EXPECT_EQ(shownFace(board), board->diceValue);
    EXPECT_TRUE(logContains("dice value 9 is no face, drawn again"));
}

TEST_F(TurnTest, AfterFiveOwnNonSixesTheNextOwnRollIsASix) {
    startMatch(0);
    board->noSixCount = 4;
    board->diceRandFunc(7, 0);
    // The draw is random, so both outcomes are handled. A non-six raises the count from 4 to 5;
    // after a natural six the test sets 5 itself, so the rest starts from the same state.
    if (board->diceValue != 5) {
        EXPECT_EQ(board->noSixCount, 5);
    } else {
        EXPECT_EQ(board->noSixCount, 4);  // a natural six neither counts nor restarts
        board->noSixCount = 5;
    }
    // A computer seat's roll in between leaves the count alone.
    board->nowBout = 2;
    board->diceRandFunc(7, 0);
    EXPECT_EQ(board->noSixCount, 5);
    board->nowBout = 0;
    board->diceRandFunc(7, 0);
    EXPECT_EQ(board->diceValue, 5);
    EXPECT_EQ(board->noSixCount, 0);
    EXPECT_EQ(effectsPlayed("skyRove/music/diceSix.mp3"), board->diceValue == 5 ? 1 : 0);
}

TEST_F(TurnTest, TheSixthStopInTheHomeColumnGivesTheValueHome) {
    startMatch(0);
    board->homeHelpCount = 6;
    board->homeHelpValue = 2;
    board->nowBout = 2;
    board->diceRandFunc(7, 0);
    EXPECT_EQ(board->homeHelpCount, 6);  // a computer seat draws normally
    // The help waited through the computer's roll. Now it gives homeHelpValue, 2, and the count
    // goes back to 0.
    board->nowBout = 0;
    board->diceRandFunc(7, 0);
    EXPECT_EQ(board->diceValue, 2);
    EXPECT_EQ(board->homeHelpCount, 0);
}

TEST_F(TurnTest, ARollRunsEightFramesAndSettlesAfterOneSecond) {
    startMatch(0);
    // Five non-sixes make the last frame a certain six, so the outcome can be checked although the
    // earlier frames are random.
    board->noSixCount = 5;
    ASSERT_TRUE(tap(board->diceBtn));
    EXPECT_FALSE(board->diceBtn->isVisible());
    EXPECT_FALSE(board->diceUnTouch1->isVisible());  // this player's own roll
    EXPECT_EQ(effectsPlayed("skyRove/music/dice.mp3"), 1);
    // Eight frames a tenth of a second apart end at 0.7 s, so at 0.75 s the value stands but no
    // plane pulses yet. The next 0.3 s lead to 1.05 s, past the settling at one second.
    advance(0.75);
    EXPECT_EQ(board->diceValue, 5);  // the last frame, at 0.7 s, fixed it
    EXPECT_EQ(board->planesPulsing, 0);
    advance(0.3);
    EXPECT_TRUE(sentActions().empty());  // against the computer nothing leaves the phone
    EXPECT_EQ(board->planesPulsing, 1);
}

}  // namespace

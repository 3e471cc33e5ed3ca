#pragma once

#include <string>
#include <vector>

#include "board/board_route.h"
#include "board/chessPos.h"
#include "board/gameScene.h"
#include "common/TestWebSocket.h"
#include "common/globals.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/board/seat_draw.h"

// A match against the computer with this player on a chosen seat, its planes at hand.
class TurnTest : public GameSceneTest {
protected:
    static constexpr double kSlot = 0.3;

    // The board 1 s after its start, this player on `seat`; the planes are made then.
    void startMatch(int seat) {
        ASSERT_NE(startBoard(), nullptr);
        advance(0.5);
        director()->getClock().setWallSeconds(secondsForSeat(seat));
        advance(0.6);
        ASSERT_EQ(board->myBout, seat);
        ASSERT_FALSE(board->allPlanes.empty());
    }

    chess* plane(int seat, int index) const {
        return board->boutPlanes[seat].at(static_cast<size_t>(index));
    }

    // A plane out of the hangar on `step` (-1: waiting on its take-off square).
    void put(chess* p, int step) const {
        p->isFly = true;
        p->nowStep = step;
        board->refreshWorldPos(p);
        p->setPosition(step < 1 ? chessPos::getInstance()->fristPos(p->bout)
                                : pointOf(p->bout, step));
    }

    static engine::Vec2 pointOf(int colour, int step) {
        return chessPos::getInstance()->squareForMode(flyMode, step - 1, colour).pos;
    }

    // The step of `colour` on the ring square of `moverColour`'s step.
    static int stepOnSquareOf(int colour, int moverColour, int moverStep) {
        const int ring = boardRoute::ringIndexOfPath(flyMode, moverColour, moverStep - 1);
        return boardRoute::getNowStepByRoleAndWorldPos(flyMode, colour, ring) + 1;
    }

    // Actions of the game messages waiting in the match-server client (nothing is connected).
    static std::vector<std::string> sentActions() {
        std::vector<std::string> actions;
        const std::string key = "\"action\":\"";
        for (const std::string& text : TestWebSocket::getInstance()->pendingMessages) {
            const size_t at = text.find(key);
            if (text.find("\"code\":103") != std::string::npos && at != std::string::npos) {
                const size_t from = at + key.size();
                actions.push_back(text.substr(from, text.find('"', from) - from));
            }
        }
        return actions;
    }
    static bool sent(const std::string& action) {
        for (const std::string& a : sentActions()) {
            if (a == action) {
                return true;
            }
        }
        return false;
    }

    // Text of the scene's toast, empty when none was shown.
    std::string toast() const {
        engine::Node* const t = director()->getRunningScene()->getChildByName("toastNode");
        auto* const label =
            t != nullptr ? dynamic_cast<engine::Label*>(t->getChildByName("toastLabel")) : nullptr;
        return label != nullptr ? label->getString() : "";
    }

    // A finger on the middle of a node, through the input path.
    static bool tap(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return engine::Input::injectTouch(
            node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
};

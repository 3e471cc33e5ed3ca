/*
 * Checks how the seat decision shapes the board: which seats get planes, heads, the flag, badges,
 * skins and touch input. Each test sets the global match options first, then calls playSeats,
 * which starts a computer or an online board and confirms the seats it got; only after that are
 * the board's lists and the nodes of its scene read. The picture and text helpers turn a wrong
 * child into a readable mismatch, so a failed comparison shows what was found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/chessPos.h"
#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "common/TestCircleHead.h"
#include "common/globals.h"
#include "common/rank_ladder.h"
#include "engine/armature/armature_display.h"
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/board/seat_draw.h"

namespace {

// A missing child and a child of another type both end as a null pointer after the cast, so either
// gives "?" and fails the comparison instead of crashing. The head itself must not be null.
std::string textOf(engine::Node* head, const std::string& child) {
    auto* const text = dynamic_cast<engine::ui::Text*>(head->getChildByName(child));
    return text == nullptr ? "?" : text->getString();
}

std::string pictureOf(engine::Node* node, const std::string& child) {
    auto* const sprite = dynamic_cast<engine::Sprite*>(node->getChildByName(child));
    return sprite == nullptr ? "?" : sprite->getTextureName();
}

// Unlike the two helpers above, this has no fallback: the plane must have a "role" child, even at
// an empty seat, where the child exists but is hidden.
bool roleShown(chess* plane) {
    return plane->getChildByName("role")->isVisible();
}

class SeatsTest : public GameSceneTest {
protected:
    // Each slot gets its own name and star count (0, 10, 20, 30), so a head that shows the wrong
    // slot differs in its text. The base set-up runs first, so these values are the ones the board
    // starts with.
    void SetUp() override {
        GameSceneTest::SetUp();
        for (int slot = 0; slot < 4; ++slot) {
            nickNameArray[slot] = "player" + std::to_string(slot);
            starNumberArray[slot] = 10 * slot;
        }
    }
    // The board 1 s after its start, with the seats the seat decision would give.
    void playSeats(int mine, int other) {
        // The globals must be set before this point, because the kind of match picks the way the
        // seats are forced: passed in directly online, steered through the wall clock against the
        // computer.
        if (computer == 0) {
            // Online the host takes the first of the two drawn seats.
            fristValue = 0;
            startOnlineBoard(mine, other);
        } else {
            ASSERT_NE(startBoard(), nullptr);
            advance(0.5);
            // The seat against the computer follows from the wall clock at the moment of the
            // decision, about 1 s after the start. The clock is therefore set at 0.5 s, and the
            // next 0.6 s carry the board past the decision at 1.1 s in total.
            director()->getClock().setWallSeconds(secondsForSeat(mine));
            advance(0.6);
        }
        // ASSERT macros return from the enclosing function, which is why this helper returns void
        // and hands nothing back to the test.
        ASSERT_EQ(board->myBout, mine);
        ASSERT_EQ(board->otherBout, other);
    }
};

// With two planes per seat, plane i belongs to seat i / 2 with tag i % 2: plane 5 is seat 2, tag
// 1. The planes of seats 1 and 3 are still created and placed, but their role picture is hidden
// and they are not entered in boutPlanes.
TEST_F(SeatsTest, TwoPlayerFastMatchLeavesTheSideSeatsEmpty) {
    flyMode = 0;
    skyRoveNumber = 2;
    playSeats(0, -1);
    ASSERT_EQ(board->allPlanes.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        chess* const plane = board->allPlanes.at(i);
        const int seat = static_cast<int>(i) / 2;
        // Two players sit opposite each other, so seats 0 and 2 are in play whichever of them this
        // player has.
        const bool played = seat == 0 || seat == 2;
        EXPECT_EQ(plane->chessIndex, static_cast<int>(i));
        EXPECT_EQ(plane->getParent(), board->chessNode);
        EXPECT_EQ(plane->getPosition(), chessPos::getInstance()->startPos(static_cast<int>(i)));
        EXPECT_FLOAT_EQ(plane->getScale(), 1.0f);
        EXPECT_EQ(roleShown(plane), played) << i;
        if (played) {
            EXPECT_EQ(plane->bout, seat);
            EXPECT_EQ(plane->getTag(), static_cast<int>(i) % 2);
            EXPECT_EQ(board->boutPlanes[seat].at(i % 2), plane);
        }
    }
    EXPECT_TRUE(board->boutPlanes[1].empty());
    EXPECT_TRUE(board->boutPlanes[3].empty());
    EXPECT_EQ(board->myPlanes.size(), 2u);
    EXPECT_EQ(board->myPlanes.at(0), board->boutPlanes[0].at(0));
    for (const int seat : {1, 3}) {
        EXPECT_FALSE(head(seat)->isVisible()) << seat;
        EXPECT_FALSE(node("headBtn" + std::to_string(seat))->isVisible()) << seat;
    }
    for (const int seat : {0, 2}) {
        EXPECT_TRUE(head(seat)->isVisible()) << seat;
        EXPECT_TRUE(node("headBtn" + std::to_string(seat))->isVisible()) << seat;
    }
    // The computer opponent of a two-player match shows slot 1 and the opponent's head frame.
    EXPECT_EQ(textOf(head(2), "name"), "player1");
}

// Four planes per seat give chessIndex 4 * seat + tag, so seat 2 with tag 3 is 11. The picture
// name repeats the seat number, as in role_22.png, and planes are drawn at 0.6 here against 1.0 in
// the fast match.
TEST_F(SeatsTest, FourPlayerClassicMatchSeatsEveryColour) {
    flyPeople = 4;
    playSeats(3, -1);
    ASSERT_EQ(board->allPlanes.size(), 16u);
    for (int seat = 0; seat < 4; ++seat) {
        ASSERT_EQ(board->boutPlanes[seat].size(), 4u);
        for (int tag = 0; tag < 4; ++tag) {
            chess* const plane = board->boutPlanes[seat].at(tag);
            EXPECT_EQ(plane->getTag(), tag);
            EXPECT_EQ(plane->chessIndex, 4 * seat + tag);
            EXPECT_FLOAT_EQ(plane->getScale(), 0.6f);
            EXPECT_TRUE(roleShown(plane));
            EXPECT_EQ(pictureOf(plane, "role"),
                      "skyRove/chess/role_" + std::to_string(seat) + std::to_string(seat) + ".png");
        }
    }
    EXPECT_EQ(board->myPlanes.at(0), board->boutPlanes[3].at(0));
    EXPECT_EQ(board->myPlanes.size(), 4u);
}

TEST_F(SeatsTest, HeadsShowThePlayerSlotsOfTheirSeats) {
    struct Case {
        int computer, mine, other;
        // Indexed by seat, giving the slot in nickNameArray and starNumberArray. This player's
        // seat takes slot 0 and an online opponent slot 1; the remaining seats take the remaining
        // slots in rising seat order. In the second case seats 0 and 3 take slots 0 and 1, which
        // leaves 2 and 3 for seats 1 and 2.
        std::vector<int> slotOfSeat;
    };
    const Case cases[] = {
        {1, 2, -1, {1, 2, 0, 3}},
        {0, 0, 3, {0, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        computer = c.computer;
        flyPeople = 4;
        // The two frames differ from each other and from the scene file's t0, so a swap shows.
        // Against the computer c.other is -1, matches no seat, and t5 must then appear nowhere.
        selectHead = 4;
        otherHead = 5;
        playSeats(c.mine, c.other);
        for (int seat = 0; seat < 4; ++seat) {
            const int slot = c.slotOfSeat[seat];
            engine::Node* const seatHead = head(seat);
            EXPECT_TRUE(seatHead->isVisible());
            EXPECT_EQ(textOf(seatHead, "name"), nickNameArray[slot]) << seat;
            EXPECT_EQ(textOf(seatHead, "rank"), getRankStringByStar(starNumberArray[slot]).first)
                << seat;
            // Side seats keep the frame of the scene file.
            const std::string frame = seat == c.mine    ? "skyRove/resources/goodsIcon/t4.png"
                                      : seat == c.other ? "skyRove/resources/goodsIcon/t5.png"
                                                        : "skyRove/resources/goodsIcon/t0.png";
            EXPECT_EQ(pictureOf(seatHead, "t"), frame) << seat;
            TestCircleHead* avatar = nullptr;
            // The avatar is found by its type, and the first match is kept.
            for (engine::Node* const child : seatHead->getChildren()) {
                avatar = avatar != nullptr ? avatar : dynamic_cast<TestCircleHead*>(child);
            }
            ASSERT_NE(avatar, nullptr) << seat;
            EXPECT_EQ(avatar->getPosition(), headBadgeTable[seat]);
        }
    }
}

TEST_F(SeatsTest, TheFlagWavesAtThisPlayersSeat) {
    flyPeople = 4;
    playSeats(1, -1);
    ASSERT_EQ(board->headNode->getChildrenCount(), 1u);
    auto* const flag =
        dynamic_cast<engine::armature::ArmatureDisplay*>(board->headNode->getChildren().front());
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getPosition(), flagPointTable[1]);
    EXPECT_FLOAT_EQ(flag->getScale(), 0.75f);
    EXPECT_EQ(flag->getAnimationName(), "newAnimation");
    EXPECT_TRUE(flag->isPlaying());
    // Still not completed after 5 s, so the animation has to loop rather than play once.
    advance(5);
    EXPECT_FALSE(flag->isCompleted());
}

// The badge number is the count of seats whose boutState is 1, but at least 1. The state must be
// set before finishFunc reads it. Seat 1 gets its badge without being marked, so it never enters
// the count: the next badges are 1, 2 and 3 for seats 3, 0 and 2.
TEST_F(SeatsTest, FinishingBadgesCountTheSeatsHome) {
    flyPeople = 4;
    playSeats(0, -1);
    const auto lastPicture = [this](int seat) {
        // The badge just added is the last child of the head, so each check has to follow its call
        // directly.
        auto* const badge = dynamic_cast<engine::Sprite*>(head(seat)->getChildren().back());
        return badge == nullptr ? std::string("?") : badge->getTextureName();
    };
    board->finishFunc(1);
    EXPECT_EQ(lastPicture(1), "skyRove/resources/rank_1.png") << "n is at least 1";
    board->boutState[3] = 1;
    board->finishFunc(3);
    EXPECT_EQ(lastPicture(3), "skyRove/resources/rank_1.png");
    board->boutState[0] = 1;
    board->finishFunc(0);
    EXPECT_EQ(lastPicture(0), "skyRove/resources/rank_2.png");
    EXPECT_EQ(head(0)->getChildren().back()->getPosition(), headBadgeTable[0]);
    board->boutState[2] = 1;
    board->finishFunc(2);
    EXPECT_EQ(lastPicture(2), "skyRove/resources/rank_3.png");

    board->offLineFunc(2);
    EXPECT_EQ(lastPicture(2), "skyRove/game/offline.png");

    // Seats 4 and -1 have no head. Neither call may attach a badge to the root node instead, hence
    // the count taken before and compared after.
    const size_t children = board->rootNode->getChildrenCount();
    board->finishFunc(4);
    board->offLineFunc(-1);
    EXPECT_EQ(board->rootNode->getChildrenCount(), children);
    EXPECT_TRUE(logContains("no head for seat 4"));
}

TEST_F(SeatsTest, ASkinChangeRetexturesEveryPlayedPlane) {
    playSeats(2, -1);
    // changeChessSkin works with these two globals, so they are set to match the seats in play.
    // The picture name joins skin and seat: skin 3 on seat 2 is p3_2.png.
    common_my_bout = 2;
    common_other_bout = 0;
    selectSkin = 3;
    otherSkin = 1;
    board->changeChessSkin();
    for (chess* const plane : board->boutPlanes[2]) {
        EXPECT_EQ(pictureOf(plane, "role"), "skyRove/resources/skin/p3_2.png");
    }
    for (chess* const plane : board->boutPlanes[0]) {
        EXPECT_EQ(pictureOf(plane, "role"), "skyRove/resources/skin/p1_0.png");
    }
    // Sixteen planes less four each for seats 0 and 2 leave eight hidden ones; a skin change must
    // not reveal them.
    int hidden = 0;
    for (chess* const plane : board->allPlanes) {
        hidden += roleShown(plane) ? 0 : 1;
    }
    EXPECT_EQ(hidden, 8) << "the empty seats' planes stay unseen";
}

TEST_F(SeatsTest, OnlyThisPlayersPlanesTakeTouches) {
    playSeats(2, -1);
    // The 3 is a marker. A touch that reaches one of this player's planes clears it to -1, even
    // though no plane is up for choice; a touch on the opponent's plane is not consumed and leaves
    // the 3 standing.
    board->chosenTag = 3;
    chess* const mine = board->myPlanes.at(1);
    chess* const theirs = board->boutPlanes[0].at(0);
    EXPECT_TRUE(engine::Input::injectTouch(mine->convertToWorldSpace(engine::Vec2(20, 20))));
    EXPECT_EQ(board->chosenTag, -1);
    EXPECT_EQ(board->chosenPlane, nullptr);

    board->chosenTag = 3;
    EXPECT_FALSE(engine::Input::injectTouch(theirs->convertToWorldSpace(engine::Vec2(20, 20))));
    EXPECT_EQ(board->chosenTag, 3);
}

}  // namespace

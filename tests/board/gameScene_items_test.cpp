// Throwable items: the target and the panel, the economy of throws and packs, the flights, and
// the throws other seats answer with.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/gameScene.h"
#include "board/seat_tables.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/armature/armature_display.h"
#include "engine/audio_engine.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "tests/board/online_fixture.h"
#include "tests/board/turn_fixture.h"

namespace {

using onlinetest::kRealLimit;
using onlinetest::OnlineBoardTest;

// An item seen leaving a seat: when, from where, which picture.
struct Throw {
    double time;
    int from;
    std::string picture;
};

// Compares with the table points themselves, so it names the thrower only while the item still
// lies where it started. An item on its way between two seats gives -1, which is why items are
// looked for after each frame.
int seatAt(const engine::Vec2& point) {
    for (int s = 0; s < 4; ++s) {
        if (point == itemPointTable[s]) {
            return s;
        }
    }
    return -1;
}

// Records every item that appears under the board's root, frame by frame.
class ThrowWatch {
public:
    // Renaming the item marks it as seen, so it is recorded once however many frames it stays.
    // Tests that look for the item later have to use the new name. The picture is cut to its file
    // name: "a/b/egg.png" becomes "egg.png", and a name without a slash stays whole, as npos + 1
    // is 0.
    void look(engine::Node* root, double now) {
        for (engine::Node* const child : root->getChildren()) {
            auto* const item = dynamic_cast<engine::Sprite*>(child);
            if (item != nullptr && item->getName() == "interactItem") {
                item->setName("interactItemSeen");
                std::string picture = item->getTextureName();
                picture = picture.substr(picture.rfind('/') + 1);
                seen.push_back({now, seatAt(item->getPosition()), picture});
            }
        }
    }
    std::vector<Throw> seen;
};

// Four seats against the computer, this player on seat 0; the turn cycle stands still unless
// a test moves `nowBout` itself.
class ItemsTest : public TurnTest {
protected:
    void SetUp() override {
        TurnTest::SetUp();
        flyPeople = 4;
    }
    void start() {
        startMatch(0);
        // Stopping the actions and the update keeps the turn from moving on by itself. Seat 1 gets
        // the turn because the item panel does not open during this player's own.
        board->stopAllActions();
        board->unschedule("update");
        board->nowBout = 1;
        clock = 0;
    }
    // Virtual time in frames, the thrown items watched.
    void run(double seconds) {
        // Runs whole frames, so even a very short time such as 0.02 s runs at least one. The 1e-9
        // absorbs the rounding of the summed frame times, which could otherwise add a frame at the
        // end.
        const double end = clock + seconds;
        while (clock < end - 1e-9) {
            frame();
            clock += kFrame;
            watch.look(board->rootNode, clock);
        }
    }
    std::string number(int item) const {
        engine::Node* const holder = board->interactNode->getChildByName(std::to_string(item));
        return dynamic_cast<engine::ui::Text*>(
                   holder->getChildByName("goods")->getChildByName("number"))
            ->getString();
    }
    engine::Node* buyButton(int item) const {
        return board->interactNode->getChildByName(std::to_string(item))->getChildByName("buy");
    }
    // Counts the logged server requests with this change. "a0&num=-1" stands for one egg used up,
    // a positive num for a pack added.
    int serverSpends(const std::string& change) const {
        return static_cast<int>(
            logCount("changePropToServer data: ch=1&ctype=17&key=" + change + "&f=1"));
    }
    std::vector<double> throwTimesFrom(int seat) const {
        std::vector<double> times;
        for (const Throw& t : watch.seen) {
            if (t.from == seat) {
                times.push_back(t.time);
            }
        }
        return times;
    }

    double clock = 0;
    ThrowWatch watch;
};

void expectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    // A wrong count leaves this function before the loop could read past the shorter list. It does
    // not leave the calling test, which goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 0.04) << "throw " << i;
    }
}

TEST_F(ItemsTest, FreeEggsGoFirstThenOwnedOnesThroughTheServer) {
    // Three free eggs and two owned ones make the 5 that the panel shows.
    free_egg = 3;
    propMap["a0"] = PropInfo{0, 0, "a0", 2, 0};
    start();
    board->onBtnSelectHead(2);
    ASSERT_TRUE(board->interactNode->isVisible());
    run(0.35);  // the panel grows to its size
    EXPECT_EQ(number(0), "5");
    board->socialDraw.queueForTests({0.0});  // the first throw brings no answer
    for (int n = 0; n < 5; ++n) {
        ASSERT_TRUE(tap(board->interactNode->getChildByName("0")->getChildByName("goods")));
        run(0.02);
        // The free eggs go first: 2, 1 and 0 are left after the first three throws. The last two
        // throws take owned eggs, hence the two requests with num=-1 below.
        EXPECT_EQ(free_egg, n < 3 ? 2 - n : 0);
    }
    EXPECT_EQ(getDataFromLocal("free_egg"), 0);
    EXPECT_EQ(board->itemCount[0], 0);
    EXPECT_EQ(serverSpends("a0&num=-1"), 2);
    EXPECT_EQ(number(0), "2") << "owned eggs show again when the server confirms";
    EXPECT_EQ(watch.seen.size(), 5u);
    EXPECT_EQ(board->throwCount, 5);

    // None left: the toast, the pulsing "buy", nothing thrown.
    board->onBtnSelectInteract(0);
    EXPECT_EQ(toast(), "道具数量不足,点击道具下方按钮购买");
    EXPECT_GT(buyButton(0)->getNumberOfRunningActions(), 0u);
    run(0.1);
    EXPECT_EQ(watch.seen.size(), 5u);
    EXPECT_TRUE(sentActions().empty()) << "nothing is sent against the computer";
}

TEST_F(ItemsTest, APackCostsTenDiamonds) {
    const int packs[5] = {30, 20, 20, 15, 15};
    start();
    board->onBtnSelectHead(3);
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(item);
        // One diamond short of the price: the toast comes and the item count stays at 0.
        coinNumber = 9;
        board->onBtnBuyInteract(item);
        EXPECT_EQ(toast(), "钻石不足,无法购买");
        EXPECT_EQ(board->itemCount[item], 0);
        coinNumber = 10;
        // Choosing an item of which none is left starts the pulsing of its "buy" button, so that
        // the purchase below has something to stop.
        board->onBtnSelectInteract(item);
        ASSERT_GT(buyButton(item)->getNumberOfRunningActions(), 0u);
        board->onBtnBuyInteract(item);
        EXPECT_EQ(toast(), "购买成功");
        EXPECT_EQ(buyButton(item)->getNumberOfRunningActions(), 0u);
        // The pack counts as owned at once, without waiting for the server as the diamonds do.
        EXPECT_EQ(board->itemCount[item], packs[item]);
        EXPECT_EQ(serverSpends("a" + std::to_string(item) + "&num=" + std::to_string(packs[item])),
                  1);
    }
    EXPECT_EQ(serverSpends("bn&num=-10"), 5);
    EXPECT_EQ(coinNumber, 10) << "diamonds fall when the server confirms";
}

TEST_F(ItemsTest, TheTargetAndThePanel) {
    start();
    // The local seat, a seat that has finished, and any head during this player's own turn.
    board->boutState[3] = 1;
    board->onBtnSelectHead(0);
    board->onBtnSelectHead(3);
    EXPECT_FALSE(board->interactNode->isVisible());
    board->nowBout = 0;
    board->onBtnSelectHead(2);
    EXPECT_FALSE(board->interactNode->isVisible());
    EXPECT_EQ(board->itemTarget, -1) << "closed at the start of this player's turn";

    board->nowBout = 1;
    ASSERT_TRUE(tap(node("headBtn2")));
    run(0.35);
    EXPECT_TRUE(board->interactNode->isVisible());
    EXPECT_TRUE(board->s2->isVisible());
    EXPECT_EQ(board->s2->getPosition(), head(2)->getPosition());
    EXPECT_EQ(board->itemTarget, 2);
    EXPECT_EQ(getDataFromLocal("show_interact_count"), 1);
    board->onBtnSelectInteract(3);
    // The item is selected even though this seat was given none of it, and the marker s1 moves to
    // its column.
    EXPECT_EQ(board->selectedItem, 3);
    EXPECT_EQ(board->s1->getPositionX(), board->interactNode->getChildByName("3")->getPositionX());
    ASSERT_TRUE(tap(board->interactNode->getChildByName("close")));
    run(0.15);
    EXPECT_FALSE(board->interactNode->isVisible());
    EXPECT_FALSE(board->s2->isVisible());
    EXPECT_EQ(board->itemTarget, -1);
    // A panel opened without a target: the toast, nothing thrown.
    free_egg = 1;
    board->onBtnShowInteract();
    board->onBtnSelectInteract(0);
    EXPECT_EQ(toast(), "点击头像选择发送对象");
    EXPECT_TRUE(watch.seen.empty());
}

TEST_F(ItemsTest, TheFlightOfEachItem) {
    struct Case {
        int item;
        const char* picture;
        const char* throwSound;
        const char* hitSound;   // "" for none
        const char* animation;  // skeleton file, "" for none
    };
    const Case cases[] = {
        {0, "egg.png", "throw1", "music/egg", "skyRove/game/interact/egg/jidan_ske.json"},
        {1, "hua.png", "throw2", "", "skyRove/game/interact/flower/flower_ske.json"},
        {2, "tuohai.png", "throw1", "music/pa", "skyRove/game/interact/boom/NewProject_2_ske.json"},
        {3, "zuiba.png", "throw2", "music/qin", ""},
        {4, "zhuant.png", "throw1", "music/pa", "skyRove/game/interact/boom/NewProject_2_ske.json"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The arguments are the item, the seat it flies to and the seat that throws it: here from
        // seat 1 to seat 3.
        board->useHudongProp(c.item, 3, 1);
        run(0.02);
        // The list is not cleared between the cases, so its size is the item number plus one. This
        // holds as long as the cases stay in item order from 0.
        ASSERT_EQ(watch.seen.size(), static_cast<size_t>(c.item + 1));
        EXPECT_EQ(watch.seen.back().from, 1);
        EXPECT_EQ(watch.seen.back().picture, c.picture);
        // Bound by reference because the list is read again after the flight, when the hit sound
        // has become its last entry.
        const auto& effects = engine::AudioEngine::getInstance()->getEffects();
        EXPECT_EQ(effects.back().path, std::string("skyRove/music/") + c.throwSound + ".mp3");
        auto* const animation = dynamic_cast<engine::armature::ArmatureDisplay*>(
            board->rootNode->getChildByName("interactAnimation"));
        EXPECT_EQ(animation != nullptr, c.animation[0] != '\0');
        if (animation != nullptr) {
            EXPECT_EQ(animation->getDataPath(), c.animation);
            // The animation is made at the throw and waits hidden at the target until the item
            // arrives.
            EXPECT_FALSE(animation->isVisible());
            EXPECT_EQ(animation->getPosition(), itemPointTable[3]);
        }
        // About 1.57 s after the throw the item lies on the target's point. The 1.6 s that follow
        // are enough for the item and the animation to be removed, so the next case finds neither
        // of them by name.
        run(1.55);
        engine::Node* const item = board->rootNode->getChildByName("interactItemSeen");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getPosition(), itemPointTable[3]);
        if (animation != nullptr) {
            EXPECT_TRUE(animation->isVisible());
        }
        if (c.hitSound[0] != '\0') {
            EXPECT_EQ(effects.back().path, std::string("skyRove/") + c.hitSound + ".mp3");
        }
        run(1.6);
        EXPECT_EQ(board->rootNode->getChildByName("interactItemSeen"), nullptr);
        EXPECT_EQ(board->rootNode->getChildByName("interactAnimation"), nullptr);
    }
}

TEST_F(ItemsTest, OnlyTheFirstThrowAtAComputerSeatBringsThrowsBack) {
    struct Case {
        const char* name;
        std::vector<double> draws;  // chance, item, (item), count
        int onTurnAtThrow;          // seat on turn when the throw is made
        int onTurnLater;            // the seat on turn from 4.9 s on
        bool peerSeat;              // the target is the online opponent's seat
        const char* picture;
        std::vector<double> times;  // of the throws back
    };
    // A chance of 0.3 brings no answer, 0.31 does. An item draw of 0.1 gives the egg at once,
    // while 0.5 and 0.7 take a second draw: 0.99 gives the brick, 0.0 the flower. The last draw is
    // the count: 0.0 gives one throw, 0.6 three and 0.99 four. The throws start at 4.4 s and
    // follow 0.4 s apart.
    const std::vector<Case> cases = {
        {"egg three times", {0.31, 0.1, 0.6}, 1, 1, false, "egg.png", {4.4, 4.8, 5.2}},
        {"brick four times",
         {0.9, 0.5, 0.99, 0.99},
         1,
         1,
         false,
         "zhuant.png",
         {4.4, 4.8, 5.2, 5.6}},
        {"flower once", {0.5, 0.7, 0.0, 0.0}, 1, 1, false, "hua.png", {4.4}},
        {"no answer", {0.3}, 1, 1, false, "", {}},
        {"the target on turn", {0.9, 0.1, 0.99}, 2, 2, false, "", {}},
        {"the target's turn comes", {0.9, 0.1, 0.99}, 1, 2, false, "egg.png", {4.4, 4.8}},
        {"the online opponent", {0.9, 0.1, 0.99}, 1, 1, true, "", {}},
    };
    start();
    // Enough for the three throws of each of the seven cases, 21 in total.
    free_egg = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch.seen.clear();
        clock = 0;
        // Makes seat 2 the online opponent's, or with -1 leaves the board without one.
        board->otherBout = c.peerSeat ? 2 : -1;
        board->nowBout = 1;  // the head is chosen while another seat plays
        board->onBtnSelectHead(2);
        board->nowBout = c.onTurnAtThrow;
        for (const double d : c.draws) {
            board->socialDraw.queueForTests({d});
        }
        board->onBtnSendInteract();
        run(0.02);
        // Further throws at the same target draw nothing and bring nothing back.
        board->socialDraw.queueForTests({0.99, 0.99, 0.99});
        board->onBtnSendInteract();
        board->onBtnSendInteract();
        // Together with the first 0.02 s this reaches 4.9 s, between the second throw at 4.8 s and
        // the third at 5.2 s. In the case where the target's turn comes, four throws were drawn
        // but the last two are dropped, so the turn is looked at again for each throw.
        run(4.88);
        board->nowBout = c.onTurnLater;
        run(2.0);
        std::vector<double> back = throwTimesFrom(2);
        expectTimes(back, c.times);
        for (const Throw& t : watch.seen) {
            if (t.from == 2) {
                EXPECT_EQ(t.picture, c.picture);
            }
        }
        EXPECT_EQ(throwTimesFrom(0).size(), 3u);
        // The queued draws for the later throws are still unused.
        EXPECT_EQ(board->socialDraw.next(), 0.99);
        board->socialDraw.next();
        board->socialDraw.next();
        // Ends the round with this target. The next case chooses seat 2 again, and its first throw
        // has to draw anew.
        board->closeInteract();
    }
    EXPECT_TRUE(sentActions().empty());
}

TEST_F(ItemsTest, TheOwnerOfACapturedPlaneAnswersTheCapture) {
    // The landing seeds the C generator from the clock's second: one whose first draw is above
    // 3 mod 10, or one whose first draw is not.
    const auto secondWith = [](bool above) {
        for (int64_t s = 1800000000;; ++s) {
            srand(static_cast<unsigned>(s));
            // Repeats the landing's own test: a first draw of 4 to 9 mod 10 leads to thrown items,
            // 0 to 3 to an emotion. The search tries one second after the other until the wanted
            // branch comes up.
            if ((rand() % 10 > 3) == above) {
                return s;
            }
        }
    };
    struct Case {
        const char* name;
        bool throwsBack;
        std::vector<double> draws;
        const char* picture;        // thrown back, "" for none
        std::vector<double> times;  // of the throws
        int emotion;                // shown after 5 s, -1 for none
    };
    // On the throwing branch a first draw of 0.7 still answers and 0.71 does not. An item draw of
    // 0.7 gives the egg, 0.71 the slipper, and the count draw gives two for 0.3 and five for 0.99.
    // The throws start at 4.3 s, 0.3 s apart. On the other branch 0.5 shows an emotion and 0.51
    // does not.
    const std::vector<Case> cases = {
        {"two slippers", true, {0.7, 0.71, 0.3}, "tuohai.png", {4.3, 4.6}, -1},
        {"five eggs", true, {0.0, 0.7, 0.99}, "egg.png", {4.3, 4.6, 4.9, 5.2, 5.5}, -1},
        {"no throw", true, {0.71}, "", {}, -1},
        {"an emotion", false, {0.5, 0.5}, "", {}, 3},
        {"no emotion", false, {0.51}, "", {}, -1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        watch.seen.clear();
        clock = 0;
        // The case before may have left the emotion showing, which would fail the check made
        // before 5 s.
        board->emontionLog->setVisible(false);
        // This player's plane lands on a plane of seat 3.
        board->nowBout = 0;
        chess* const victim = plane(3, 0);
        put(victim, 8);
        for (const double d : c.draws) {
            board->socialDraw.queueForTests({d});
        }
        // Has to come before the landing below, which takes its seed from this second.
        director()->getClock().setWallSeconds(secondWith(c.throwsBack));
        board->isHaveOtherChess(0, victim->worldPos);
        run(0.02);
        board->nowBout = 1;
        // At 4.82 s the emotion is not due yet. One more second passes both its 5 s and the last
        // of five throws at 5.5 s.
        run(4.8);
        EXPECT_FALSE(board->emontionLog->isVisible());
        run(1.0);
        expectTimes(throwTimesFrom(3), c.times);
        for (const Throw& t : watch.seen) {
            EXPECT_EQ(t.picture, c.picture);
        }
        EXPECT_EQ(board->emontionLog->isVisible(), c.emotion >= 0);
        if (c.emotion >= 0) {
            EXPECT_EQ(board->emontionLog->getPosition(), emotionPointTable[3]);
        }
        // Lets the last flight end before the next case clears the list and sets the clock back to
        // 0.
        run(2.5);
    }
    EXPECT_TRUE(sentActions().empty());
}

// The online board: this player's throws reach the peer, the peer's are shown, a capture is
// answered in the opponent's name on this client, and hostile frames are ignored.
TEST_F(OnlineBoardTest, ThrowsBetweenTheTwoPlayers) {
    pair(1, 2);
    free_egg = 5;
    startPairedBoard();
    const int me = board->myBout;
    const int them = board->otherBout;
    ASSERT_EQ(board->nowBout, them);
    board->onBtnSelectHead(them);
    board->socialDraw.queueForTests({0.9, 0.1, 0.99});
    board->onBtnSelectInteract(0);
    ASSERT_TRUE(pumpUntil([&] { return peerGot("interact") == 1; }, kRealLimit));
    // In the frame m_type is the item, m_obj the target and m_user the thrower, so this is an egg
    // from this player to the opponent.
    EXPECT_NE(
        peer->framesWith(R"("action":"interact")")[0].find(
            R"("m_type":0,"m_obj":)" + std::to_string(them) + R"(,"m_user":)" + std::to_string(me)),
        std::string::npos);
    advance(6);
    EXPECT_EQ(peerGot("interact"), 1) << "no answer for the seat on turn";

    // The opponent must be off turn, or the answer would be held back as above.
    board->nowBout = me;
    board->socialDraw.queueForTests({0.0, 0.0, 0.0});
    board->aiUseInteract(me, them, 0.7f);
    advance(4.35);
    ASSERT_TRUE(pumpUntil([&] { return peerGot("interact") == 2; }, kRealLimit));
    // The seats are swapped against the first frame: this client sends the throw, but names the
    // opponent as the thrower.
    EXPECT_NE(
        peer->framesWith(R"("action":"interact")")[1].find(
            R"("m_type":0,"m_obj":)" + std::to_string(me) + R"(,"m_user":)" + std::to_string(them)),
        std::string::npos);
    advance(2.5);  // that throw's flight is over

    // One bad value in each frame: item 5 where the items end at 4, target seat 4 and thrower seat
    // -1.
    for (const char* const data :
         {R"("m_type":5,"m_obj":0,"m_user":2)", R"("m_type":0,"m_obj":4,"m_user":2)",
          R"("m_type":0,"m_obj":0,"m_user":-1)"}) {
        peerSays("interact", data);
    }
    // The valid frame goes last. Once its item appears, the three before it have been handled too,
    // so their log lines can be counted and the single item seen must be this one.
    peerSays("interact", R"("m_type":3,"m_obj":)" + std::to_string(me) + R"(,"m_user":)" +
                             std::to_string(them));
    ThrowWatch watch;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // The time does not matter here, so 0 is passed; the check is on the thrower and the
            // picture.
            watch.look(board->rootNode, 0);
            return !watch.seen.empty();
        },
        kRealLimit));
    EXPECT_EQ(watch.seen.size(), 1u);
    EXPECT_EQ(watch.seen[0].from, them);
    EXPECT_EQ(watch.seen[0].picture, "zuiba.png");
    EXPECT_EQ(linesWith("interact ignored:"), 3);
}

}  // namespace

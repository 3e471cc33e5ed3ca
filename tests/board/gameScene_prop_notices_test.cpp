// Props between two clients on the devserver: this board's uses relayed to a scripted peer, the
// peer's uses and removals applied here, and hostile prop frames ignored.
#include <gtest/gtest.h>

#include <string>

#include "board/gameScene.h"
#include "common/PropInfo.h"
#include "common/globals.h"
#include "tests/board/online_fixture.h"

namespace {

using onlinetest::kRealLimit;
using onlinetest::OnlineBoardTest;

// Adds prop traffic to the online fixture. The peer's uses go out as code 110 frames through
// peerUses and its removals as ordinary game messages through peerSays; the tests then watch the
// client's log for what was relayed and the peer's frames for what this board sent.
class PropOnlineTest : public OnlineBoardTest {
protected:
    // A prop use of the peer (code 110).
    void peerUses(const std::string& action, int type, int user, const std::string& data) {
        // data holds bare members, since the braces are added here: "index":12 with propRoad, type
        // 30 and user 2 ends in "data":{"index":12}}}, which closes data, msg and frame.
        peer->send(R"({"code":110,"tid":)" + std::to_string(tableId) + R"(,"uid":")" +
                   onlinetest::kPeerUid + R"(","msg":{"action":")" + action + R"(","type":)" +
                   std::to_string(type) + R"(,"user":)" + std::to_string(user) + R"(,"data":{)" +
                   data + "}}}");
    }
    // Waits until the server has relayed the peer's frame of this action to this client.
    bool relayed(const std::string& action, int count = 1) {
        // count is the total in the log since it was last cleared, not the number of new frames,
        // so a second frame of the same action needs 2.
        return waitForLog(R"("uid":"200002","msg":{"action":")" + action + "\"", count);
    }
    bool peerGotFrame(const std::string& part) {
        // A matching frame received earlier also satisfies this, so it cannot prove that a frame
        // was sent twice.
        return pumpUntil([&] { return !peer->framesWith(part).empty(); }, kRealLimit);
    }
    void own(const char* id, int num) {
        PropInfo goods;
        goods.id = id;
        goods.num = num;
        goods.type = 1;
        propMap[id] = goods;
    }
    // Host on seat 0 against the guest on seat 2; this player's turn.
    void startAsHost() {
        pair(0, 2);
        startPairedBoard();
        // An ASSERT in a helper returns from the helper alone; the calling test runs on.
        ASSERT_EQ(board->myBout, 0);
        ASSERT_EQ(board->otherBout, 2);
    }
};

TEST_F(PropOnlineTest, EachUseReachesThePeer) {
    for (const char* id : {"s0", "s1", "s2", "s3"}) {
        own(id, 2);
    }
    startAsHost();
    chess* const mine = board->boutPlanes[0].at(0);
    board->onBtnPropAgain();
    // The first use is compared with its envelope, tid and uid included; the later ones check just
    // the msg part.
    EXPECT_TRUE(peerGotFrame(
        R"("code":110,"tid":)" + std::to_string(tableId) + R"(,"uid":")" + uidArray[0] +
        R"(","msg":{"action":"propAgain","type":27,"user":0,"data":{"bout":0}})"));
    // This prop produces two frames: its own notice and the usual moveFinish, here for plane 0.
    board->onBtnPropFly();
    EXPECT_TRUE(peerGotFrame(R"("action":"propfly","type":28,"user":0,"data":{"bout":0})"));
    EXPECT_TRUE(peerGotFrame(R"("action":"moveFinish","data":{"nodeIndex":0,"nowBoutCount":0)"));
    advance(0.2);
    ASSERT_TRUE(mine->isFly);
    board->onBtnPropWudi();
    EXPECT_TRUE(mine->isWudi);
    EXPECT_TRUE(
        peerGotFrame(R"("action":"propWudi","type":29,"user":0,"data":{"bout":0,"index":0})"));
    // The button brings up the squares to choose from; the notice with index 7 follows the choice
    // made through showSetBtnNode.
    board->onBtnPropRoadblock();
    ASSERT_FALSE(board->roadPillars.empty());
    board->showSetBtnNode(7);
    EXPECT_TRUE(peerGotFrame(R"("action":"propRoad","type":30,"user":0,"data":{"index":7})"));
    // The shield ends at this seat's next turn display, and the peer hears of it.
    board->refreshBoutTip();
    EXPECT_FALSE(mine->isWudi);
    EXPECT_TRUE(peerGotFrame(R"("action":"removeWudi","data":{)"));
    const auto frames = peer->framesWith(R"("action":"removeWudi")");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames[0].find(R"("bout":0)"), std::string::npos) << frames[0];
    EXPECT_NE(frames[0].find(R"("index":0)"), std::string::npos) << frames[0];
}

TEST_F(PropOnlineTest, ThePeersUsesAndRemovalsApplyHere) {
    startAsHost();
    board->nowBout = 2;  // the peer's turn: its toasts show
    chess* const theirs = board->boutPlanes[2].at(1);
    chess* const mine = board->boutPlanes[0].at(0);

    peerUses("propAgain", 27, 2, R"("bout":2)");
    ASSERT_TRUE(relayed("propAgain"));
    EXPECT_EQ(toast(), "红色方使用了“多掷一次”道具");
    // The peer's extra throw is announced but must not be credited to this board.
    EXPECT_EQ(board->againThrows, 0);

    peerUses("propfly", 28, 2, R"("bout":2)");
    ASSERT_TRUE(relayed("propfly"));
    EXPECT_EQ(toast(), "红色方使用了“立即起飞”道具");

    peerUses("propWudi", 29, 2, R"("bout":2,"index":1)");
    ASSERT_TRUE(relayed("propWudi"));
    EXPECT_EQ(toast(), "红色方使用了“无敌护罩”道具");
    EXPECT_TRUE(theirs->isWudi);
    EXPECT_TRUE(theirs->getChildByName("wudi")->isVisible());

    peerUses("propRoad", 30, 2, R"("index":12)");
    ASSERT_TRUE(relayed("propRoad"));
    EXPECT_EQ(toast(), "红色方使用了“路障”道具");
    ASSERT_EQ(board->roadblocks.size(), 1u);
    EXPECT_EQ(board->roadblocks.at(0)->getTag(), 12);
    // A notice that is applied here must not be sent out again, or the two boards would pass it
    // back and forth.
    EXPECT_EQ(peer->framesWith(R"("action":"propRoad")").size(), 0u) << "nothing relayed back";

    // Its removals: its own shield, and one of this player's that its landing spent.
    peerSays("removeWudi", R"("bout":2,"index":1)");
    ASSERT_TRUE(relayed("removeWudi"));
    EXPECT_FALSE(theirs->isWudi);
    EXPECT_FALSE(theirs->getChildByName("wudi")->isVisible());
    // The shield is set by hand, because a removal may name either seat: 0 here is this player's
    // own.
    mine->isWudi = true;
    mine->getChildByName("wudi")->setVisible(true);
    peerSays("removeWudi", R"("bout":0,"index":0)");
    ASSERT_TRUE(relayed("removeWudi", 2));
    EXPECT_FALSE(mine->isWudi);

    // index is the place in the roadblocks list, not the square: the one roadblock stands on 12
    // and goes with index 0.
    peerSays("removeRoad", R"("index":0)");
    ASSERT_TRUE(relayed("removeRoad"));
    advance(1.6);
    EXPECT_TRUE(board->roadblocks.empty());
}

TEST_F(PropOnlineTest, HostileNoticesAreIgnored) {
    struct Case {
        const char* name;
        const char* action;
        int type;
        int user;
        const char* data;
        // Waiting for this line shows that the frame arrived and why it was refused; an unchanged
        // board alone could also mean that it was still on its way.
        const char* logLine;
    };
    // The limits are seats 0 to 3, planes 0 to 3 and squares 0 to 51. Seats 1 and 3 are valid but
    // hold no planes in this two-player match, so they are refused with "0 of 0" instead of "no
    // seat".
    const Case cases[] = {
        {"removeWudi of no seat", "removeWudi", 103, 0, R"("bout":4,"index":0)",
         "removeWudi: seat 4 is no seat; ignored"},
        {"removeWudi of a negative seat", "removeWudi", 103, 0, R"("bout":-1,"index":0)",
         "removeWudi: seat -1 is no seat; ignored"},
        {"removeWudi of no plane", "removeWudi", 103, 0, R"("bout":2,"index":4)",
         "removeWudi: seat 2 has no plane 4 of 4; ignored"},
        {"removeWudi of an empty seat", "removeWudi", 103, 0, R"("bout":1,"index":0)",
         "removeWudi: seat 1 has no plane 0 of 0; ignored"},
        {"propWudi in this player's name", "propWudi", 29, 0, R"("bout":0,"index":0)",
         "propWudi: user 0 is not the opponent; ignored"},
        {"propWudi of no user", "propWudi", 29, 7, R"("bout":2,"index":0)",
         "propWudi: user 7 is not the opponent; ignored"},
        {"propWudi of no seat", "propWudi", 29, 2, R"("bout":9,"index":0)",
         "propWudi: seat 9 is no seat; ignored"},
        {"propWudi of no plane", "propWudi", 29, 2, R"("bout":2,"index":-3)",
         "propWudi: seat 2 has no plane -3 of 4; ignored"},
        {"propWudi of an empty seat", "propWudi", 29, 2, R"("bout":3,"index":0)",
         "propWudi: seat 3 has no plane 0 of 0; ignored"},
        {"propRoad in this player's name", "propRoad", 30, 0, R"("index":5)",
         "propRoad: user 0 is not the opponent; ignored"},
        {"propRoad of no user", "propRoad", 30, -1, R"("index":5)",
         "propRoad: user -1 is not the opponent; ignored"},
        {"propRoad off the ring", "propRoad", 30, 2, R"("index":52)",
         "propRoad: square 52 is off the ring of 52; ignored"},
        {"propRoad before the ring", "propRoad", 30, 2, R"("index":-1)",
         "propRoad: square -1 is off the ring of 52; ignored"},
        {"propAgain of no user", "propAgain", 27, 4, R"("bout":2)",
         "propAgain: user 4 is not the opponent; ignored"},
        {"propAgain of no seat", "propAgain", 27, 2, R"("bout":-2)",
         "propAgain: seat -2 is no seat; ignored"},
        {"propfly in this player's name", "propfly", 28, 0, R"("bout":0)",
         "propfly: user 0 is not the opponent; ignored"},
        {"propfly of no seat", "propfly", 28, 2, R"("bout":100)",
         "propfly: seat 100 is no seat; ignored"},
    };
    startAsHost();
    board->nowBout = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a line logged for an earlier row could end the wait too soon.
        clearLog();
        if (c.type == 103) {
            peerSays(c.action, c.data);
        } else {
            peerUses(c.action, c.type, c.user, c.data);
        }
        ASSERT_TRUE(waitForLog(c.logLine)) << c.logLine;
        // It is the peer's turn, so an accepted use would have shown a toast.
        EXPECT_EQ(toast(), "");
        for (const chess* const p : board->allPlanes) {
            EXPECT_FALSE(p->isWudi);
        }
        EXPECT_TRUE(board->roadblocks.empty());
    }
}

TEST_F(PropOnlineTest, TheFastRingHasTwentySquares) {
    // Mode and plane count must be in place before the board starts. The ring then has squares 0
    // to 19, so 20 is the first one refused and 19 the last one taken.
    flyMode = 0;
    skyRoveNumber = 2;
    startAsHost();
    board->nowBout = 2;
    peerUses("propRoad", 30, 2, R"("index":20)");
    ASSERT_TRUE(waitForLog("propRoad: square 20 is off the ring of 20; ignored"));
    peerUses("propRoad", 30, 2, R"("index":19)");
    // 2, because the refused frame was relayed and logged as well.
    ASSERT_TRUE(relayed("propRoad", 2));
    ASSERT_EQ(board->roadblocks.size(), 1u);
    EXPECT_EQ(board->roadblocks.at(0)->getTag(), 19);
}

}  // namespace

// The matchmaking screen on its own: the clock and the computer fallback, the back button, the
// rematch form and the screen's observers.
#include "lobby/matchScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "tests/lobby/match_fixture.h"
#include "tests/support/widget_touch.h"

namespace {

using matchtest::Card;
using matchtest::kRealLimit;
using matchtest::MatchTest;

// One connection serves four passes, with limits from 3 to 6. Each pass waits out the limit, lets
// a late pairing arrive during the show and follows the screen to the board, then leaves the table
// so that the next pass starts without one.
TEST_F(MatchTest, ClockCountsToTheWaitLimitThenFallsBackToTheComputerOnce) {
    TestWebSocket* const ws = connectClient();
    for (int limit = 3; limit <= 6; ++limit) {
        SCOPED_TRACE("wait limit " + std::to_string(limit));
        clearLog();
        // The cancels of earlier passes stay in this count, so later checks compare with a
        // baseline.
        const int cancelsBefore = receivedWithCode(106);
        computer = 0;
        flyPeople = 4;
        seedForLimit(limit);
        matchScene* const screen = openMatch();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->matchTimeout, limit);
        EXPECT_EQ(timeText(screen), "0");
        EXPECT_TRUE(screen->waitNode->isVisible());
        EXPECT_FALSE(screen->matchStartNode->isVisible());
        // The server's "still searching" brings the waiting cards.
        ASSERT_TRUE(pumpUntil([&] { return logCount("matching....") == 1; }, kRealLimit));
        EXPECT_EQ(cardsIn(screen->waitNode).size(), 4u);
        // Copied now because the late pairing below overwrites the global slots, while the cards
        // must keep these names.
        const std::vector<std::string> computers = {nickNameArray[1], nickNameArray[2],
                                                    nickNameArray[3]};

        // A failure notice is only logged; the ticks below show that the clock runs on and the
        // wait is not cut short.
        engine::NotificationCenter::getInstance()->postNotification("onMatchFail");
        EXPECT_EQ(logCount("match fail...."), 1);

        advance(0.5);  // between two ticks from here on
        // Reaching the limit is not enough: with limit 3 the text shows 1, 2 and 3 with the wait
        // still on, and the tick to 4 triggers the fallback.
        for (int tick = 1; tick <= limit; ++tick) {
            advance(1.0);
            EXPECT_EQ(timeText(screen), std::to_string(tick));
            EXPECT_FALSE(screen->matchFinished);
        }
        advance(1.0);
        EXPECT_EQ(timeText(screen), std::to_string(limit + 1));
        EXPECT_TRUE(screen->matchFinished);
        EXPECT_EQ(computer, 1);
        EXPECT_EQ(logCount("match computer"), 1);
        EXPECT_FALSE(screen->waitNode->isVisible());
        EXPECT_TRUE(screen->matchStartNode->isVisible());
        const std::vector<Card> shown = cardsIn(screen->matchStartNode);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[1].name, computers[0]);
        ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) > cancelsBefore; }, kRealLimit));

        // A pairing the server still made after the cancel: its 202 changes nothing here.
        match_test::MatchPeer peer(port);
        // Earlier passes may have left the same line in the server log, so the wait is for one
        // more, not for its presence.
        const int peerWaits = serverLog.count("200002 waits");
        peer.send(peerRequest("200002"));
        ASSERT_TRUE(
            pumpUntil([&] { return serverLog.count("200002 waits") > peerWaits; }, kRealLimit));
        const int tableBefore = ws->tableId;
        // The screen has already cancelled, so the test sends a match request of its own on the
        // client's socket to make the server pair it with the waiting peer.
        ws->socket->send(R"({"code":102,"uid":")" + uidArray[0] +
                         R"(","gid":"234","nick":"x","pic":"","vip":0,"mtype":1,"gf":"aaff"})");
        // A changed table number shows that the pairing reached the client; without this wait the
        // checks that nothing changed could pass before it arrived.
        ASSERT_TRUE(pumpUntil([&] { return ws->tableId != tableBefore; }, kRealLimit));
        // The peer's name still lands in the global slot; the cards, the computer flag and the
        // clock text are what must stay.
        EXPECT_EQ(nickNameArray[1], "对手");
        EXPECT_EQ(computer, 1);
        EXPECT_EQ(logCount("match success...."), 0);
        EXPECT_TRUE(screen->matchStartNode->isVisible());
        const std::vector<Card> after = cardsIn(screen->matchStartNode);
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[1].name, computers[0]);
        EXPECT_EQ(timeText(screen), std::to_string(limit + 1));

        // The clock stopped; the board follows 3 s after the fallback, against the computer.
        advance(2.3);  // the fallback came half a second before the last check
        EXPECT_EQ(timeText(screen), std::to_string(limit + 1));
        ASSERT_EQ(runningScreen(), "matchScene");
        // The fallback is 0.5 + 2.3 = 2.8 s old at the check above and 3.2 s old after this step,
        // on either side of the 3 s delay.
        advance(0.4);
        EXPECT_EQ(runningScreen(), "gameScene");
        EXPECT_FALSE(logContains(R"("action":"G1")"));
        EXPECT_EQ(receivedWithCode(106), cancelsBefore + 1);
        ws->sendCancleMatch();  // leaves the table the late pairing made
        ASSERT_TRUE(
            pumpUntil([&] { return receivedWithCode(106) == cancelsBefore + 2; }, kRealLimit));
    }
}

TEST_F(MatchTest, MatchedPlayersShowUnderBannersThatMeetAtTheBadge) {
    connectClient();
    flyPeople = 2;
    selectHead = 3;
    matchScene* const screen = openMatch();
    ASSERT_TRUE(pumpUntil([&] { return logCount("matching....") == 1; }, kRealLimit));
    // Set by hand for a known schedule: the tick to 4 starts the show, so it is 0.5 s old after
    // advancing 4.5 s.
    screen->matchTimeout = 3;
    engine::Node* const blue = UIUtils::seekNodeByName(screen->matchStartNode, "lan");
    engine::Node* const yellow = UIUtils::seekNodeByName(screen->matchStartNode, "huang");
    // The resting places are read before the show moves the banners, as the later positions are
    // measured from them.
    const engine::Vec2 blueHome = blue->getPosition();
    const engine::Vec2 yellowHome = yellow->getPosition();
    advance(4.5);
    ASSERT_TRUE(screen->matchFinished);
    ASSERT_NE(screen->vsSprite, nullptr);

    // Two cards, own head item on the player's own card.
    const std::vector<Card> cards = cardsIn(screen->matchStartNode);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].position, engine::Vec2(-200, 220));
    EXPECT_EQ(cards[1].position, engine::Vec2(200, -220));
    EXPECT_TRUE(cards[0].leftFrame);
    EXPECT_FALSE(cards[0].rightFrame);
    EXPECT_FALSE(cards[1].leftFrame);
    EXPECT_TRUE(cards[1].rightFrame);
    EXPECT_EQ(cards[0].name, nickNameArray[0]);
    EXPECT_EQ(cards[1].name, nickNameArray[1]);
    engine::Node* const ownCard = UIUtils::seekNodeByName(screen->matchStartNode, "matchInfor");
    ASSERT_NE(ownCard, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(ownCard->getChildByName("t"))->getTextureName(),
              "skyRove/resources/goodsIcon/t3.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(ownCard->getChildByName("0"))->getTextureName(),
              "skyRove/match/match_7.png");

    // Fallback at 4 s: at 4.5 s the banners are half-way in from opposite sides.
    EXPECT_LT(blue->getPosition().x, blueHome.x);
    EXPECT_GT(yellow->getPosition().x, yellowHome.x);
    EXPECT_EQ(blue->getOpacity(), 255);
    EXPECT_FALSE(screen->vsSprite->isVisible());
    advance(1.6);  // 2.1 s into the show: both home, the badge up and growing
    EXPECT_NEAR(blue->getPosition().x, blueHome.x, 0.01);
    EXPECT_NEAR(yellow->getPosition().x, yellowHome.x, 0.01);
    EXPECT_TRUE(screen->vsSprite->isVisible());
    EXPECT_GT(screen->vsSprite->getScale(), 1.0f);
    advance(0.4);  // 2.5 s: the badge is gone and the banners fly out
    EXPECT_FALSE(screen->vsSprite->isVisible());
    EXPECT_NEAR(screen->vsSprite->getScale(), 1.5f, 0.01);
    advance(0.2);
    // At 2.7 s each banner has left on the side opposite its entry: blue came from the left and
    // ends 900 to the right of its rest, yellow the reverse. The check must come before the board
    // replaces the screen at 3 s.
    EXPECT_NEAR(blue->getPosition().x, blueHome.x + 900, 0.01);
    EXPECT_NEAR(yellow->getPosition().x, yellowHome.x - 900, 0.01);
}

TEST_F(MatchTest, BackDuringTheShowCancelsAndReturnsToTheLobbyWithoutABoard) {
    connectClient();
    flyPeople = 4;
    matchScene* const screen = openMatch();
    ASSERT_TRUE(pumpUntil([&] { return logCount("matching....") == 1; }, kRealLimit));
    screen->matchTimeout = 3;
    advance(4.5);
    ASSERT_TRUE(screen->matchFinished);
    // The fallback's own cancel is awaited first, so that the second one counted below belongs to
    // the button.
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) == 1; }, kRealLimit));

    auto* const back =
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(screen->rootNode, "escBtn"));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(engine_test::clickWidget(back));
    EXPECT_EQ(logCount("escbtn....."), 1);
    frame();
    EXPECT_EQ(runningScreen(), "HallScene");
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) == 2; }, kRealLimit));
    // The show was 0.5 s old at the click, so the board was due 2.5 s later; staying in the lobby
    // for 4 s shows that the pending change went with the screen.
    advance(4);
    EXPECT_EQ(runningScreen(), "HallScene");
    EXPECT_EQ(logCount("match computer"), 1);
}

TEST_F(MatchTest, BackWhileWaitingCancelsAndTheClockNeverFallsBack) {
    connectClient();
    computer = 0;
    matchScene* const screen = openMatch();
    ASSERT_TRUE(pumpUntil([&] { return logCount("matching....") == 1; }, kRealLimit));
    advance(1.5);
    auto* const back =
        dynamic_cast<engine::ui::Widget*>(UIUtils::seekNodeByName(screen->rootNode, "escBtn"));
    EXPECT_TRUE(engine_test::clickWidget(back));
    // Together with the 1.5 s before, this passes the fallback of the longest limit tested above,
    // 6, which comes at 7 s.
    advance(8);
    EXPECT_EQ(runningScreen(), "HallScene");
    EXPECT_EQ(logCount("match computer"), 0);
    EXPECT_EQ(computer, 0);
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) == 1; }, kRealLimit));
}

TEST_F(MatchTest, RematchSendsNoRequestKeepsTheSlotsAndStillCancelsAtTheLimit) {
    TestWebSocket* const ws = connectClient();
    isGameAgain = true;
    flyPeople = 4;
    nickNameArray[1] = "上局对手";
    nickNameArray[2] = "上局甲";
    nickNameArray[3] = "上局乙";
    // Set as if an earlier request had been answered; finding it still true once the screen is
    // open shows that the rematch left it alone.
    ws->matchAnswered = true;
    matchScene* const screen = openMatch();
    ASSERT_NE(screen, nullptr);
    // Opening the screen uses up the rematch flag, so it holds for one opening.
    EXPECT_FALSE(isGameAgain);
    EXPECT_TRUE(ws->matchAnswered);
    EXPECT_EQ(nickNameArray[1], "上局对手");
    screen->matchTimeout = 3;
    advance(4.5);
    EXPECT_EQ(computer, 1);
    // Frames of one connection arrive in order: the cancel with no request before it.
    ASSERT_TRUE(pumpUntil([&] { return receivedWithCode(106) == 1; }, kRealLimit));
    EXPECT_EQ(receivedWithCode(102), 0);
    const std::vector<Card> cards = cardsIn(screen->matchStartNode);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[1].name, "上局对手");
    EXPECT_EQ(cards[2].name, "上局甲");
    EXPECT_EQ(cards[3].name, "上局乙");
}

TEST_F(MatchTest, ScreenSupersededBeforeItReachesTheStageLeavesNoObserver) {
    engine::Scene* const unseen = matchScene::createScene();
    director()->replaceScene(unseen);
    // This second replacement comes before a frame has run, so the first scene is dropped without
    // entering the stage. An observer registered at its creation would outlive it.
    director()->replaceScene(engine::Scene::create());
    frame();
    frame();
    // Posted to a screen that is gone, these would touch freed memory.
    engine::NotificationCenter::getInstance()->postNotification("onMatching");
    engine::NotificationCenter::getInstance()->postNotification("onMatchSuccess");
    EXPECT_EQ(logCount("matching...."), 0);
    EXPECT_EQ(logCount("match success...."), 0);
}

TEST_F(MatchTest, ScreenThatLeftTheStageIgnoresTheServer) {
    connectClient();
    // A pairing handled by the screen would set this to 0, so a 1 at the end shows that the notice
    // was ignored.
    computer = 1;
    openMatch();
    director()->replaceScene(engine::Scene::create());
    frame();
    engine::NotificationCenter::getInstance()->postNotification("onMatchSuccess");
    EXPECT_EQ(logCount("match success...."), 0);
    EXPECT_EQ(computer, 1);
}

}  // namespace

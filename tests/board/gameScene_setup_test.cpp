/*
 * Checks the start and the end of a match: the one-second wait before seats and planes appear, the
 * reset of the match record, the reading of inventory and tutorial flag, and the advertising
 * banner of the host app. Time moves only through advance and frame, so the tests can look just
 * before and just after a step falls due. Values that initData reads, such as propMap and the
 * stored flag, have to be in place before startBoard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/gameScene.h"
#include "common/globals.h"
#include "common/local_data.h"
#include "engine/jni/jni_stand_in.h"
#include "engine/key_value_store.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "tests/board/game_scene_fixture.h"
#include "tests/board/seat_draw.h"

namespace {

TEST_F(GameSceneTest, AgainstTheComputerTheSpinnerShowsOneSecondThenSeatsAndPlanesCome) {
    ASSERT_NE(startBoard(), nullptr);
    engine::Node* const waiting = node("waitingNode");
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_EQ(node("waiting")->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(inGameScene);
    EXPECT_TRUE(board->isScheduled("update"));
    EXPECT_TRUE(board->allPlanes.empty());

    advance(0.5);
    // Sets the clock the seat decision reads, while that decision is still pending at 0.5 s. The
    // checks then fall at 0.9 s, with nothing decided, and at 1.1 s, with seats and planes
    // present.
    director()->getClock().setWallSeconds(secondsForSeat(0));
    advance(0.4);
    EXPECT_TRUE(waiting->isVisible());
    EXPECT_TRUE(board->allPlanes.empty());
    // The seat values are logged when they are decided, so their absence shows that the decision
    // itself waited, not just the planes.
    EXPECT_FALSE(logContains("my_bout_count"));

    advance(0.2);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(board->allPlanes.size(), 16u);
    EXPECT_EQ(board->boutPlanes[0].size(), 4u);
    EXPECT_EQ(board->boutPlanes[2].size(), 4u);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(head(0)->getChildByName("name"))->getString(),
              nickNameArray[0]);
    EXPECT_TRUE(logContains("my_bout_count = 0"));
    EXPECT_TRUE(logContains("other_bout_count = -1"));
    EXPECT_TRUE(logContains("fristValue = 0"));
}

// The wait counts from the moment the scene is on the stage, not from its creation: 2 s off stage
// produce no planes, and 1.1 s after replaceScene they are there.
TEST_F(GameSceneTest, TheSetUpWaitsUntilTheBoardIsOnTheStage) {
    engine::Scene* const scene = gameScene::createScene();
    auto* const layer = dynamic_cast<gameScene*>(scene->getChildByName("gameScene"));
    ASSERT_NE(layer, nullptr);
    // Nothing else owns the scene while the 2 s run, so the test holds a reference and gives it
    // back once the director has taken the scene over.
    scene->retain();
    advance(2);
    EXPECT_TRUE(layer->allPlanes.empty());
    director()->replaceScene(scene);
    scene->release();
    advance(1.1);
    EXPECT_EQ(layer->allPlanes.size(), 16u);
}

TEST_F(GameSceneTest, EveryMatchStartResetsTheRecordAndReadsInventoryAndTutorialFlag) {
    // Key "a" plus a digit fills the itemCount entry of that digit. Keys without an entry count as
    // 0 and must not be created by the lookup, which operator[] on a map would do.
    propMap["a0"].num = 3;
    propMap["a4"].num = 7;
    setDataToLocal(gameScene::tutorialKey(1), 1);
    ASSERT_NE(startBoard(), nullptr);
    EXPECT_EQ(board->itemCount, (std::array<int, 5>{3, 0, 0, 0, 7}));
    EXPECT_EQ(propMap.count("a1"), 0u) << "looking up the inventory adds nothing";
    EXPECT_EQ(board->tutorialDone, 1);
    EXPECT_EQ(board->otherBout, -1);
    EXPECT_EQ(board->diceValue, -1);
    EXPECT_EQ(board->chosenTag, -1);
    EXPECT_FLOAT_EQ(board->diceFrameTime, 0.1f);
    EXPECT_FLOAT_EQ(board->stepTime, 0.3f);

    // Dirties the record by hand, so the second initData has something to clear on a board already
    // in use.
    board->gameOverFlag = 1;
    board->boutState = {1, 0, -1, 0};
    board->roundCount = 4;
    board->initData();
    EXPECT_EQ(board->gameOverFlag, 0);
    EXPECT_EQ(board->boutState, (std::array<int, 4>{}));
    EXPECT_EQ(board->roundCount, 0);
}

TEST_F(GameSceneTest, TheTutorialFlagBelongsToEachRuleSetAndOutlivesTheMatch) {
    // Only the key of mode 1 is stored. With it showThrow goes straight to the die; modes 0 and 2
    // have no flag of their own and still show the tutorial.
    setDataToLocal(gameScene::tutorialKey(1), 1);
    // A fresh read of the store file, as in the next run of the game.
    engine::KeyValueStore::resetForTests();

    flyMode = 1;
    ASSERT_NE(startBoard(), nullptr);
    board->showThrow();
    EXPECT_FALSE(node("newPlayer")->isVisible());
    EXPECT_TRUE(node("diceUnTouch1")->isVisible());

    for (const int mode : {0, 2}) {
        flyMode = mode;
        // The plane count goes with the rule set: two per seat in mode 0, four in mode 2.
        skyRoveNumber = mode == 0 ? 2 : 4;
        ASSERT_NE(startBoard(), nullptr);
        EXPECT_EQ(board->tutorialDone, 0) << "mode " << mode;
        board->showThrow();
        EXPECT_TRUE(node("newPlayer")->isVisible()) << "mode " << mode;
    }
}

// Records the banner calls the board makes into the host app, in order, by registering a handler
// for each of the two static methods before a board exists.
class BoardHostTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::JniStandIn& host = engine::JniStandIn::getInstance();
        host.reset();
        for (const char* method : {"showBannerStatic", "closeBannerStatic"}) {
            host.registerStaticMethod(
                "com/vornelt/AdManager", method, "()V",
                [this, method](JNIEnv*, const std::vector<jvalue>&) { calls.push_back(method); });
        }
    }
    void TearDown() override {
        // The handlers capture this fixture and write to its calls vector, so the bridge is reset
        // before the fixture goes away.
        engine::JniStandIn::getInstance().reset();
        GameSceneTest::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_F(BoardHostTest, TheBannerComesWithTheBoardAndGoesWithItsObservers) {
    ASSERT_NE(startBoard(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"showBannerStatic"});

    engine::NotificationCenter* const centre = engine::NotificationCenter::getInstance();
    int heard = 0;
    // The observer is registered with the board as its target. It has to disappear together with
    // the board: a later post must not reach the lambda, and no observer may be left over.
    centre->addObserver(
        board, [&heard](void*) { ++heard; }, "changeSkin");
    director()->replaceScene(engine::Scene::create());
    // The scene change takes effect with the next frame, so one is run before the closing call is
    // expected.
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"showBannerStatic", "closeBannerStatic"}));
    centre->postNotification("changeSkin");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(centre->getObserverCount(), 0u);
}

}  // namespace

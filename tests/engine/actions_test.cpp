/*
 * Checks the engine's timed actions by running them on nodes of a live scene and reading the nodes
 * as the clock moves on. Callbacks append words to a shared list, so order and count can be
 * compared. The tests cover single actions at their half and end, sequences, repeats and parallel
 * groups, the carrying over of leftover time, removal of a node by its own action, nodes outside
 * the scene, and easing curves.
 */
#include "engine/actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/node.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "tests/support/scene_fixture.h"

using namespace engine;

class ActionsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
    std::vector<std::string> calls;
    // Makes an action that records the word when its turn comes; it takes no time in a sequence.
    CallFunc* call(const std::string& word) {
        return CallFunc::create([this, word] { calls.push_back(word); });
    }
};

TEST_F(ActionsTest, EachKindEndsWhereItShouldAndRunsLinearlyOnTheWay) {
    struct Case {
        const char* name;
        // A factory and not a ready action, so that each action is created when its own case runs.
        std::function<Action*()> make;
        std::function<float(const Node&)> read;
        float half;
        float end;
    };
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(1, Vec2(100, 0)); },
         [](const Node& n) { return n.getPositionX(); }, 50, 100},
        {"MoveBy", [] { return MoveBy::create(1, Vec2(0, -40)); },
         [](const Node& n) { return n.getPositionY(); }, -20, -40},
        {"ScaleTo", [] { return ScaleTo::create(1, 3); },
         [](const Node& n) { return n.getScaleY(); }, 2, 3},
        {"ScaleBy", [] { return ScaleBy::create(1, 0.5f, 5); },
         [](const Node& n) { return n.getScaleY(); }, 3, 5},
        {"RotateTo three turns", [] { return RotateTo::create(1, 1080); },
         [](const Node& n) { return n.getRotation(); }, 540, 1080},
        {"RotateBy", [] { return RotateBy::create(1, -90); },
         [](const Node& n) { return n.getRotation(); }, -45, -90},
        {"FadeOut", [] { return FadeOut::create(1); },
         [](const Node& n) { return float(n.getOpacity()); }, 128, 0},
        {"FadeTo", [] { return FadeTo::create(1, 55); },
         [](const Node& n) { return float(n.getOpacity()); }, 155, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each case, so that values start from the defaults: ScaleTo 3 goes from
        // 1 and passes 2 at the half.
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(c.make());
        advance(0.5);
        // The tolerance is wide because opacity is a whole number: half of 255 is 127.5, compared
        // here with 128.
        EXPECT_NEAR(c.read(*n), c.half, 0.6f);
        advance(0.5);
        EXPECT_NEAR(c.read(*n), c.end, 1e-3f);
        // A finished action must also leave the manager, not just stop changing the node.
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, ProgressToFillsABar) {
    ProgressBar* bar = ProgressBar::create(Node::create());
    scene->addChild(bar);
    // The callback sets the bar to 0 after the fill, so each round starts from empty: a quarter of
    // a second into the second round gives 90 / 4 = 22.5.
    bar->runAction(RepeatForever::create(Sequence::create(
        ProgressTo::create(1, 90), CallFunc::create([bar] { bar->setPercentage(0); }))));
    advance(0.5);
    EXPECT_NEAR(bar->getPercentage(), 45, 0.1f);
    advance(0.5);
    EXPECT_NEAR(bar->getPercentage(), 0, 1e-3f);  // reached 90, then reset in the same frame
    advance(0.25);
    EXPECT_NEAR(bar->getPercentage(), 22.5f, 0.1f);
}

TEST_F(ActionsTest, BlinkTogglesAndGivesTheVisibilityBack) {
    node->runAction(Blink::create(1, 3));
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        frame();
        seen.push_back(node->isVisible());
    }
    EXPECT_TRUE(node->isVisible());
    int changes = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        changes += seen[i] != seen[i - 1];
    }
    // Three blinks make six hidden or shown phases with five borders between them; sampling each
    // frame must catch those.
    EXPECT_GE(changes, 5);
}

TEST_F(ActionsTest, LongFrameCompletesAChainOfShortStepsInOrder) {
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), call("a"),
                                     DelayTime::create(0.1f), Hide::create(), call("b"),
                                     MoveBy::create(0.1f, Vec2(0, 10)), call("c")));
    // The frame spends 0.1 s on the first move and 0.1 s on the delay, and the remaining 0.05 s
    // goes into the last move, half of its 10 units. Steps without duration run in between.
    frame(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(node->getPosition().equals(Vec2(10, 5)));  // 0.05 s of the last move
    frame(0.05f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(node->getPosition().equals(Vec2(10, 10)));
}

TEST_F(ActionsTest, ChainedStepsDoNotDrift) {
    // Thirty 0.1 s steps on 1/60 s frames end on the frame at 3 s, not a frame per step later.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), call("x")), 30));
    // Stops one frame before 3 s, when 29 steps are done and the last is still due.
    advance(3 - kFrame);
    EXPECT_EQ(calls.size(), 29u);
    frame();
    EXPECT_EQ(calls.size(), 30u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingAndSpawnEndsWithItsLongest) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), call("r"))));
    node->runAction(Sequence::create(
        Spawn::create(MoveTo::create(1, Vec2(50, 0)), ScaleTo::create(2, 2)), call("spawned")));
    advance(1.5);
    // At 1.5 s the move has been over for half a second, but the group still waits for the 2 s
    // scaling.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawned"), 0);
    advance(0.5);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "spawned"), 1);
    // Two seconds hold four rounds of 0.5 s; the endless repeat is the one action left on the
    // node.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r"), 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, ManyActionsRunTogetherOnOneNode) {
    node->runAction(MoveBy::create(1, Vec2(100, 0)));
    node->runAction(MoveBy::create(0.5f, Vec2(0, 100)));
    node->runAction(RotateBy::create(1, 90));
    advance(0.5);
    node->runAction(FadeOut::create(0.5f));
    // The half-second move has ended by now, so the other move, the rotation and the new fade
    // remain.
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    advance(0.5);
    // Both moves act on the position at once, so each must add its own part instead of writing an
    // absolute place.
    EXPECT_TRUE(node->getPosition().equals(Vec2(100, 100)));
    EXPECT_NEAR(node->getRotation(), 90, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, RemoveSelfInsideItsOwnSequenceEndsTheSequence) {
    // Counted while the node is alive, so that a lower number at the end proves it was really
    // freed.
    const size_t live = Ref::getLiveCount();
    node->runAction(Sequence::create(DelayTime::create(0.5f), call("before"), RemoveSelf::create(),
                                     call("after")));
    node->runAction(Sequence::create(DelayTime::create(2), call("other")));
    advance(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Goes past the 2 s of the second sequence, which would report "other" if it had outlived the
    // node. The node pointer must not be used from here on.
    advance(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"before"}));  // its actions died with it
    EXPECT_LT(Ref::getLiveCount(), live);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ActionsWaitWhileTheNodeIsOffTheStage) {
    Node* loose = Node::create();
    // No parent owns the node yet, so the test holds its own reference until the end.
    loose->retain();
    loose->runAction(MoveTo::create(1, Vec2(60, 0)));
    advance(2);
    // Two seconds pass without progress, and after the node joins the scene the move starts from
    // its beginning: half a second gives 30 of 60.
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    advance(0.5);
    EXPECT_NEAR(loose->getPositionX(), 30, 0.01f);
    loose->release();
}

TEST_F(ActionsTest, EasingsStartAtZeroAndEndAtOne) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float at;
        float expected;
    };
    const Case cases[] = {
        {"backIn", easing::backIn, 0.3f, -0.0806f},       // pulls back first
        {"backInOut", easing::backInOut, 0.85f, 1.068f},  // overshoots, then settles
        {"sineIn", easing::sineIn, 0.5f, 1 - std::cos(3.14159265f / 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, because an eased action lands on its target only if the
        // curve gives precisely 0 and 1.
        EXPECT_EQ(c.curve(0), 0);
        EXPECT_EQ(c.curve(1), 1);
        EXPECT_NEAR(c.curve(c.at), c.expected, 2e-3f);
    }
}

TEST_F(ActionsTest, EasedMoveEndsExactlyOnItsTarget) {
    node->setPosition(0, -480);
    node->runAction(EaseBackInOut::create(MoveTo::create(0.5f, Vec2(270, 480))));
    Node* other = Node::create();
    scene->addChild(other);
    other->runAction(
        Sequence::create(EaseBackIn::create(MoveBy::create(0.5f, Vec2(0, -960))), call("gone")));
    advance(0.5);
    // No tolerance is allowed here, although the curve overshoots on the way.
    EXPECT_EQ(node->getPosition(), Vec2(270, 480));
    EXPECT_FLOAT_EQ(other->getPositionY(), -960);
    // The step after the eased move has to run in the same frame in which the move ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"gone"}));
}

/*
 * Checks how TapTargets finds nodes by name on a watched screen, when it reuses an earlier answer,
 * and what it does once nodes leave the tree. The fixture runs a scene whose one layer holds
 * "panel" with "start" inside it. The tests change that tree between watch() calls and read
 * getSearches() to tell a reused answer from a new search.
 */
#include "host/tap_targets.h"

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "tests/support/engine_fixture.h"

namespace {

engine::Node* named(const char* name) {
    engine::Node* const node = engine::Node::create();
    node->setName(name);
    return node;
}

class TapTargetsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        screen = engine::Layer::create();
        scene->addChild(screen);
        engine::Node* const panel = named("panel");
        panel->addChild(named("start"));
        screen->addChild(panel);
        director()->runWithScene(scene);
        frame();
    }

    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
};

TEST_F(TapTargetsTest, AScreenIsSearchedOncePerNameUntilAWindowComesOrGoes) {
    host::TapTargets targets;
    targets.watch(screen);
    engine::Node* const start = targets.find("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(targets.find("missing"), nullptr);
    for (int i = 0; i < 100; ++i) {
        frame();
        targets.watch(screen);
        EXPECT_EQ(targets.find("start"), start);
        EXPECT_EQ(targets.find("missing"), nullptr);
    }
    // A miss is remembered like a hit: 101 look-ups of each name cost one search for "start" and
    // one for "missing".
    EXPECT_EQ(targets.getSearches(), 2u);

    // A window on the screen, then one on the scene: both are seen at the next look.
    engine::Node* const window = named("window");
    window->addChild(named("missing"));
    screen->addChild(window);
    targets.watch(screen);
    EXPECT_NE(targets.find("missing"), nullptr);
    EXPECT_EQ(targets.getSearches(), 3u);
    scene->addChild(named("toast"));
    targets.watch(screen);
    EXPECT_EQ(targets.find("start"), start);
    // One look-up follows each change: "missing" after the window makes 3, "start" after the toast
    // makes 4.
    EXPECT_EQ(targets.getSearches(), 4u);
    engine::Node* const inner = targets.findUnder(targets.find("window"), "missing");
    EXPECT_EQ(inner, window->getChildByName("missing"));
    EXPECT_EQ(targets.findUnder(targets.find("window"), "missing"), inner);
}

TEST_F(TapTargetsTest, AKeptNodeOutlivesItsRemovalAndANewScreenStartsAfresh) {
    host::TapTargets targets;
    targets.watch(screen);
    engine::Node* const start = targets.find("start");
    ASSERT_NE(start, nullptr);
    // Gone from the tree in the same frame another window came: the count is unchanged, yet
    // the look-up sees it, and the kept node was a live object all along.
    start->retain();
    screen->getChildByName("panel")->removeFromParent();
    screen->addChild(named("other"));
    frame();
    targets.watch(screen);
    EXPECT_EQ(targets.find("start"), nullptr);
    // The one reference left is the test's own retain(), so nothing else holds the removed node
    // any more.
    EXPECT_EQ(start->getReferenceCount(), 1u);
    start->release();

    engine::Scene* const next = engine::Scene::create();
    engine::Layer* const nextScreen = engine::Layer::create();
    nextScreen->addChild(named("start"));
    next->addChild(nextScreen);
    director()->replaceScene(next);
    frame();
    targets.watch(nextScreen);
    // The last answer for this name was a miss; carried over to the new screen, it would give null
    // here.
    EXPECT_EQ(targets.find("start"), nextScreen->getChildByName("start"));
    targets.watch(nullptr);
    EXPECT_EQ(targets.find("start"), nullptr);
}

}  // namespace

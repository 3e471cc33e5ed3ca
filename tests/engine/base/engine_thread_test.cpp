/*
 * Checks that the engine recognises its own thread and, in builds without NDEBUG, that reference
 * counting and scene graph changes from another thread abort with a message naming the call.
 */
#include "engine/base/engine_thread.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/ref.h"
#include "engine/node.h"

TEST(EngineThread, IsTheThreadThatFirstTouchedTheEngine) {
    EXPECT_TRUE(engine::isEngineThread());
    // Starts as true so that the check below fails if the worker never writes its answer.
    bool onWorker = true;
    std::thread([&onWorker] { onWorker = engine::isEngineThread(); }).join();
    EXPECT_FALSE(onWorker);
}

#ifndef NDEBUG
TEST(EngineThreadDeathTest, SceneGraphAndCountsOffTheEngineThreadAbortInDebugBuilds) {
    // This style runs the death test in a freshly started process instead of a plain fork, which
    // matters because the statements start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Node* const parent = engine::Node::create();
    engine::Node* const child = engine::Node::create();
    const auto offThread = [](auto call) { std::thread(call).join(); };
    EXPECT_DEATH(offThread([child] { child->retain(); }),
                 "Ref::retain called off the engine thread");
    EXPECT_DEATH(offThread([child] { child->release(); }),
                 "Ref::release called off the engine thread");
    EXPECT_DEATH(offThread([parent, child] { parent->addChild(child); }),
                 "Node::addChild called off the engine thread");
    // The aborting calls ran in child processes, so here the nodes are untouched and only the
    // deferred releases remain to be run.
    engine::ReleasePool::getInstance().drain();
}
#endif

#include "engine/base/handover.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using engine::HandOverQueue;

class HandOverTest : public EngineTest {};

TEST_F(HandOverTest, DrainRunsInOrderAndLeavesWorkPostedMeanwhileForTheNext) {
    HandOverQueue& queue = HandOverQueue::instance();
    std::vector<int> ran;
    queue.post([&] {
        ran.push_back(1);
        queue.post([&] { ran.push_back(3); });
    });
    queue.post([&] { ran.push_back(2); });
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(HandOverTest, WaitingWakesForWorkFromAnotherThreadAndGivesUpAtTheDeadline) {
    HandOverQueue& queue = HandOverQueue::instance();
    EXPECT_FALSE(queue.waitForWork(0));
    bool ran = false;
    std::thread worker([&] { queue.post([&] { ran = true; }); });
    EXPECT_TRUE(queue.waitForWork(30));
    worker.join();
    // Work already queued: no wait at all.
    EXPECT_TRUE(queue.waitForWork(0));
    queue.drain();
    EXPECT_TRUE(ran);
}

}  // namespace

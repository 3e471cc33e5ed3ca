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

// A waiter first watches the queue, then sleeps: work is seen in either phase, and the watch
// never outlasts the caller's own limit.
TEST_F(HandOverTest, WaitingSeesWorkWhetherWatchingOrAsleep) {
    using std::chrono::microseconds;
    for (const microseconds spin : {microseconds(0), microseconds(std::chrono::seconds(60))}) {
        SCOPED_TRACE(spin.count());
        HandOverQueue queue(spin);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(queue.waitForWork(0));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
        std::vector<int> ran;
        for (int round = 1; round <= 3; ++round) {
            std::thread worker(
                [&queue, &ran, round] { queue.post([&ran, round] { ran.push_back(round); }); });
            EXPECT_TRUE(queue.waitForWork(30));
            worker.join();
            EXPECT_EQ(queue.drain(), 1u);
        }
        // The batch storage is reused from drain to drain; the order stays as posted.
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(queue.waitForWork(0));
    }
}

}  // namespace

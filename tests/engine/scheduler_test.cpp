/*
 * Checks when timers and per-frame updates fire, in which order, and how they behave when added,
 * replaced or removed, also from inside a callback. A timer is identified by its target address
 * and key together. Most tests register with the director's scheduler and then drive it with
 * frame() for a single step or advance() for a span of time. The two bulk tests keep their own
 * list of expected survivors and compare it with the scheduler's count, lookups and firing order.
 */
#include "engine/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

class SchedulerTest : public EngineTest {
protected:
    // Serves only as an address to register under; its value isn't used.
    int target = 0;
    std::vector<float> fired;
    // Keeps the time passed to each call, so the size of the list is the number of firings. The
    // callback holds a pointer to the fixture.
    engine::Scheduler::Callback record() {
        return [this](float dt) { fired.push_back(dt); };
    }
};

TEST_F(SchedulerTest, TimerFiresAtMostOncePerFrameWithTheTimeSinceItLastFired) {
    scheduler()->schedule(record(), &target, 0.05f, "update");
    frame(0.02f);
    EXPECT_TRUE(fired.empty());
    frame(0.5f);  // a long frame: once, not ten times
    ASSERT_EQ(fired.size(), 1u);
    // 0.02 from the first frame plus 0.5 from the second: the callback gets the time since it last
    // fired, not the length of the frame.
    EXPECT_FLOAT_EQ(fired[0], 0.52f);
    // The overrun of the long frame isn't carried over: one frame of 0.03 stays below 0.05, and
    // the second brings it to 0.06 and fires. With a carry both would fire.
    frame(0.03f);
    frame(0.03f);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_FLOAT_EQ(fired[1], 0.06f);
}

TEST_F(SchedulerTest, OneSecondTimerOnSixtiethFramesFiresEverySecond) {
    scheduler()->schedule(record(), &target, 1.0f, "clock");
    // Sixty steps of a sixtieth need not add up to exactly 1 in floating point. A timer that came
    // one frame late each time would fire at frames 61, 122 and 183, so only twice in 180.
    advance(3.0);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(SchedulerTest, TimersFireInCreationOrder) {
    std::vector<int> order;
    int a = 0, b = 0;
    // An interval of 0 means every frame. The numbers are the expected values, not the call order:
    // b was registered first and goes first, and a target's timers aren't grouped, as b's second
    // one comes after a's.
    scheduler()->schedule([&](float) { order.push_back(2); }, &b, 0, "x");
    scheduler()->schedule([&](float) { order.push_back(1); }, &a, 0, "x");
    scheduler()->schedule([&](float) { order.push_back(3); }, &b, 0, "y");
    frame();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(SchedulerTest, ReschedulingAKeyUpdatesIt) {
    scheduler()->schedule(record(), &target, 1.0f, "k");
    int other = 0;
    // The same target and key replace both callback and interval in place: there is still one
    // timer, it fires after 0.1, and the old callback never runs.
    scheduler()->schedule([&](float) { ++other; }, &target, 0.1f, "k");
    EXPECT_EQ(scheduler()->getTimerCount(), 1u);
    advance(0.1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(fired.empty());
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallbackIsSafe) {
    int count = 0;
    scheduler()->schedule(
        [&](float) {
            ++count;
            // Removes the timer whose callback is running. The next line still uses its captures,
            // so the closure must stay alive until the call returns.
            scheduler()->unschedule("self", &target);
            scheduler()->schedule(record(), &target, 0, "later");
        },
        &target, 0, "self");
    frame();
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(fired.empty());  // made during the pass: first counts next frame
    frame();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(scheduler()->isScheduled("self", &target));
}

TEST_F(SchedulerTest, OneShotFiresOnceAfterItsDelay) {
    scheduler()->scheduleOnce(record(), &target, 2.0f, "changeb");
    advance(1.9);
    EXPECT_TRUE(fired.empty());
    // 1.9 and 0.2 make 2.1, past the delay of 2.
    advance(0.2);
    ASSERT_EQ(fired.size(), 1u);
    advance(5);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(scheduler()->isScheduled("changeb", &target));
}

TEST_F(SchedulerTest, PausedTargetWaitsWithoutCountingTime) {
    scheduler()->schedule(record(), &target, 1.0f, "k");
    advance(0.5);
    scheduler()->pauseTarget(&target);
    advance(3);
    EXPECT_TRUE(fired.empty());
    scheduler()->resumeTarget(&target);
    // 0.5 before the pause and 0.4 after it make 0.9. The three paused seconds don't count, and
    // the next 0.15 brings it to 1.05.
    advance(0.4);
    EXPECT_TRUE(fired.empty());
    advance(0.15);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(SchedulerTest, UnscheduleAllForTargetLeavesOthers) {
    int other = 0;
    scheduler()->schedule(record(), &target, 0, "a");
    scheduler()->schedule(record(), &target, 0, "b");
    // Same key as one of the removed timers, but another target, so it has to survive.
    scheduler()->schedule([&](float) { ++other; }, &other, 0, "a");
    scheduler()->unscheduleAllForTarget(&target);
    frame();
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(other, 1);
}

TEST_F(SchedulerTest, PerFrameUpdateRunsBeforeTimers) {
    std::vector<int> order;
    scheduler()->schedule([&](float) { order.push_back(2); }, &target, 0, "t");
    // Registered after the timer, yet it runs first: updates come ahead of timers whatever the
    // order of registration.
    scheduler()->scheduleUpdate(&target, [&](float) { order.push_back(1); });
    frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SchedulerTest, ManyUnschedulesKeepTheRestInCreationOrder) {
    // Enough removals to compact the list several times, from the front, the back and between.
    std::vector<int> order;
    int targets[40] = {};
    for (int i = 0; i < 40; ++i) {
        scheduler()->schedule([&order, i](float) { order.push_back(i); }, &targets[i % 4], 0,
                              "t" + std::to_string(i));
    }
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        // Takes out 17 of the 40, leaving 23 in their original order.
        if (i % 3 == 0 || i >= 35) {
            scheduler()->unschedule("t" + std::to_string(i), &targets[i % 4]);
        } else {
            expected.push_back(i);
        }
    }
    // Some of this target's timers, such as t9, are already gone. The call removes the remaining
    // six, which leaves 17.
    scheduler()->unscheduleAllForTarget(&targets[1]);
    expected.erase(
        std::remove_if(expected.begin(), expected.end(), [](int i) { return i % 4 == 1; }),
        expected.end());
    EXPECT_EQ(scheduler()->getTimerCount(), expected.size());
    for (int i = 0; i < 40; ++i) {
        const bool live = std::find(expected.begin(), expected.end(), i) != expected.end();
        EXPECT_EQ(scheduler()->isScheduled("t" + std::to_string(i), &targets[i % 4]), live) << i;
    }
    // A live key rescheduled keeps its place; one given up and made again joins at the end.
    scheduler()->schedule([&order](float) { order.push_back(100); }, &targets[2], 0, "t2");
    scheduler()->schedule([&order](float) { order.push_back(101); }, &targets[3], 0, "t3");
    frame();
    // t2 was still live, so its new callback fires from the old position. t3 had been removed
    // above, so it counts as new and fires last.
    std::replace(expected.begin(), expected.end(), 2, 100);
    expected.push_back(101);
    EXPECT_EQ(order, expected);
}

TEST_F(SchedulerTest, APeakOfTimersLeavesTheSurvivorsFoundAndInOrder) {
    // A thousand timers over five targets, then most of them gone in a scattered order: the
    // index grows, entries move back over the removed ones, and the survivors change places.
    int targets[5] = {};
    std::vector<int> order;
    const auto key = [](int i) { return "k" + std::to_string(i); };
    for (int i = 0; i < 1000; ++i) {
        scheduler()->schedule([&order, i](float) { order.push_back(i); }, &targets[i % 5], 0,
                              key(i));
    }
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i) {
        // 7 and 50 share no factor, so the timers kept are those whose number is a multiple of 50:
        // twenty of the thousand, all of them on targets[0].
        if ((i * 7) % 50 != 0) {
            scheduler()->unschedule(key(i), &targets[i % 5]);
        } else if (i % 5 != 3) {
            expected.push_back(i);
        }
    }
    // This target has no timers left by now, so the call must change nothing, as must the one
    // after it.
    scheduler()->unscheduleAllForTarget(&targets[3]);
    scheduler()->unschedule(key(999), &targets[4]);  // not scheduled any more
    EXPECT_EQ(scheduler()->getTimerCount(), expected.size());
    for (int i = 0; i < 1000; ++i) {
        const bool live = std::find(expected.begin(), expected.end(), i) != expected.end();
        // Looks up removed keys as well as kept ones: a removed entry must not be found, nor may
        // it hide one that is still there.
        ASSERT_EQ(scheduler()->isScheduled(key(i), &targets[i % 5]), live) << i;
    }
    frame();
    EXPECT_EQ(order, expected);
    // The same key on another target is another timer.
    scheduler()->schedule([](float) {}, &targets[0], 0, key(1));
    EXPECT_TRUE(scheduler()->isScheduled(key(1), &targets[0]));
    EXPECT_FALSE(scheduler()->isScheduled(key(1), &targets[1]));
    EXPECT_EQ(scheduler()->getTimerCount(), expected.size() + 1);

    // A small table, nearly full when the removals pile up.
    engine::Scheduler fresh;
    order.clear();
    int small = 0;
    for (int i = 0; i < 16; ++i) {
        fresh.schedule([&order, i](float) { order.push_back(i); }, &small, 0, key(i));
    }
    for (int i = 0; i < 16; ++i) {
        // Removes twelve of sixteen and keeps 1, 5, 9 and 13.
        if (i % 4 != 1) {
            fresh.unschedule(key(i), &small);
        }
    }
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(fresh.isScheduled(key(i), &small), i % 4 == 1) << i;
    }
    fresh.update(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 5, 9, 13}));
}

TEST_F(SchedulerTest, CallbacksThatReplaceOrEndThemselvesDuringTheirCall) {
    int first = 0;
    int second = 0;
    scheduler()->schedule(
        [&](float) {
            ++first;
            // The same key again while it runs: the new callback takes over from the next frame.
            scheduler()->schedule([&](float) { ++second; }, &target, 0, "k");
        },
        &target, 0, "k");
    frame();
    frame();
    frame();
    // The first frame runs the old callback, which replaces itself; the second and third run the
    // new one.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    std::vector<int> updates;
    scheduler()->scheduleUpdate(&target, [&](float) {
        updates.push_back(1);
        // Ends the update that is running and registers another for the same target. The new one
        // must not run in this frame, so two frames give one entry from each.
        scheduler()->unscheduleUpdate(&target);
        scheduler()->scheduleUpdate(&target, [&](float) { updates.push_back(2); });
    });
    frame();
    frame();
    EXPECT_EQ(updates, (std::vector<int>{1, 2}));
    scheduler()->unscheduleUpdate(&target);
    // The target has no update any more, so the list stays at two entries.
    frame();
    EXPECT_EQ(updates.size(), 2u);
}

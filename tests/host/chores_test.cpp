#include "host/chores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "host/match_runner.h"
#include "tests/host/runner_fixture.h"

namespace {

TEST(Holdings, DiamondsAndGoodsInOneLine) {
    host::Holdings holdings;
    EXPECT_EQ(host::describeHoldings(holdings), "0 diamonds; goods: none");
    holdings.diamonds = 12;
    holdings.goods["s0"].num = 3;
    holdings.goods["p5"].num = 1;
    holdings.goods["p5"].day = 30;
    EXPECT_EQ(host::describeHoldings(holdings), "12 diamonds; goods: p5 1 (30 days), s0 3");
}

// A fresh player against the devserver: day 1 of the week to sign, and the two login tasks.
TEST_F(RunnerTest, ChoresClaimTheDoubledSignInAndEveryCompletedTaskOnce) {
    host::MatchRunner runner(servedBy(server));
    ASSERT_TRUE(runner.launch());
    ASSERT_TRUE(runner.logIn());
    const host::Holdings before = host::currentHoldings();
    std::vector<std::string> done;
    std::string failure;
    ASSERT_TRUE(runner.doChores(done, failure)) << failure;
    const std::vector<std::string> expected = {"today's sign-in claimed, doubled through the video",
                                               "task 每日登录 claimed", "task 首次登录 claimed"};
    EXPECT_EQ(done, expected);
    const host::Holdings after = host::currentHoldings();
    // Day 1 gives "s0" x 2, doubled; the tasks 10 and 50 diamonds.
    EXPECT_EQ(after.diamonds, before.diamonds + 60);
    EXPECT_EQ(after.goods.at("s0").num, before.goods.at("s0").num + 4);
    EXPECT_TRUE(logContains("ctype=92 key=s0 num=4"));
    EXPECT_TRUE(logContains("claimed task d4 (row 4)"));
    EXPECT_TRUE(logContains("claimed task a3 (row 3)"));
    EXPECT_EQ(completeTaskNumber, 0);

    // The same day again: nothing left to claim, and the match still sets up from the lobby.
    done.clear();
    ASSERT_TRUE(runner.doChores(done, failure)) << failure;
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(host::currentHoldings().diamonds, after.diamonds);
    EXPECT_TRUE(runner.setUpMatch()) << runner.outcome().setUpFailure;
    runner.tearDown();
}

}  // namespace

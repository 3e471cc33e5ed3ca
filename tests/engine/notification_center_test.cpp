/*
 * Checks that posting a name calls the callbacks registered for it in order, and what happens when
 * those callbacks change the registrations or post again. An observer is identified by its target
 * address and name together. Handlers append to one shared list of strings, so a single comparison
 * shows who ran, how often and in what order. The centre is a singleton that outlives a test and
 * is therefore reset around each one.
 */
#include "engine/notification_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Handlers here capture the fixture and locals of the test body by reference. The reset after each
// test drops them before those objects are gone, and the one before it gives an empty centre
// whatever ran earlier.
class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::NotificationCenter::resetForTests(); }
    void TearDown() override { engine::NotificationCenter::resetForTests(); }

    // Looks the instance up on each use, so no reference is held across a reset.
    engine::NotificationCenter& centre() { return *engine::NotificationCenter::getInstance(); }

    // Targets are only identities; these give distinct addresses.
    int a_ = 0, b_ = 0, c_ = 0;
    std::vector<std::string> calls_;
};

TEST_F(NotificationCenterTest, PostsInRegistrationOrderWithPayloadAndIgnoresDuplicates) {
    std::string text = "reply";
    void* seen = nullptr;
    centre().addObserver(
        &b_,
        [&](void* p) {
            calls_.push_back("b");
            seen = p;
        },
        "store");
    centre().addObserver(
        &a_, [&](void*) { calls_.push_back("a"); }, "store");
    // The pair of &a_ and "store" is already registered, so this is ignored and the first callback
    // stays: "a again" never appears.
    centre().addObserver(
        &a_, [&](void*) { calls_.push_back("a again"); }, "store");
    centre().addObserver(
        &c_, [&](void*) { calls_.push_back("c"); }, "rank");

    centre().postNotification("store", &text);
    EXPECT_EQ(calls_, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(seen, &text);

    // Without a payload the handler receives null, and the pointer from the previous post isn't
    // kept.
    centre().postNotification("store");
    EXPECT_EQ(seen, nullptr);
    centre().postNotification("nobody listens");
    // b and a on "store" and c on "rank"; the duplicate added nothing.
    EXPECT_EQ(centre().getObserverCount(), 3u);
}

TEST_F(NotificationCenterTest, RemovesOneObserverOrAllOfATarget) {
    centre().addObserver(
        &a_, [&](void*) { calls_.push_back("a1"); }, "one");
    centre().addObserver(
        &a_, [&](void*) { calls_.push_back("a2"); }, "two");
    centre().addObserver(
        &b_, [&](void*) { calls_.push_back("b1"); }, "one");

    centre().removeObserver(&a_, "one");
    centre().postNotification("one");
    centre().postNotification("two");
    // The removal took only a's "one". Its "two" still runs, after b's call from the earlier post.
    EXPECT_EQ(calls_, (std::vector<std::string>{"b1", "a2"}));

    calls_.clear();
    centre().removeAllObservers(&a_);
    centre().removeObserver(&c_, "one");  // not an observer: nothing happens
    centre().postNotification("one");
    centre().postNotification("two");
    EXPECT_EQ(calls_, (std::vector<std::string>{"b1"}));
    EXPECT_FALSE(centre().hasObserver(&a_, "two"));

    // A removed observer can come back.
    centre().addObserver(
        &a_, [&](void*) { calls_.push_back("a back"); }, "one");
    centre().postNotification("one");
    // a comes after b now: registering again joins at the end instead of taking the old place.
    EXPECT_EQ(calls_.back(), "a back");
}

TEST_F(NotificationCenterTest, RemovalDuringAPostTakesEffectAtOnce) {
    // a removes b (later in the list) and itself; c removes every observer of its own.
    centre().addObserver(
        &a_,
        [&](void*) {
            calls_.push_back("a");
            centre().removeObserver(&b_, "go");
            centre().removeObserver(&a_, "go");
        },
        "go");
    centre().addObserver(
        &b_, [&](void*) { calls_.push_back("b"); }, "go");
    centre().addObserver(
        &c_,
        [&](void*) {
            calls_.push_back("c");
            centre().removeAllObservers(&c_);
        },
        "go");
    // A local is enough, since only its address is used.
    int d = 0;
    centre().addObserver(
        &d, [&](void*) { calls_.push_back("d"); }, "go");

    // a runs and takes out b and itself, so b is passed over; c runs and takes itself out; d is
    // still reached although the entries before it went away during the walk.
    centre().postNotification("go");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "c", "d"}));

    calls_.clear();
    centre().postNotification("go");
    EXPECT_EQ(calls_, (std::vector<std::string>{"d"}));
    EXPECT_EQ(centre().getObserverCount(), 1u);
}

TEST_F(NotificationCenterTest, AdditionDuringAPostWaitsForTheNextPost) {
    // Limits the changes to the first post. Otherwise the second would replace c again while
    // running, and "c new" would never get its turn.
    bool first = true;
    centre().addObserver(
        &a_,
        [&](void*) {
            calls_.push_back("a");
            if (!first) {
                return;
            }
            first = false;
            centre().addObserver(
                &b_, [&](void*) { calls_.push_back("b"); }, "go");
            // Removed and added again in the same post: the new one waits as well.
            centre().removeObserver(&c_, "go");
            centre().addObserver(
                &c_, [&](void*) { calls_.push_back("c new"); }, "go");
        },
        "go");
    centre().addObserver(
        &c_, [&](void*) { calls_.push_back("c old"); }, "go");

    centre().postNotification("go");
    // The old c was removed before its turn and the new ones have to wait, so a is the only one to
    // run.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a"}));

    calls_.clear();
    centre().postNotification("go");
    EXPECT_EQ(calls_, (std::vector<std::string>{"a", "b", "c new"}));
}

TEST_F(NotificationCenterTest, NestedPostsRunInsideTheOuterOne) {
    int depth = 0;
    centre().addObserver(
        &a_,
        [&](void*) {
            calls_.push_back("outer a");
            // The post-increment lets only the first run of this handler post again; the nested
            // "outer" post comes back here with depth 1 and stops, which ends the recursion.
            if (depth++ == 0) {
                centre().postNotification("inner");
                centre().postNotification("outer");  // same name again, one level deep
            }
        },
        "outer");
    centre().addObserver(
        &b_,
        [&](void*) {
            calls_.push_back("inner b");
            centre().removeObserver(&c_, "outer");
            // Registered while the first "outer" post is still under way. That post must leave it
            // out, but one started afterwards includes it, so "late b" appears once.
            centre().addObserver(
                &b_, [&](void*) { calls_.push_back("late b"); }, "outer");
        },
        "inner");
    centre().addObserver(
        &c_, [&](void*) { calls_.push_back("outer c"); }, "outer");

    centre().postNotification("outer");
    // The nested post of "outer" started after b joined, so it sees b; c was removed by the
    // inner post and runs in neither.
    EXPECT_EQ(calls_, (std::vector<std::string>{"outer a", "inner b", "outer a", "late b"}));
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfWhileItsHandlerRuns) {
    std::string captured = "kept alive while running";
    centre().addObserver(
        &a_,
        [&, captured](void*) {
            // Drops the registration that owns the running closure. Its captured string is read on
            // the next line, so the centre has to keep the callback alive until it returns.
            centre().removeAllObservers(&a_);
            calls_.push_back(captured);
        },
        "once");
    centre().postNotification("once");
    centre().postNotification("once");
    // The second post finds nobody, so there is just one entry.
    EXPECT_EQ(calls_, (std::vector<std::string>{captured}));
}

}  // namespace

/*
 * Checks reference counting through objects that add to a counter when destroyed. An object starts
 * with one reference; autorelease() leaves the count alone and hands that reference to the pool,
 * which gives it up at drain(). RefVector adds a reference of its own for an element it holds.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

namespace {

struct Probe : engine::Ref {
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    int* destroyed_;
};

}  // namespace

TEST(Ref, DeferredReleaseFreesAtDrainUnlessRetained) {
    int destroyed = 0;
    auto* kept = new Probe(&destroyed);
    auto* dropped = new Probe(&destroyed);
    kept->autorelease();
    dropped->autorelease();
    // The count goes from 1 to 2, so the drain takes it back to 1 and the object survives, while
    // the other falls to 0.
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_EQ(destroyed, 0);

    engine::ReleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(engine::ReleasePool::getInstance().size(), 0u);
}

TEST(Ref, ObjectsAutoreleasedDuringDrainAreDrainedToo) {
    int destroyed = 0;
    struct Chain : engine::Ref {
        Chain(int* d, Probe* next) : destroyed_(d), next_(next) {}
        ~Chain() override {
            ++*destroyed_;
            // Puts a new object into the pool while the pool is being drained; one drain() must
            // still free both.
            next_->autorelease();
        }
        int* destroyed_;
        Probe* next_;
    };
    (new Chain(&destroyed, new Probe(&destroyed)))->autorelease();
    engine::ReleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST(RefVector, HoldsOneReferencePerElement) {
    int destroyed = 0;
    auto* a = new Probe(&destroyed);
    auto* b = new Probe(&destroyed);
    {
        engine::RefVector<Probe> list;
        list.pushBack(a);
        list.pushBack(b);
        // Null is skipped, so the size stays at 2.
        list.pushBack(nullptr);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // Copying the list shares the elements and retains them again.
        engine::RefVector<Probe> copy = list;
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_TRUE(copy.eraseObject(a));
        EXPECT_FALSE(copy.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // Gives up the test's own references, leaving the lists as the only owners.
        a->release();
        b->release();
        EXPECT_EQ(destroyed, 0);
        // The copy has already dropped a, so this removes its last reference. The copy still holds
        // b, which is freed only when both lists go out of scope.
        list.erase(0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(list.at(0), b);
        EXPECT_EQ(list.at(5), nullptr);
    }
    EXPECT_EQ(destroyed, 2);
}

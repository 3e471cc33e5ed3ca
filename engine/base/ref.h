#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Reference-counted engine object. A new object holds one reference; autorelease() hands that
// reference to the deferred-release pool, which gives it up at the end of the frame.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Frees the object when the last reference goes.
    void release();
    // Gives up one reference at the end of the current frame; returns this for chaining.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

    // Objects alive right now (tests check for leaks with it).
    static size_t getLiveCount();

protected:
    Ref();

private:
    unsigned referenceCount_ = 1;
};

// The deferred releases of the current frame; the director drains it at the end of each frame.
class ReleasePool {
public:
    static ReleasePool& getInstance();

    void add(Ref* object);
    // Releases every object added before and during the drain, in the order they were added.
    void drain();
    size_t size() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine

#include "engine/base/ref_vector.h"

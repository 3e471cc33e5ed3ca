#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/log.h"

namespace engine {

namespace {
size_t liveCount = 0;
}

Ref::Ref() {
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
}

void Ref::retain() {
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0);
    if (referenceCount_ == 0) {
        log("Ref::release on a freed object %p", static_cast<void*>(this));
        return;
    }
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    ReleasePool::getInstance().add(this);
    return this;
}

size_t Ref::getLiveCount() {
    return liveCount;
}

ReleasePool& ReleasePool::getInstance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Ref* object) {
    if (object != nullptr) {
        objects_.push_back(object);
    }
}

void ReleasePool::drain() {
    // A destructor may autorelease more objects; those are drained in the same pass.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine

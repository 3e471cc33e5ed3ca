#include "engine/base/ref.h"

#include <algorithm>
#include <cassert>

#include "engine/base/engine_thread.h"

namespace engine {

namespace {
size_t liveCount = 0;
}

Ref::Ref() {
    checkEngineThread("Ref::Ref");
    ++liveCount;
}

Ref::~Ref() {
    --liveCount;
}

void Ref::retain() {
    checkEngineThread("Ref::retain");
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release() {
    // A release of a freed object is left to the sanitizers: reading the count here would be a
    // read of freed memory itself.
    checkEngineThread("Ref::release");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    checkEngineThread("Ref::autorelease");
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

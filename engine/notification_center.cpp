/*
 * Keeps a list of observers per name and calls them synchronously when that name is posted.
 * Removal takes two steps: an observer is first marked removed, which stops further calls, and
 * sweepRemoved frees it once no post is running. postDepth_ counts the posts in progress and
 * hasRemoved_ tells whether a sweep has work, so the outermost post cleans up after removals made
 * inside handlers.
 */
#include "engine/notification_center.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::unique_ptr<NotificationCenter>& instanceSlot() {
    static std::unique_ptr<NotificationCenter> instance;
    return instance;
}

}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<NotificationCenter>();
    }
    return slot.get();
}

// Pointers obtained from getInstance earlier dangle after this; the next getInstance builds a new
// center.
void NotificationCenter::resetForTests() {
    instanceSlot().reset();
}

void NotificationCenter::addObserver(const void* target, Handler handler, const std::string& name) {
    // Observers marked removed do not count as present, so a handler can remove its target and add
    // it again within one post.
    if (hasObserver(target, name)) {
        return;
    }
    observers_[name].push_back(std::make_unique<Observer>(Observer{target, std::move(handler)}));
}

void NotificationCenter::postNotification(const std::string& name, void* payload) {
    const auto found = observers_.find(name);
    if (found == observers_.end()) {
        return;
    }
    // References into the map stay valid while other names are added; the list itself is only
    // swept once no post is running, so indices hold. Observers added meanwhile sit past `count`.
    ObserverList& list = found->second;
    const size_t count = list.size();
    ++postDepth_;
    for (size_t i = 0; i < count; ++i) {
        Observer* const observer = list[i].get();
        // Read just before the call, so a removal made by an earlier handler of this same round is
        // seen.
        if (!observer->removed && observer->handler) {
            observer->handler(payload);
        }
    }
    --postDepth_;
    // With a post made inside a handler the depth goes 1, 2, 1, 0. The inner post must not sweep,
    // because the outer one is still walking its list by index.
    if (postDepth_ == 0 && hasRemoved_) {
        sweepRemoved();
    }
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    const auto found = observers_.find(name);
    if (found == observers_.end()) {
        return;
    }
    for (auto& observer : found->second) {
        if (!observer->removed && observer->target == target) {
            observer->removed = true;
            hasRemoved_ = true;
        }
    }
    if (postDepth_ == 0) {
        sweepRemoved();
    }
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& entry : observers_) {
        for (auto& observer : entry.second) {
            if (!observer->removed && observer->target == target) {
                observer->removed = true;
                hasRemoved_ = true;
            }
        }
    }
    if (postDepth_ == 0) {
        sweepRemoved();
    }
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    const auto found = observers_.find(name);
    if (found == observers_.end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(), [&](const auto& observer) {
        return !observer->removed && observer->target == target;
    });
}

size_t NotificationCenter::getObserverCount() const {
    size_t count = 0;
    for (const auto& entry : observers_) {
        count += std::count_if(entry.second.begin(), entry.second.end(),
                               [](const auto& observer) { return !observer->removed; });
    }
    return count;
}

void NotificationCenter::sweepRemoved() {
    if (!hasRemoved_) {
        return;
    }
    for (auto it = observers_.begin(); it != observers_.end();) {
        ObserverList& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const auto& observer) { return observer->removed; }),
                   list.end());
        // A name whose last observer is gone leaves the map too; erase returns the next entry,
        // which keeps the iteration valid.
        it = list.empty() ? observers_.erase(it) : std::next(it);
    }
    hasRemoved_ = false;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Observers by target and name, called synchronously in the order they were added.
// Removing an observer during a post takes effect at once; an observer added during a post is
// first called by the next post. Posts may nest.
class NotificationCenter {
public:
    using Handler = std::function<void(void* payload)>;

    static NotificationCenter* getInstance();
    // Drops every observer (a fresh engine for the next test).
    static void resetForTests();

    // The target only identifies the observer; it is never dereferenced. A second observer with
    // the same target and name is ignored.
    void addObserver(const void* target, Handler handler, const std::string& name);
    void postNotification(const std::string& name, void* payload = nullptr);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);

    bool hasObserver(const void* target, const std::string& name) const;
    size_t getObserverCount() const;

private:
    struct Observer {
        const void* target;
        Handler handler;
        bool removed = false;
    };
    // Observers sit behind pointers so that one keeps its place (and its running handler) while
    // the list grows or is swept.
    using ObserverList = std::vector<std::unique_ptr<Observer>>;

    void sweepRemoved();

    std::unordered_map<std::string, ObserverList> observers_;
    int postDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace engine

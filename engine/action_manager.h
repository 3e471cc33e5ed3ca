#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame (a system updater of the scheduler). Any number of
// actions run on one node together, in the order they were started.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`; holds a reference on it until it is done or removed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsByTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        bool dead = false;
    };

    void kill(Entry& entry);
    void sweep();

    std::vector<Entry> entries_;
    size_t dead_ = 0;  // entries killed and not yet swept
    std::unordered_set<const Node*> paused_;
    bool updating_ = false;
};

}  // namespace engine

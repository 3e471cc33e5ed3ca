/*
 * Keeps a flat list of running actions and steps those whose node is not paused. Removal has two
 * stages: kill() marks an entry and stops its action at once, and sweep() later erases the entry
 * and releases the action. While update() walks the list, sweep() does nothing, so actions and
 * callbacks may add or remove actions in the middle of a pass.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    // Only the action is retained; the entry and paused_ hold the node as a plain pointer, so a
    // node's actions must be removed before it is destroyed.
    action->retain();
    // A false leaves an existing pause in place; only resumeTarget() or a removal of all the
    // actions lifts it.
    if (paused) {
        paused_.insert(target);
    }
    entries_.push_back({action, target, false});
    action->start(target);
}

void ActionManager::kill(Entry& entry) {
    // Keeps dead_ exact and stop() from running twice when an entry is killed again before the
    // sweep.
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    ++dead_;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action == action) {
            kill(entry);
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& entry : entries_) {
        // Takes the earliest started match only; further actions with the same tag on this node go
        // on running.
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            kill(entry);
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (Entry& entry : entries_) {
        if (entry.target == target) {
            kill(entry);
        }
    }
    paused_.erase(target);
    sweep();
}

void ActionManager::removeAllActions() {
    for (Entry& entry : entries_) {
        kill(entry);
    }
    paused_.clear();
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries_) {
        if (!entry.dead && entry.target == target && entry.action->getTag() == tag) {
            return entry.action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsByTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && e.target == target;
    }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::pauseTarget(const Node* target) {
    paused_.insert(target);
}

void ActionManager::resumeTarget(const Node* target) {
    paused_.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return paused_.count(target) != 0;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Actions started during this pass take their first step next frame.
    const size_t count = entries_.size();
    // Entries are reached by index because a step may start actions, and the growing vector would
    // invalidate references. Indices stay valid since nothing is erased during the pass.
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || paused_.count(entries_[i].target) != 0) {
            continue;
        }
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        // The step may remove the node (and with it this action) from the tree.
        target->retain();
        action->retain();
        action->step(dt);
        // The step may already have removed the action, in which case its entry is dead.
        if (action->isDone() && !entries_[i].dead) {
            kill(entries_[i]);
        }
        action->release();
        target->release();
    }
    updating_ = false;
    sweep();
}

void ActionManager::sweep() {
    // Most frames end no action: the list is not walked for them.
    if (updating_ || dead_ == 0) {
        return;
    }
    dead_ = 0;
    std::vector<Action*> finished;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) {
                                      if (e.dead) {
                                          finished.push_back(e.action);
                                      }
                                      return e.dead;
                                  }),
                   entries_.end());
    // Released only after the list is in order again, because a release may destroy the action
    // along with whatever its callback holds.
    for (Action* action : finished) {
        action->release();
    }
}

}  // namespace engine

#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// One step object: bound to a node by start(), advanced by step() until done. An action runs on
// one node at a time; start() again rewinds it.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds the action to its node and sets it to its beginning.
    virtual void start(Node* target);
    // Advances by dt seconds and returns the part of dt it did not use (0 while it still runs),
    // so the next step of a chain starts exactly where this one ended.
    virtual float step(float dt) = 0;
    virtual bool isDone() const { return done_; }
    // Detaches from the node; a stopped action does nothing more.
    virtual void stop();
    virtual float getDuration() const { return 0; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    bool done_ = false;

private:
    int tag_ = INVALID_TAG;
};

}  // namespace engine

/*
 * Keeps the scene tree: parents own their children by reference count, pass stage changes down to
 * them, and draw them in order of local z. Removals leave null gaps in the child list and
 * additions or z changes mark it dirty; both are put right when the list is next read in order or
 * visited. A visit that is under way keeps walking the children it began with, even if a draw
 * changes the tree. Transforms are cached against one counter shared by all nodes, and actions and
 * timers are passed on to the director's managers with the node as their target.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/base/engine_thread.h"
#include "engine/base/log.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

// Shared by the constructor and insertChild. It only grows, so a child that is removed and added
// again sorts after its siblings of equal z.
uint64_t nextArrival = 0;

// The child a parent's visit is about to visit: that parent's visit list holds it.
const Node* heldByParentVisit = nullptr;

constexpr float kPi = 3.14159265358979f;

// Peeks and so may return null when there is no director. The callers then do nothing or return an
// empty answer, which also lets a node be destroyed after the director has gone.
Scheduler* scheduler() {
    Director* director = Director::peekInstance();
    return director != nullptr ? director->getScheduler() : nullptr;
}

ActionManager* actionManager() {
    Director* director = Director::peekInstance();
    return director != nullptr ? director->getActionManager() : nullptr;
}

}  // namespace

// Starts at 1 while a new node's cached epochs start at 0, so its first request for a world
// transform computes one.
uint64_t Node::transformEpoch_ = 1;

Node* Node::create() {
    return createWithInit<Node>();
}

Node::Node() : arrival_(nextArrival++) {}

Node::~Node() {
    // Actions and timers die with their node.
    if (ActionManager* actions = actionManager()) {
        actions->removeAllActionsFromTarget(this);
    }
    if (Scheduler* timers = scheduler()) {
        timers->unscheduleAllForTarget(this);
    }
    if (Director* director = Director::peekInstance()) {
        director->getInput()->removeListenersForNode(this);
    }
    // The list is moved out first, so children_ is already empty while the releases below run
    // destructors. Children that someone else still holds live on with no parent.
    std::vector<Node*> children;
    children.swap(children_);
    holes_ = 0;
    for (Node* child : children) {
        if (child != nullptr) {
            child->parent_ = nullptr;
            child->release();
        }
    }
}

void Node::addChild(Node* child) {
    // A null child is passed on with z 0; insertChild turns it away.
    addChild(child, child != nullptr ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child != nullptr) {
        // Set before the insert, because a running parent calls the child's onEnter from there and
        // that may read the tag.
        child->setTag(tag);
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        child->setName(name);
    }
    insertChild(child, localZOrder);
}

// Refuses null, the node itself and a child that already has a parent. The links, order and
// transform state are complete before onEnter runs, so the child's code sees itself in the tree.
void Node::insertChild(Node* child, int localZOrder) {
    checkEngineThread("Node::addChild");
    if (child == nullptr || child == this) {
        return;
    }
    if (child->parent_ != nullptr) {
        log("Node::addChild: \"%s\" already has a parent", child->name_.c_str());
        return;
    }
    keepVisitList();
    child->retain();
    child->parent_ = this;
    // Gaps count as places here: a slot is an index into children_ as it stands, not the number of
    // children before it.
    child->slot_ = children_.size();
    child->localZ_ = localZOrder;
    child->arrival_ = nextArrival++;
    child->transformChanged();
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::sortChildrenNow() const {
    // Gaps must go first, since the comparison below reads through every pointer.
    compactChildren();
    if (!childrenDirty_) {
        return;
    }
    keepVisitList();
    // Equal z falls back to arrival. Children with z 0, -1, 0 and arrivals 5, 6, 7 end up in the
    // order 6, 5, 7.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
    });
    // detachChild finds a child by its slot, so the slots must follow each reordering.
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->slot_ = i;
    }
    childrenDirty_ = false;
}

void Node::compactChildren() const {
    if (holes_ == 0) {
        return;
    }
    keepVisitList();
    size_t kept = 0;
    // Packs in place: the write position never passes the read position, so no unread entry is
    // lost. From [a, null, b] it makes [a, b], and b's slot becomes 1.
    for (Node* child : children_) {
        if (child != nullptr) {
            child->slot_ = kept;
            children_[kept++] = child;
        }
    }
    children_.resize(kept);
    holes_ = 0;
}

// Makes the copy at most once per outermost visit, so frames that leave the tree alone pay nothing
// for it.
void Node::keepVisitList() const {
    if (visiting_ == 0 || visitListKept_) {
        return;
    }
    // A visit starts on a compacted list, and this runs before its first change.
    visitList_.assign(children_.begin(), children_.end());
    // These references keep a child alive after detachChild drops the parent's one, until the
    // visit has finished with the list.
    for (Node* child : visitList_) {
        child->retain();
    }
    visitListKept_ = true;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child != nullptr && child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child != nullptr && child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

// Needs a child whose parent_ is this node. The exit calls and cleanup run while the child is
// still linked, so they can still reach the parent.
void Node::detachChild(Node* child, bool cleanup) {
    checkEngineThread("Node::removeChild");
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Read only now, because the calls above may have sorted or compacted the list and so moved
    // the child.
    const size_t slot = child->slot_;
    if (slot < children_.size() && children_[slot] == child) {
        keepVisitList();
        // Leaving a gap keeps the siblings' slots valid without shifting them.
        children_[slot] = nullptr;
        ++holes_;
        // Trimming the tail means the last entry is never null, which removeAllChildren relies on.
        while (!children_.empty() && children_.back() == nullptr) {
            children_.pop_back();
            --holes_;
        }
        // Long runs of removals pay for one compaction, not one shift each.
        if (holes_ * 2 > children_.size()) {
            compactChildren();
        }
    }
    child->parent_ = nullptr;
    // The parent is part of the world transform, so the caches of the child and everything under
    // it must go stale.
    child->transformChanged();
    // Comes last, as this may destroy the child.
    child->release();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    compactChildren();
    // Takes children from the back, where each removal just shortens the list instead of leaving a
    // gap.
    while (!children_.empty()) {
        detachChild(children_.back(), cleanup);
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    // The copy below is then free of nulls.
    compactChildren();
    const std::vector<Node*> children = children_;
    for (Node* child : children) {
        child->cleanup();
    }
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) {
        return;
    }
    localZ_ = z;
    if (parent_ != nullptr) {
        // Only marks the order as stale; the parent sorts later, so many z changes in a frame cost
        // one sort.
        parent_->childrenDirty_ = true;
    }
}

// The flag that counts is the parent's, and the climb ends at the first parent that doesn't
// cascade. Integer division rounds down: 128 under a displayed 128 gives 16384 / 255 = 64.
uint8_t Node::getDisplayedOpacity() const {
    if (parent_ != nullptr && parent_->cascadeOpacity_) {
        return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
    }
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ != nullptr && parent_->cascadeColor_) {
        const Color3B p = parent_->getDisplayedColor();
        // The same rounding as for opacity, channel by channel.
        return Color3B(static_cast<uint8_t>(color_.r * p.r / 255),
                       static_cast<uint8_t>(color_.g * p.g / 255),
                       static_cast<uint8_t>(color_.b * p.b / 255));
    }
    return color_;
}

const Affine& Node::getNodeToParentTransform() const {
    if (!toParentDirty_) {
        return toParent_;
    }
    const float radians = rotation_ * kPi / 180.0f;
    const float cosR = std::cos(radians);
    const float sinR = std::sin(radians);
    const Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Clockwise rotation of the scaled, anchor-centred content, then the position.
    Affine t;
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    // Puts the anchor point on position_. With size 100 by 50, anchor (0.5, 0.5), scale 2, no
    // rotation and position (200, 100), the anchor is at (50, 25) and the offset is (200 - 100,
    // 100 - 50) = (100, 50).
    t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
    t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
    toParent_ = t;
    toParentDirty_ = false;
    return toParent_;
}

const Affine& Node::getNodeToWorldTransform() const {
    // Any node's change bumps the epoch, even one in another tree. That costs some needless
    // recomputing but spares telling the descendants when a parent moves.
    if (toWorldEpoch_ == transformEpoch_) {
        return toWorld_;
    }
    // Composed from this node upwards, as ever, so that the figures stay the same to the bit.
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->getNodeToParentTransform().concat(t);
    }
    toWorld_ = t;
    toWorldEpoch_ = transformEpoch_;
    return toWorld_;
}

const Affine& Node::getWorldToNodeTransform() const {
    // Has its own epoch, so the inverse is worked out only when somebody asks for it.
    if (toNodeEpoch_ != transformEpoch_) {
        toNode_ = getNodeToWorldTransform().inverse();
        toNodeEpoch_ = transformEpoch_;
    }
    return toNode_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// Testing in the node's own space keeps the test exact for rotated and scaled nodes, where a
// world-space box would be too large. Visibility plays no part.
bool Node::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), contentSize_).containsPoint(local);
}

void Node::onEnter() {
    // Set before anything else, so a child added from here on is entered by insertChild at once.
    // The check in the loop keeps a child that is already running from being entered twice.
    running_ = true;
    // Undoes any pause, including one asked for by hand before the node came on the stage.
    resume();
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (!child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        child->onExitTransitionDidStart();
    }
}

// The reverse of onEnter: children leave first, while this node still counts as running, and only
// then does it pause itself.
void Node::onExit() {
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (child->running_) {
            child->onExit();
        }
    }
    pause();
    running_ = false;
}

bool Node::isVisibleOnStage() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    // Visible ancestors are not enough: a node off the stage gives false.
    return running_;
}

void Node::visit() {
    if (!visible_) {
        return;
    }
    // A draw may take the node off the tree. Visited from its parent's visit, the parent's list
    // holds it (keepVisitList); visited any other way, it holds itself.
    const bool holdSelf = heldByParentVisit != this;
    heldByParentVisit = nullptr;
    if (!holdSelf && children_.empty()) {
        // A leaf: children added by its draw wait for the next visit either way.
        draw();
        return;
    }
    if (holdSelf) {
        retain();
    }
    // Must come before visiting_ is raised; otherwise the sort would count as a change during the
    // visit and copy the list.
    sortChildren();
    ++visiting_;
    // Children taken off or added during the visit change children_ only; the visit walks the
    // list as it was when it began, as if it had copied it.
    const auto list = [this]() -> const std::vector<Node*>& {
        return visitListKept_ ? visitList_ : children_;
    };
    size_t i = 0;
    // The children lie all over the heap and a visit reads little of each: asking for them a
    // few ahead hides most of the wait for memory.
    constexpr size_t kAhead = 8;
    const auto prefetch = [&list](size_t at) {
        if (at < list().size()) {
            // What a visit reads fills the node's first 64 bytes, which may span two lines.
            const char* const child = reinterpret_cast<const char*>(list()[at]);
            __builtin_prefetch(child);
            __builtin_prefetch(child + 63);
        }
    };
    // Requests the first eight; after that each visitChild asks for the one eight places ahead,
    // and places past the end are ignored.
    for (size_t at = 0; at < kAhead; ++at) {
        prefetch(at);
    }
    const auto visitChild = [&list, &prefetch](size_t at) {
        prefetch(at + kAhead);
        Node* const child = list()[at];
        // Every visit stops at a hidden node; this saves the call.
        if (!child->visible_) {
            return;
        }
        // So does the visit of a plain leaf, held by this list, after its draw.
        if (!child->ownVisit_ && child->children_.empty()) {
            child->draw();
            return;
        }
        heldByParentVisit = child;
        child->visit();
        // Cleared here too, for an overriding visit() that never reaches Node::visit.
        heldByParentVisit = nullptr;
    };
    // Children with negative z draw behind this node, the rest in front. With z values -1, 0 and 2
    // the order is -1, the node itself, 0, 2; the index carries over, so no child is visited
    // twice.
    for (; i < list().size() && list()[i]->localZ_ < 0; ++i) {
        visitChild(i);
    }
    draw();
    for (; i < list().size(); ++i) {
        visitChild(i);
    }
    // Only the outermost visit lets the list go, as nested visits of the same node walk it as
    // well. It is swapped out and the flag cleared before the releases, which may run destructors.
    if (--visiting_ == 0 && visitListKept_) {
        std::vector<Node*> kept;
        kept.swap(visitList_);
        visitListKept_ = false;
        for (Node* child : kept) {
            child->release();
        }
    }
    if (holdSelf) {
        // May destroy this node, so nothing may follow it.
        release();
    }
}

void Node::draw() {
    ++drawCount_;
}

// Hands the action back even when there is no manager to run it.
Action* Node::runAction(Action* action) {
    ActionManager* actions = actionManager();
    if (action == nullptr || actions == nullptr) {
        return action;
    }
    if (!running_) {
        // Off the stage, the target is paused and the action added as paused; the resume in
        // onEnter sets it going.
        actions->pauseTarget(this);
    }
    actions->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (ActionManager* actions = actionManager()) {
        actions->removeAllActionsFromTarget(this);
        // Paused again after the removal, so that actions added later still wait for the stage.
        if (!running_) {
            actions->pauseTarget(this);
        }
    }
}

void Node::stopAction(Action* action) {
    if (ActionManager* actions = actionManager()) {
        actions->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* actions = actionManager()) {
        actions->removeActionByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* actions = actionManager();
    return actions != nullptr ? actions->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* actions = actionManager();
    return actions != nullptr ? actions->getNumberOfRunningActionsByTarget(this) : 0;
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    // An interval of 0 is how this overload asks for a call every frame.
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
    Scheduler* timers = scheduler();
    if (timers == nullptr) {
        return;
    }
    // As in runAction, a timer set up off the stage waits for onEnter.
    if (!running_) {
        timers->pauseTarget(this);
    }
    timers->schedule(callback, this, interval, repeat, delay, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    // A repeat count of 0 means no calls after the first.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (Scheduler* timers = scheduler()) {
        timers->unschedule(key, this);
    }
}

void Node::unscheduleAllCallbacks() {
    if (Scheduler* timers = scheduler()) {
        timers->unscheduleAllForTarget(this);
        // Renews the pause for later timers, as stopAllActions does for actions.
        if (!running_) {
            timers->pauseTarget(this);
        }
    }
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* timers = scheduler();
    return timers != nullptr && timers->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    Scheduler* timers = scheduler();
    if (timers == nullptr) {
        return;
    }
    if (!running_) {
        timers->pauseTarget(this);
    }
    // The callback captures a plain pointer and takes no reference, so the timer doesn't keep the
    // node alive. The call is virtual and reaches a subclass's update.
    timers->scheduleUpdate(this, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (Scheduler* timers = scheduler()) {
        timers->unscheduleUpdate(this);
    }
}

void Node::update(float) {}

// Acts on this node alone; children go on running unless they are paused themselves.
void Node::pause() {
    if (Scheduler* timers = scheduler()) {
        timers->pauseTarget(this);
    }
    if (ActionManager* actions = actionManager()) {
        actions->pauseTarget(this);
    }
}

void Node::resume() {
    if (Scheduler* timers = scheduler()) {
        timers->resumeTarget(this);
    }
    if (ActionManager* actions = actionManager()) {
        actions->resumeTarget(this);
    }
}

}  // namespace engine

/*
 * Delivers touches and keys to listeners bound to nodes. touchBegan() asks the eligible listeners
 * from front to back and keeps those that accept in claimed_; touchMoved() and touchEnded() then
 * go to these holders without a new search. Handlers may add or remove listeners while they run,
 * so dispatch walks a separate, retained list and checks node_, which removal sets to null, before
 * calling. A listener has one reference for its place in touch_ or keys_ and another while it is
 * in claimed_.
 */
#include "engine/input.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

namespace {

// Places in draw order, as visit() walks them (hidden nodes too), of the nodes in `wanted`
// among every node under `node`; `next` counts the nodes walked.
void numberInDrawOrder(const Node* node, size_t& next,
                       std::unordered_map<const Node*, size_t>& wanted) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Takes the children as sorted by local z: those below zero are drawn before their parent, the
    // rest after it. Children at -1, 0 and 2 without children of their own give the order child 0,
    // parent 1, children 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], next, wanted);
    }
    const auto found = wanted.find(node);
    if (found != wanted.end()) {
        found->second = next;
    }
    ++next;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], next, wanted);
    }
}

template <typename L>
void releaseAll(std::vector<L*>& list) {
    std::vector<L*> old;
    // The list is emptied before the first release, so code that a release sets off can't meet a
    // half-released list.
    old.swap(list);
    for (L* listener : old) {
        listener->release();
    }
}

}  // namespace

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyListener* KeyListener::create() {
    auto* listener = new KeyListener();
    listener->autorelease();
    return listener;
}

Input* Input::getInstance() {
    return Director::getInstance()->getInput();
}

Input::~Input() {
    removeAllListeners();
}

void Input::addListener(TouchListener* listener, Node* node) {
    // A listener belongs to one node at a time. Adding it again does nothing until a removal
    // clears node_, so touch_ holds no duplicates.
    if (listener == nullptr || node == nullptr || listener->node_ != nullptr) {
        return;
    }
    listener->retain();
    listener->node_ = node;
    touch_.push_back(listener);
}

void Input::addListener(KeyListener* listener, Node* node) {
    if (listener == nullptr || node == nullptr || listener->node_ != nullptr) {
        return;
    }
    listener->retain();
    listener->node_ = node;
    keys_.push_back(listener);
}

void Input::removeListener(TouchListener* listener) {
    const auto it = std::find(touch_.begin(), touch_.end(), listener);
    if (it == touch_.end()) {
        return;
    }
    touch_.erase(it);
    // A holder removed in mid-touch gives up its claim too, and so gets no further moves or end.
    const auto claimed = std::find(claimed_.begin(), claimed_.end(), listener);
    if (claimed != claimed_.end()) {
        claimed_.erase(claimed);
        listener->release();
    }
    // Cleared before the last release, which may free the listener. If a dispatch still retains
    // it, the null node_ tells that loop to skip it.
    listener->node_ = nullptr;
    listener->release();
}

void Input::removeListener(KeyListener* listener) {
    const auto it = std::find(keys_.begin(), keys_.end(), listener);
    if (it == keys_.end()) {
        return;
    }
    keys_.erase(it);
    listener->node_ = nullptr;
    listener->release();
}

void Input::removeListenersForNode(const Node* node) {
    // Collected first because removeListener() erases from touch_, which would invalidate the
    // iterators of a loop over it.
    std::vector<TouchListener*> touches;
    for (TouchListener* l : touch_) {
        if (l->node_ == node) {
            touches.push_back(l);
        }
    }
    for (TouchListener* l : touches) {
        removeListener(l);
    }
    std::vector<KeyListener*> keys;
    for (KeyListener* l : keys_) {
        if (l->node_ == node) {
            keys.push_back(l);
        }
    }
    for (KeyListener* l : keys) {
        removeListener(l);
    }
}

void Input::removeAllListeners() {
    releaseAll(claimed_);
    // The nodes are cleared while touch_ and keys_ still hold their references, so the pointers
    // are valid here and a running dispatch will skip these listeners.
    for (TouchListener* l : touch_) {
        l->node_ = nullptr;
    }
    for (KeyListener* l : keys_) {
        l->node_ = nullptr;
    }
    releaseAll(touch_);
    releaseAll(keys_);
}

std::vector<TouchListener*> Input::activeTouchListeners() const {
    // Only the listeners' nodes are numbered; one off the tree reads as the first.
    std::unordered_map<const Node*, size_t> order;
    for (const TouchListener* l : touch_) {
        if (l->enabled_ && l->node_ != nullptr && l->node_->isRunning()) {
            // Several listeners on one node share one entry, as emplace() ignores a key that is
            // already there.
            order.emplace(l->node_, 0);
        }
    }
    size_t next = 0;
    const Director* director = Director::peekInstance();
    if (!order.empty() && director != nullptr && director->getRunningScene() != nullptr) {
        numberInDrawOrder(director->getRunningScene(), next, order);
    }
    if (!order.empty() && director != nullptr && director->getNotificationNode() != nullptr) {
        // The count carries on from the scene, so at equal global z the notification node's tree
        // comes in front: after a scene of five nodes its numbers start at 5.
        numberInDrawOrder(director->getNotificationNode(), next, order);
    }
    struct Entry {
        TouchListener* listener;
        float globalZ;
        size_t drawIndex;
        size_t added;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < touch_.size(); ++i) {
        TouchListener* l = touch_[i];
        if (!l->enabled_ || l->node_ == nullptr || !l->node_->isRunning()) {
            continue;
        }
        entries.push_back({l, l->node_->getGlobalZOrder(), order.at(l->node_), i});
    }
    // Front-most first. With (global z, draw index) of A (0, 7), B (1, 2) and C (0, 9), the order
    // is B, C, A.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.globalZ != b.globalZ) {
            return a.globalZ > b.globalZ;
        }
        if (a.drawIndex != b.drawIndex) {
            return a.drawIndex > b.drawIndex;
        }
        return a.added > b.added;  // on one node the later listener is in front
    });
    std::vector<TouchListener*> result;
    for (const Entry& e : entries) {
        // Keeps each listener alive through the handlers of the others; the caller must release
        // the list.
        e.listener->retain();
        result.push_back(e.listener);
    }
    return result;
}

bool Input::touchBegan(const Vec2& point) {
    if (touching_) {
        // Runs before current_ is overwritten, so the old holders get the cancel with their own
        // touch's id and last location.
        touchEnded(current_.location, true);  // one touch at a time
    }
    touching_ = true;
    current_ = Touch{nextTouchId_++, point, point, point};
    std::vector<TouchListener*> listeners = activeTouchListeners();
    bool taken = false;
    for (TouchListener* l : listeners) {
        // An earlier handler may have removed this one or taken its node off the stage.
        const bool live = l->node_ != nullptr && l->enabled_ && l->node_->isRunning();
        if (!live || !l->onBegan) {
            continue;
        }
        // Calls a copy, as the handler may assign a new onBegan or drop the listener's function
        // while it is still executing.
        const std::function<bool(const Touch&)> began = l->onBegan;
        if (!began(current_)) {
            continue;
        }
        taken = true;
        // A listener that removed itself in its handler has still taken the touch, and can still
        // swallow it, but isn't recorded as a holder.
        if (l->node_ != nullptr) {
            l->retain();
            claimed_.push_back(l);
        }
        // Without swallowing, the listeners behind are asked as well, so one touch can have
        // several holders.
        if (l->swallow_) {
            break;
        }
    }
    releaseAll(listeners);
    return taken;
}

void Input::touchMoved(const Vec2& point) {
    if (!touching_) {
        return;
    }
    current_.previousLocation = current_.location;
    current_.location = point;
    std::vector<TouchListener*> holders = claimed_;
    for (TouchListener* l : holders) {
        l->retain();
    }
    for (TouchListener* l : holders) {
        // enabled_ isn't checked here or in touchEnded(): a listener disabled in mid-touch still
        // gets the rest of the touch it accepted.
        if (l->node_ != nullptr && l->onMoved) {
            const std::function<void(const Touch&)> moved = l->onMoved;
            moved(current_);
        }
    }
    releaseAll(holders);
}

void Input::touchEnded(const Vec2& point, bool cancelled) {
    if (!touching_) {
        return;
    }
    touching_ = false;
    current_.previousLocation = current_.location;
    current_.location = point;
    std::vector<TouchListener*> holders;
    // The touch is closed and claimed_ emptied before any handler runs, so a handler may begin a
    // new touch. The references move to holders and are released at the end.
    holders.swap(claimed_);
    for (TouchListener* l : holders) {
        if (l->node_ == nullptr) {
            continue;
        }
        const std::function<void(const Touch&)> handler = cancelled ? l->onCancelled : l->onEnded;
        if (handler) {
            handler(current_);
        }
    }
    releaseAll(holders);
}

void Input::keyEvent(KeyCode key) {
    std::vector<KeyListener*> listeners;
    for (KeyListener* l : keys_) {
        if (l->enabled_ && l->node_ != nullptr && l->node_->isRunning()) {
            l->retain();
            listeners.push_back(l);
        }
    }
    // Keys have no swallowing and no draw order: listeners are called in the order they were
    // added, and all presses go out before the first release.
    for (KeyListener* l : listeners) {
        if (l->node_ != nullptr && l->onKeyPressed) {
            const std::function<void(KeyCode)> pressed = l->onKeyPressed;
            pressed(key);
        }
    }
    for (KeyListener* l : listeners) {
        if (l->node_ != nullptr && l->onKeyReleased) {
            const std::function<void(KeyCode)> released = l->onKeyReleased;
            released(key);
        }
    }
    releaseAll(listeners);
}

bool Input::injectTouchBegan(const Vec2& designPoint) {
    return getInstance()->touchBegan(designPoint);
}

void Input::injectTouchMoved(const Vec2& designPoint) {
    getInstance()->touchMoved(designPoint);
}

void Input::injectTouchEnded(const Vec2& designPoint) {
    getInstance()->touchEnded(designPoint, false);
}

void Input::injectTouchCancelled() {
    Input* input = getInstance();
    input->touchEnded(input->current_.location, true);
}

bool Input::injectTouch(const Vec2& designPoint) {
    const bool taken = injectTouchBegan(designPoint);
    // Sent even when nothing took the touch; otherwise touching_ would stay set and the next touch
    // would begin with a cancel.
    injectTouchEnded(designPoint);
    return taken;
}

void Input::injectBackKey() {
    getInstance()->keyEvent(KeyCode::Back);
}

bool hitTestNode(const Node* node, const Vec2& worldPoint) {
    return node != nullptr && node->hitTest(worldPoint);
}

}  // namespace engine

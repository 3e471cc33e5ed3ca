#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Node;

// One touch in design coordinates (the running scene's space).
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    const Vec2& getLocation() const { return location; }
    const Vec2& getPreviousLocation() const { return previousLocation; }
    const Vec2& getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

// Takes one touch at a time. The listener that answers began with true gets the moves and the
// end of that touch; a swallowing one keeps the touch from every listener behind it.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class Input;
    TouchListener() = default;

    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;
};

enum class KeyCode { Back, Menu };

class KeyListener : public Ref {
public:
    static KeyListener* create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class Input;
    KeyListener() = default;

    bool enabled_ = true;
    Node* node_ = nullptr;
};

// Routes touches and keys to listeners attached to nodes; a listener works only while its node
// is on the stage. Touches go front-most first: higher global z, then later in draw order.
class Input {
public:
    // The director's input.
    static Input* getInstance();

    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // Holds the listener until it is removed or its node is freed.
    void addListener(TouchListener* listener, Node* node);
    void addListener(KeyListener* listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListener(KeyListener* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    size_t getTouchListenerCount() const { return touch_.size(); }

    // Injection, as the platform (or a test, or the autoplay driver) would deliver it.
    // Began returns whether some listener took the touch.
    static bool injectTouchBegan(const Vec2& designPoint);
    static void injectTouchMoved(const Vec2& designPoint);
    static void injectTouchEnded(const Vec2& designPoint);
    static void injectTouchCancelled();
    // A whole tap: began and ended at one point. Returns whether some listener took it.
    static bool injectTouch(const Vec2& designPoint);
    // Back key pressed and released.
    static void injectBackKey();

    bool touchBegan(const Vec2& point);
    void touchMoved(const Vec2& point);
    void touchEnded(const Vec2& point, bool cancelled);
    void keyEvent(KeyCode key);

private:
    // Touch listeners that may take a touch now, front-most first (each retained by the caller).
    std::vector<TouchListener*> activeTouchListeners() const;

    std::vector<TouchListener*> touch_;
    std::vector<KeyListener*> keys_;
    std::vector<TouchListener*> claimed_;  // holders of the current touch, retained
    Touch current_;
    bool touching_ = false;
    int nextTouchId_ = 0;
};

// Whether a world (design) point falls on the node's content, through every scale and rotation
// above it.
bool hitTestNode(const Node* node, const Vec2& worldPoint);

}  // namespace engine

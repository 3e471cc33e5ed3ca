#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/affine.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;

// A node of the scene graph. Headless: visit() walks the tree in draw order and counts draws;
// every piece of state can be read back.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;

    virtual bool init() { return true; }

    // Identity.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Tree. A child is held by a reference; a running parent brings it on the stage.
    // Overridable so that a container (a scroll view) can keep children in an inner node.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getParent() const { return parent_; }
    // Children in draw order (local z, then the order they were added).
    const std::vector<Node*>& getChildren() const {
        sortChildren();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Removing with cleanup also stops the child's actions and timers, down the whole subtree.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // Order. Children draw by local z; global z overrides the tree for input order.
    int getLocalZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    uint64_t getOrderOfArrival() const { return arrival_; }

    // Placement.
    const Vec2& getPosition() const { return position_; }
    void setPosition(const Vec2& position) {
        position_ = position;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) {
        position_.x = x;
        transformChanged();
    }
    void setPositionY(float y) {
        position_.y = y;
        transformChanged();
    }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setAnchorPoint(const Vec2& anchor) {
        anchor_ = anchor;
        transformChanged();
    }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size) {
        contentSize_ = size;
        transformChanged();
    }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Same scale on both axes; the x scale when they differ.
    float getScale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        transformChanged();
    }
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformChanged();
    }

    // Look.
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    // Own opacity times the displayed opacity of a cascading parent.
    uint8_t getDisplayedOpacity() const;
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    Color3B getDisplayedColor() const;
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }

    // Spaces. Each transform is kept until something it depends on changes.
    const Affine& getNodeToParentTransform() const;
    const Affine& getNodeToWorldTransform() const;
    const Affine& getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // Whether a world point falls inside the content rectangle, through every transform above.
    bool hitTest(const Vec2& worldPoint) const;

    // Stage. A node is running while its scene is the running scene (or it is the hook node).
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Whether this node and all its ancestors are visible.
    bool isVisibleOnStage() const;

    // Drawing stand-in. A class that overrides visit() sets ownVisit_ in its constructor: a
    // parent draws a plain leaf child without calling its visit().
    virtual void visit();
    virtual void draw();
    uint64_t getDrawCount() const { return drawCount_; }

    // Actions (they wait while the node is off the stage).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers of this node (they wait while it is off the stage).
    void schedule(const std::function<void(float)>& callback, float interval,
                  const std::string& key);
    // Every frame.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay,
                      const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Stops and restarts this node's actions and timers.
    void pause();
    void resume();

    Node();

protected:
    // Draw order and no gaps; nothing to do in the usual frame.
    void sortChildren() const {
        if (holes_ != 0 || childrenDirty_) {
            sortChildrenNow();
        }
    }
    // Placement, content size or a parent changed: the cached transforms are stale.
    void transformChanged() {
        toParentDirty_ = true;
        ++transformEpoch_;
    }

    // What a visit reads comes first, so that it shares the node's first cache line.
    int localZ_ = 0;
    bool visible_ = true;
    bool ownVisit_ = false;

private:
    mutable bool childrenDirty_ = false;
    mutable bool visitListKept_ = false;
    // Visits of this node under way, and the list they walk once children_ has changed under
    // them (each element holding a reference until the visit ends).
    int visiting_ = 0;
    // Each holds one reference; null where a child was removed, until the next compaction.
    mutable std::vector<Node*> children_;
    mutable uint32_t holes_ = 0;

protected:
    uint64_t drawCount_ = 0;

    std::string name_;
    int tag_ = INVALID_TAG;
    float globalZ_ = 0;
    uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    bool cascadeColor_ = false;
    bool running_ = false;

private:
    void sortChildrenNow() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // Closes the gaps removals left, keeping the order.
    void compactChildren() const;
    // Called before children_ changes: a visit in progress keeps walking the list it began with.
    void keepVisitList() const;

    // Bumped by every change of any node's placement or parent; a world transform computed at
    // the current value is still good.
    static uint64_t transformEpoch_;

    Node* parent_ = nullptr;
    size_t slot_ = 0;  // place in the parent's children_
    mutable std::vector<Node*> visitList_;

    mutable Affine toParent_;
    mutable bool toParentDirty_ = true;
    mutable Affine toWorld_;
    mutable uint64_t toWorldEpoch_ = 0;
    mutable Affine toNode_;
    mutable uint64_t toNodeEpoch_ = 0;
};

// Makes a T with new, runs init() and hands it to the deferred release; null when init() fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

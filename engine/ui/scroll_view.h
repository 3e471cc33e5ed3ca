#pragma once

#include <functional>
#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/node_description.h"

namespace engine::ui {

// A clipped view on an inner container that a drag moves. Children added to the scroll view
// live in the inner container, whose size comes from the scene file or setInnerContainerSize.
class ScrollView : public Layout {
public:
    using Direction = ScrollDirection;
    using ScrolledCallback = std::function<void(ScrollView* sender)>;

    static ScrollView* create();

    // Children go to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // Empties the inner container (the container itself stays).
    void removeAllChildren(bool cleanup = true) override;

    Layout* getInnerContainer() const { return inner_; }
    // At least the view's own size; the view then shows the container's top left.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The container's position in the view: y runs from (view height - inner height) at the top
    // to 0 at the bottom.
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(const Vec2& position);
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setScrollBarAutoHideEnabled(bool enabled) { scrollBarAutoHide_ = enabled; }
    bool isScrollBarAutoHideEnabled() const { return scrollBarAutoHide_; }

    // Called after every move of the inner container.
    void addEventListener(ScrolledCallback callback) { scrolled_ = std::move(callback); }
    bool isDragging() const { return dragging_; }

    bool init() override;

protected:
    bool clipsChildren() const override { return true; }
    bool handleTouchBegan(const Vec2& worldPoint) override;
    void handleTouchMoved(const Vec2& worldPoint) override;
    void handleTouchEnded(const Vec2& worldPoint) override;
    void handleTouchCancelled() override;

    // Bounds of the inner container's position.
    Vec2 getMinInnerPosition() const;
    Vec2 getMaxInnerPosition() const { return Vec2(0, 0); }
    Vec2 clampInnerPosition(const Vec2& position) const;
    // Moves the container without clamping (a drag may pull past the ends).
    void moveInnerContainer(const Vec2& position);
    virtual void onInnerContainerMoved();
    // How far the current touch has moved since it began, in view units.
    float getTouchTravel() const { return travel_; }

private:
    Layout* inner_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool scrollBarEnabled_ = true;
    bool scrollBarAutoHide_ = true;
    bool dragging_ = false;
    Vec2 lastTouch_;
    float travel_ = 0;
    ScrolledCallback scrolled_;
};

}  // namespace engine::ui

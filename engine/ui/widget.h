#pragma once

#include <functional>

#include "engine/node.h"

namespace engine {
class TouchListener;
}

namespace engine::ui {

// Base of every widget: enabled, touch enabled and bright flags and a click callback. A click is
// a touch that begins and ends inside the widget while it and every ancestor are visible and
// every widget among them is enabled; a touch that begins on the widget is swallowed.
class Widget : public Node {
public:
    using ClickCallback = std::function<void(Widget* sender)>;

    static Widget* create();
    ~Widget() override;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    bool isBright() const { return bright_; }
    virtual void setBright(bool bright);
    // Held down by a touch that began on it and is still inside.
    bool isHighlighted() const { return highlighted_; }

    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    bool hasClickEventListener() const { return static_cast<bool>(clickCallback_); }

    // Whether a touch at this world point would reach the widget right now.
    bool acceptsTouchAt(const Vec2& worldPoint) const;
    // The centre of the widget in world space (where a finger taps it).
    Vec2 getWorldCenter() const;

    void onExit() override;

    Widget();

protected:
    virtual void onPressStateChanged() {}
    // Touch handlers: a drag for the containers; the click for every widget.
    virtual bool handleTouchBegan(const Vec2& worldPoint);
    virtual void handleTouchMoved(const Vec2& worldPoint);
    virtual void handleTouchEnded(const Vec2& worldPoint);
    virtual void handleTouchCancelled();
    void click();
    // Inside the rectangles of every clipping ancestor (scroll views hide what lies outside).
    bool insideClippingAncestors(const Vec2& worldPoint) const;
    virtual bool clipsChildren() const { return false; }

private:
    void updateListener();
    void dropListener();

    bool enabled_ = true;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool highlighted_ = false;
    ClickCallback clickCallback_;
    TouchListener* listener_ = nullptr;
};

}  // namespace engine::ui

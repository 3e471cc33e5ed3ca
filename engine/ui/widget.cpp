/*
 * Turns engine touches into a pressed state and clicks. Enabling touch registers a listener whose
 * callbacks lead to the virtual handlers; acceptsTouchAt() decides whether a touch may start and
 * whether its release may click. In between, highlighted_ follows whether the finger is inside,
 * and subclasses hear of it through onPressStateChanged().
 */
#include "engine/ui/widget.h"

#include "engine/director.h"
#include "engine/input.h"

namespace engine::ui {

Widget* Widget::create() {
    return createWithInit<Widget>();
}

Widget::Widget() = default;

// The listener's callbacks hold a bare pointer to this widget, so they must go before it does.
Widget::~Widget() {
    dropListener();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Ends a press in progress, so the widget does not go on looking held down while disabled.
    if (!enabled && highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) {
        return;
    }
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
}

void Widget::onExit() {
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    Node::onExit();
}

bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
    // Climbs the whole chain, as scroll views may be nested. A button scrolled beyond the edge of
    // one fails here even if its own rectangle contains the point.
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        const Widget* widget = dynamic_cast<const Widget*>(node);
        if (widget != nullptr && widget->clipsChildren() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    if (!touchEnabled_ || !enabled_ || !isRunning() || !isVisible()) {
        return false;
    }
    // isVisible() is asked of each ancestor in turn, so one hidden parent is enough to refuse the
    // touch. Ancestors need not be touch enabled.
    for (const Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const Widget* widget = dynamic_cast<const Widget*>(node);
        if (widget != nullptr && !widget->isEnabled()) {
            return false;
        }
    }
    return hitTest(worldPoint) && insideClippingAncestors(worldPoint);
}

Vec2 Widget::getWorldCenter() const {
    const Size& size = getContentSize();
    return convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

bool Widget::handleTouchBegan(const Vec2& worldPoint) {
    if (!acceptsTouchAt(worldPoint)) {
        return false;
    }
    highlighted_ = true;
    onPressStateChanged();
    return true;
}

void Widget::handleTouchMoved(const Vec2& worldPoint) {
    // Sliding out releases the highlight and sliding back restores it, with a callback just on a
    // change.
    const bool inside = hitTest(worldPoint);
    if (inside != highlighted_) {
        highlighted_ = inside;
        onPressStateChanged();
    }
}

void Widget::handleTouchEnded(const Vec2& worldPoint) {
    // Remembered because the highlight is cleared before the click, so the handler finds the
    // widget already released. acceptsTouchAt() is asked again since the widget or a parent may
    // have been hidden or disabled during the touch.
    const bool wasHighlighted = highlighted_;
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    if (wasHighlighted && acceptsTouchAt(worldPoint)) {
        click();
    }
}

void Widget::handleTouchCancelled() {
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
}

void Widget::click() {
    if (!clickCallback_) {
        return;
    }
    // The handler may remove this widget (a close button); keep it alive until it returns.
    retain();
    // A copy, since the handler may replace clickCallback_ while it is running.
    const ClickCallback callback = clickCallback_;
    callback(this);
    release();
}

void Widget::updateListener() {
    if (!touchEnabled_) {
        dropListener();
        return;
    }
    if (listener_ != nullptr) {
        return;
    }
    listener_ = TouchListener::create();
    // Balanced by the release in dropListener().
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onBegan = [this](const Touch& touch) { return handleTouchBegan(touch.location); };
    listener_->onMoved = [this](const Touch& touch) { handleTouchMoved(touch.location); };
    listener_->onEnded = [this](const Touch& touch) { handleTouchEnded(touch.location); };
    listener_->onCancelled = [this](const Touch&) { handleTouchCancelled(); };
    Input::getInstance()->addListener(listener_, this);
}

void Widget::dropListener() {
    if (listener_ == nullptr) {
        return;
    }
    // Never makes a director: widgets are also freed while the engine is torn down.
    if (Director* director = Director::peekInstance()) {
        director->getInput()->removeListener(listener_);
    }
    // Another holder may keep the listener alive past the release below; with empty callbacks it
    // cannot reach this widget.
    listener_->onBegan = nullptr;
    listener_->onMoved = nullptr;
    listener_->onEnded = nullptr;
    listener_->onCancelled = nullptr;
    listener_->release();
    listener_ = nullptr;
}

}  // namespace engine::ui

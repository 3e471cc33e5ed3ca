#include "engine/ui/widget.h"

namespace engine::ui {

Widget* Widget::create() {
    return createWithInit<Widget>();
}

Widget::Widget() = default;

Widget::~Widget() {
    setTouchEnabled(false);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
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

void Widget::onEnter() {
    Node::onEnter();
    updateListener();
}

void Widget::onExit() {
    if (highlighted_) {
        highlighted_ = false;
        onPressStateChanged();
    }
    Node::onExit();
    updateListener();
}

bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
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
    const bool inside = hitTest(worldPoint);
    if (inside != highlighted_) {
        highlighted_ = inside;
        onPressStateChanged();
    }
}

void Widget::handleTouchEnded(const Vec2& worldPoint) {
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
    const ClickCallback callback = clickCallback_;
    callback(this);
    release();
}

void Widget::updateListener() {}

}  // namespace engine::ui

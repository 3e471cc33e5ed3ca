/*
 * Scrolls by moving one inner layout behind a fixed, clipping view; added children are forwarded
 * to that layout. Jumps, drags and size changes meet in moveInnerContainer, which sets the
 * position and notifies the listener. A position of 0 shows the bottom or left, and the negative
 * minimum shows the top or right. Moves aren't clamped on the way, so a drag may overshoot until
 * the end or cancellation of the touch brings the container back into range. init must have
 * succeeded before children or inner sizes are touched, as it creates the inner layout.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ScrollView* ScrollView::create() {
    return createWithInit<ScrollView>();
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    inner_ = Layout::create();
    if (inner_ == nullptr) {
        return false;
    }
    inner_->setName("innerContainer");
    // Calls the base version explicitly, because this class's own addChild would add the container
    // to itself.
    Layout::addChild(inner_, 0);
    return true;
}

void ScrollView::addChild(Node* child) {
    inner_->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeAllChildren(bool cleanup) {
    inner_->removeAllChildren(cleanup);
}

// Refits the container to the new view, which also returns it to the top left. The container can
// grow here but not shrink: with an inner height of 300, a view going from 200 to 500 and back
// leaves it at 500.
void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The container is null until init creates it; a size set earlier goes to the base alone.
    if (inner_ != nullptr) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    inner_->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // The minimum depends on the size just set, so the move comes last. It discards the previous
    // scroll position and notifies the listener.
    moveInnerContainer(Vec2(0, getMinInnerPosition().y));
}

const Size& ScrollView::getInnerContainerSize() const {
    return inner_->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner_->getPosition();
}

// Accepts positions outside the bounds; they stay until the end of a touch clamps them.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    moveInnerContainer(position);
}

// A view 200 high on a container 500 high gives -300. The cap at 0 covers a container smaller than
// the view and keeps low at or below high, as std::clamp requires.
Vec2 ScrollView::getMinInnerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampInnerPosition(const Vec2& position) const {
    const Vec2 low = getMinInnerPosition();
    const Vec2 high = getMaxInnerPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

void ScrollView::moveInnerContainer(const Vec2& position) {
    inner_->setPosition(position);
    onInnerContainerMoved();
}

void ScrollView::onInnerContainerMoved() {
    if (scrolled_) {
        scrolled_(this);
    }
}

void ScrollView::jumpToTop() {
    moveInnerContainer(Vec2(getInnerContainerPosition().x, getMinInnerPosition().y));
}

void ScrollView::jumpToBottom() {
    moveInnerContainer(Vec2(getInnerContainerPosition().x, 0));
}

void ScrollView::jumpToLeft() {
    moveInnerContainer(Vec2(0, getInnerContainerPosition().y));
}

void ScrollView::jumpToRight() {
    moveInnerContainer(Vec2(getMinInnerPosition().x, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentVertical(float percent) {
    // NaN is replaced first, since clamping would let it through.
    const float p = std::clamp(std::isnan(percent) ? 0.0f : percent, 0.0f, 100.0f) / 100.0f;
    const float low = getMinInnerPosition().y;
    // Runs from low at 0 percent to 0 at 100. With low at -300, 25 percent gives -300 + 75 = -225.
    moveInnerContainer(Vec2(getInnerContainerPosition().x, low - low * p));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float p = std::clamp(std::isnan(percent) ? 0.0f : percent, 0.0f, 100.0f) / 100.0f;
    // No offset is needed here: the left end is already 0 and the right end is the minimum.
    moveInnerContainer(Vec2(getMinInnerPosition().x * p, getInnerContainerPosition().y));
}

float ScrollView::getScrolledPercentVertical() const {
    const float low = getMinInnerPosition().y;
    // Nothing to scroll, and the division below would be by zero.
    if (low == 0) {
        return 0;
    }
    // Inverse of the jump: at -225 with low at -300 this is 75 / 300, or 25 percent. During a pull
    // past an end the result leaves the range 0 to 100.
    return (getInnerContainerPosition().y - low) / -low * 100.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float low = getMinInnerPosition().x;
    if (low == 0) {
        return 0;
    }
    return getInnerContainerPosition().x / low * 100.0f;
}

bool ScrollView::handleTouchBegan(const Vec2& worldPoint) {
    if (!Layout::handleTouchBegan(worldPoint)) {
        return false;
    }
    dragging_ = true;
    lastTouch_ = convertToNodeSpace(worldPoint);
    travel_ = 0;
    return true;
}

void ScrollView::handleTouchMoved(const Vec2& worldPoint) {
    Layout::handleTouchMoved(worldPoint);
    if (!dragging_) {
        return;
    }
    // Measured in the space of the view, which stays put while the container moves, so the drag
    // doesn't feed back into its own coordinates.
    const Vec2 point = convertToNodeSpace(worldPoint);
    Vec2 delta = point - lastTouch_;
    lastTouch_ = point;
    // The locked axis is cleared before the travel is summed, so sideways motion in a vertical
    // view doesn't count.
    if (direction_ == Direction::Vertical) {
        delta.x = 0;
    } else if (direction_ == Direction::Horizontal) {
        delta.y = 0;
    }
    // Adds up step lengths, not the distance from the start: 10 up and 10 back down make 20.
    travel_ += delta.length();
    if (delta != Vec2()) {
        moveInnerContainer(getInnerContainerPosition() + delta);
    }
}

void ScrollView::handleTouchEnded(const Vec2& worldPoint) {
    // Cleared before the settling move, so a listener called by it sees isDragging() as false.
    dragging_ = false;
    // Without inertia a pull past either end simply springs back on release.
    const Vec2 settled = clampInnerPosition(getInnerContainerPosition());
    if (settled != getInnerContainerPosition()) {
        moveInnerContainer(settled);
    }
    Layout::handleTouchEnded(worldPoint);
}

void ScrollView::handleTouchCancelled() {
    dragging_ = false;
    // A cancelled touch settles just like a finished one, or the container could stay pulled past
    // its end.
    const Vec2 settled = clampInnerPosition(getInnerContainerPosition());
    if (settled != getInnerContainerPosition()) {
        moveInnerContainer(settled);
    }
    Layout::handleTouchCancelled();
}

}  // namespace engine::ui

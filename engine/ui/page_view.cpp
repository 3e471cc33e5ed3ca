/*
 * Keeps an ordered page list beside the child list and places each page by its distance from the
 * current one. Adding, removing, resizing and turning all end in layOutPages(). A touch stores its
 * start point, and its end may turn one page through setCurrentPageIndex(), which also tells the
 * listener.
 */
#include "engine/ui/page_view.h"

#include <algorithm>

namespace engine::ui {

PageView* PageView::create() {
    return createWithInit<PageView>();
}

bool PageView::init() {
    if (!Layout::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void PageView::addPage(Widget* page) {
    if (page == nullptr || std::find(pages_.begin(), pages_.end(), page) != pages_.end()) {
        return;
    }
    // A page that is already a child is only entered in the list.
    if (page->getParent() != this) {
        addChild(page);
    }
    pages_.push_back(page);
    layOutPages();
}

void PageView::removePage(Widget* page) {
    const auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end()) {
        return;
    }
    // Leaves the list first, since the child list holds the reference and removal may destroy the
    // page.
    pages_.erase(it);
    removeChild(page, true);
    // Removing the last of three pages while it is current moves the index from 2 to 1.
    current_ = std::min(current_, pages_.empty() ? 0 : pages_.size() - 1);
    layOutPages();
}

Widget* PageView::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index] : nullptr;
}

void PageView::setCurrentPageIndex(size_t index) {
    // The empty case is separate because size() - 1 would wrap round to a huge index.
    const size_t target = pages_.empty() ? 0 : std::min(index, pages_.size() - 1);
    if (target == current_) {
        return;
    }
    current_ = target;
    layOutPages();
    // Called last, so the listener sees the new index and positions.
    if (turned_) {
        turned_(this);
    }
}

void PageView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    layOutPages();
}

void PageView::layOutPages() {
    const float width = getContentSize().width;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget* page = pages_[i];
        page->setAnchorPoint(Vec2(0, 0));
        // Converted before subtracting, as an unsigned difference would wrap for pages to the
        // left. With width 300 and page 1 current, pages 0 to 2 sit at -300, 0 and 300.
        page->setPosition(width * (static_cast<float>(i) - static_cast<float>(current_)), 0);
    }
}

bool PageView::handleTouchBegan(const Vec2& worldPoint) {
    if (!Layout::handleTouchBegan(worldPoint)) {
        return false;
    }
    touchStart_ = convertToNodeSpace(worldPoint);
    return true;
}

void PageView::handleTouchEnded(const Vec2& worldPoint) {
    Layout::handleTouchEnded(worldPoint);
    // A swipe over a quarter of the width turns one page.
    const float dx = convertToNodeSpace(worldPoint).x - touchStart_.x;
    // At width 400 this is 100: a move of -120 goes to the next page, exactly -100 stays.
    const float threshold = getContentSize().width / 4;
    if (dx < -threshold && current_ + 1 < pages_.size()) {
        setCurrentPageIndex(current_ + 1);
    } else if (dx > threshold && current_ > 0) {
        setCurrentPageIndex(current_ - 1);
    }
}

}  // namespace engine::ui

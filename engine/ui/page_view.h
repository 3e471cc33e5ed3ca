#pragma once

#include <functional>
#include <vector>

#include "engine/ui/layout.h"

namespace engine::ui {

// A row of pages, one in view at a time; a horizontal swipe turns to the next or previous one.
// Pages are children (found by name like any other) laid out side by side.
class PageView : public Layout {
public:
    using TurnedCallback = std::function<void(PageView* sender)>;

    static PageView* create();

    void addPage(Widget* page);
    void removePage(Widget* page);
    const std::vector<Widget*>& getPages() const { return pages_; }
    size_t getPageCount() const { return pages_.size(); }
    Widget* getPage(size_t index) const;

    size_t getCurrentPageIndex() const { return current_; }
    // Clamped to the pages there are.
    void setCurrentPageIndex(size_t index);
    void scrollToPage(size_t index) { setCurrentPageIndex(index); }
    void addEventListener(TurnedCallback callback) { turned_ = std::move(callback); }

    void setContentSize(const Size& size) override;
    bool init() override;

protected:
    bool clipsChildren() const override { return true; }
    bool handleTouchBegan(const Vec2& worldPoint) override;
    void handleTouchEnded(const Vec2& worldPoint) override;

private:
    void layOutPages();

    std::vector<Widget*> pages_;  // also children, which hold them
    size_t current_ = 0;
    Vec2 touchStart_;
    TurnedCallback turned_;
};

}  // namespace engine::ui

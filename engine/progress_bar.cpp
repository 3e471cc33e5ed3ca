/*
 * Works out which part of a content node is shown at a given percentage, holding that node by a
 * reference taken in init and given back in the destructor.
 */
#include "engine/progress_bar.h"

#include <algorithm>

namespace engine {

ProgressBar* ProgressBar::create(Node* content) {
    return createWithInit<ProgressBar>(content);
}

ProgressBar::~ProgressBar() {
    if (content_ != nullptr) {
        content_->release();
    }
}

bool ProgressBar::init(Node* content) {
    if (content == nullptr) {
        // Failing before content_ is set leaves the destructor nothing to release.
        return false;
    }
    content->retain();
    content_ = content;
    setContentSize(content->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ProgressBar::setPercentage(float percent) {
    percent_ = std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::getShownRect() const {
    const float f = percent_ / 100.0f;
    const Size full = contentSize_;
    // Along each axis with a change rate the shown part grows from the midpoint.
    const float w = barChangeRate_.x > 0 ? full.width * f : full.width;
    // Only the sign of a rate matters. A 200x20 bar at 25 percent with rate (1, 0) shows 50x20;
    // midpoint x 0 puts it at x 0, midpoint x 0.5 at 75.
    const float h = barChangeRate_.y > 0 ? full.height * f : full.height;
    const float x = (full.width - w) * midpoint_.x;
    const float y = (full.height - h) * midpoint_.y;
    return Rect(x, y, w, h);
}

}  // namespace engine

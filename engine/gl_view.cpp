/*
 * Maps a design area, in its own units, onto a frame of pixels. Both setters lead to
 * updateDesignResolution(), which derives designSize_ and the two scales from the frame, the
 * requested design and the policy; the visible area and frameToDesign() are computed from those
 * results on demand. A new view maps one to one until a design resolution is set.
 */
#include "engine/gl_view.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

GLView* GLView::create(const std::string& title) {
    Director* director = Director::peekInstance();
    const Size frame = director != nullptr ? director->getSurfaceSize() : Size(540, 960);
    return createWithFrameSize(title, frame);
}

GLView* GLView::createWithFrameSize(const std::string& title, const Size& frameSize) {
    auto* view = new GLView();
    view->title_ = title;
    view->frameSize_ = frameSize;
    view->designSize_ = frameSize;
    view->autorelease();
    return view;
}

void GLView::setFrameSize(const Size& frameSize) {
    frameSize_ = frameSize;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        return;
    }
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    // Without a design or a real frame the mapping falls back to one to one, which also keeps the
    // scales usable as divisors.
    if (!hasDesign_ || frameSize_.width <= 0 || frameSize_.height <= 0) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    // Starts again from the requested size, so a height or width adjusted for an earlier frame
    // doesn't carry over.
    designSize_ = requestedDesign_;
    scaleX_ = frameSize_.width / requestedDesign_.width;
    scaleY_ = frameSize_.height / requestedDesign_.height;
    switch (policy_) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            // A 540 x 960 design on a 1080 x 2400 frame gets scale 2 on both axes and a design
            // height of 1200.
            designSize_.height = frameSize_.height / scaleX_;
            break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            designSize_.width = frameSize_.width / scaleY_;
            break;
        case ResolutionPolicy::ShowAll:
            // With 540 x 960 on 1080 x 2400 the scales are 2 and 2.5; taking 2 leaves bars of 240
            // pixels above and below.
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case ResolutionPolicy::NoBorder:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder && hasDesign_) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NoBorder && hasDesign_) {
        const Size visible = getVisibleSize();
        // In the same example NoBorder takes 2.5, so 432 x 960 units are visible and the origin is
        // (54, 0).
        return Vec2((designSize_.width - visible.width) / 2,
                    (designSize_.height - visible.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    // ShowAll leaves bars around the design area; the rest fill the frame.
    const float viewW = designSize_.width * scaleX_;
    const float viewH = designSize_.height * scaleY_;
    const float left = (frameSize_.width - viewW) / 2;
    const float top = (frameSize_.height - viewH) / 2;
    // Frame y grows downwards and design y upwards, hence the subtraction from the design height.
    return Vec2((framePoint.x - left) / scaleX_,
                designSize_.height - (framePoint.y - top) / scaleY_);
}

}  // namespace engine

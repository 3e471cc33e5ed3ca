#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

enum class ResolutionPolicy {
    // The whole design size stretched onto the frame.
    ExactFit,
    // The width always maps to the design width; the visible height follows the frame's aspect.
    FixedWidth,
    // The height always maps to the design height; the visible width follows the frame's aspect.
    FixedHeight,
    // The whole design size fits inside the frame, keeping its aspect.
    ShowAll,
    // The frame is filled, keeping the aspect; part of the design size may be cut off.
    NoBorder,
};

// Stand-in for the window and drawing surface: a title, a frame size in pixels and the mapping
// from design units to pixels.
class GLView : public Ref {
public:
    // Frame size from the surface the harness created (540 x 960 when there is none).
    static GLView* create(const std::string& title);
    static GLView* createWithFrameSize(const std::string& title, const Size& frameSize);

    const std::string& getViewName() const { return title_; }
    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& frameSize);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy (fixed width: 540 x the frame's aspect-following height).
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Frame pixels to design units (touches arrive in frame pixels, top-left origin).
    Vec2 frameToDesign(const Vec2& framePoint) const;

    GLView() = default;

private:
    void updateDesignResolution();

    std::string title_;
    Size frameSize_{540, 960};
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    bool hasDesign_ = false;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine

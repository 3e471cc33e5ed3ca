/*
 * Stores the bar's picture and percent; the picture sets the size only while the bar has the
 * default one.
 */
#include "engine/ui/loading_bar.h"

#include <cmath>

#include "engine/ui/picture_size.h"

namespace engine::ui {

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    return createWithInit<LoadingBar>(picture, percent);
}

bool LoadingBar::init(const std::string& picture, float percent) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    loadTexture(picture);
    setPercent(percent);
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN fails both comparisons below and would be stored unchanged. Otherwise -5 becomes 0 and
    // 130 becomes 100.
    if (std::isnan(percent)) {
        percent = 0;
    }
    percent_ = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
}

void LoadingBar::loadTexture(const std::string& picture) {
    picture_ = picture;
    Size size;
    if (getContentSize() == Size() && lookUpPictureSize(picture, size)) {
        setContentSize(size);
    }
}

}  // namespace engine::ui

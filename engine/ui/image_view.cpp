/*
 * Stores a picture name and fits the widget to that picture until a size is set through
 * setContentSize().
 */
#include "engine/ui/image_view.h"

#include "engine/ui/picture_size.h"

namespace engine::ui {

ImageView* ImageView::create(const std::string& picture) {
    return createWithInit<ImageView>(picture);
}

bool ImageView::init(const std::string& picture) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    loadTexture(picture);
    return true;
}

void ImageView::loadTexture(const std::string& picture) {
    picture_ = picture;
    Size size;
    if (!sizeSet_ && lookUpPictureSize(picture, size)) {
        // Calls the base version because the override would set sizeSet_ and keep later pictures
        // from resizing the view.
        Widget::setContentSize(size);
    }
}

void ImageView::setContentSize(const Size& size) {
    sizeSet_ = true;
    Widget::setContentSize(size);
}

}  // namespace engine::ui

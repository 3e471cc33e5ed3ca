/*
 * Asks the texture cache through addImage(), so a successful query also leaves the texture cached;
 * on failure size is untouched.
 */
#include "engine/ui/picture_size.h"

#include "engine/texture_cache.h"

namespace engine::ui {

bool lookUpPictureSize(const std::string& picture, Size& size) {
    if (picture.empty()) {
        return false;
    }
    const Texture* texture = TextureCache::getInstance()->addImage(picture);
    if (texture == nullptr) {
        return false;
    }
    size = texture->getPixelSize();
    return true;
}

}  // namespace engine::ui

/*
 * Creates textures outside the cache. A size with a zero or negative side gives null, and the
 * result is autoreleased, so a caller that keeps it must retain it.
 */
#include "engine/texture.h"

#include <new>
#include <utility>

namespace engine {

Texture::Texture(std::string path, const Size& pixelSize)
    : path_(std::move(path)), pixelSize_(pixelSize) {}

Texture* Texture::create(const std::string& path, const Size& pixelSize) {
    if (pixelSize.width <= 0 || pixelSize.height <= 0) {
        return nullptr;
    }
    Texture* const texture = new (std::nothrow) Texture(path, pixelSize);
    if (texture) {
        texture->autorelease();
    }
    return texture;
}

}  // namespace engine

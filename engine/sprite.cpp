/*
 * Keeps a sprite's texture, content size and stored name in step. Loading by name asks the texture
 * cache for a texture and passes it to the pointer overload of setTexture(), where the new
 * reference is taken and the old one given back; the destructor gives back the last one.
 */
#include "engine/sprite.h"

#include "engine/base/log.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"

namespace engine {

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

Sprite* Sprite::create() {
    return createWithInit<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new (std::nothrow) Sprite();
    // A sprite that fails to initialise was not yet given to autorelease, so it is deleted
    // directly; deleting null does nothing.
    if (sprite == nullptr || !sprite->initWithFile(filename)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr || !sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    return setTexture(filename);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

bool Sprite::setTexture(const std::string& filename) {
    Texture* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) {
        log("Sprite: no picture %s", filename.c_str());
        return false;
    }
    setTexture(texture);
    // Must follow the call above, which stores the texture's path: this order leaves the caller's
    // own name in place.
    textureName_ = filename;
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // Setting the same texture again leaves the reference and the current content size as they
    // are.
    if (texture == texture_) {
        return;
    }
    if (texture != nullptr) {
        texture->retain();
        setContentSize(texture->getPixelSize());
        textureName_ = texture->getPath();
    } else {
        textureName_.clear();
    }
    if (texture_ != nullptr) {
        texture_->release();
    }
    texture_ = texture;
}

}  // namespace engine

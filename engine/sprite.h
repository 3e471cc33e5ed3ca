#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

class Texture;

// A picture. Its content size is the picture's size; the texture is held by a reference, so it
// outlives its cache entry while the sprite shows it.
class Sprite : public Node {
public:
    // An empty sprite without a picture.
    static Sprite* create();
    // Null (and a log line) when the picture is neither a readable file nor listed.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture* texture);

    // Swaps the picture; false (picture unchanged) when it cannot be loaded.
    bool setTexture(const std::string& filename);
    void setTexture(Texture* texture);
    // A frame swap: frames are separate pictures here, named like files.
    bool setSpriteFrame(const std::string& frameName) { return setTexture(frameName); }
    Texture* getTexture() const { return texture_; }
    // The name the picture was set by ("" when none).
    const std::string& getTextureName() const { return textureName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    Sprite();

private:
    Texture* texture_ = nullptr;
    std::string textureName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine

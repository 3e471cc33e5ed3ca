#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

#include <string>

namespace engine {

// A picture known by its path and pixel size (nothing is decoded: the engine draws nothing).
class Texture : public Ref {
public:
    // Deferred-released; null for an empty size.
    static Texture* create(const std::string& path, const Size& pixelSize);

    // The resolved file path, or the resource name for a picture known only by its listed size.
    const std::string& getPath() const { return path_; }
    Size getPixelSize() const { return pixelSize_; }
    int getPixelsWide() const { return static_cast<int>(pixelSize_.width); }
    int getPixelsHigh() const { return static_cast<int>(pixelSize_.height); }

private:
    friend class TextureCache;
    Texture(std::string path, const Size& pixelSize);

    const std::string path_;
    const Size pixelSize_;
};

}  // namespace engine

#pragma once

#include <cstddef>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

struct ImageSize {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

// Width and height from a PNG (IHDR) or JPEG (start-of-frame) header. Unknown format and zero
// size for anything else, including cut-off or malformed headers.
ImageSize readImageSize(const unsigned char* data, size_t size);

}  // namespace engine

/*
 * Feeds arbitrary bytes to readImageSize and aborts if a recognised format comes with a width or
 * height below 1.
 */
#include "engine/image_size.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::ImageSize result = engine::readImageSize(data, size);
    if (result.format != engine::ImageFormat::Unknown &&
        (result.width <= 0 || result.height <= 0)) {
        std::abort();
    }
    return 0;
}

#include "engine/image_size.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

unsigned bigEndian16(const unsigned char* p) {
    return (unsigned{p[0]} << 8) | p[1];
}

ImageSize readPng(const unsigned char* data, size_t size) {
    // Signature, then the IHDR chunk: length, type, width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4)) {
        return {};
    }
    const uint32_t width = bigEndian32(data + 16);
    const uint32_t height = bigEndian32(data + 20);
    // PNG limits both to 2^31 - 1.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return {};
    }
    return {ImageFormat::Png, static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker) {
    // C0 to CF, except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

ImageSize readJpeg(const unsigned char* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) {
        return {};
    }
    size_t pos = 2;
    while (pos < size) {
        if (data[pos] != 0xff) {
            return {};
        }
        // Any number of fill bytes may precede a marker.
        while (pos < size && data[pos] == 0xff) {
            ++pos;
        }
        if (pos >= size) {
            return {};
        }
        const unsigned char marker = data[pos++];
        if (marker == 0xd9 || marker == 0xda) {
            return {};  // end of image or start of scan before any frame header
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            continue;  // markers without a length
        }
        if (pos + 2 > size) {
            return {};
        }
        const unsigned length = bigEndian16(data + pos);
        if (length < 2 || pos + length > size) {
            return {};
        }
        if (isStartOfFrame(marker)) {
            // Length, precision, height, width.
            if (length < 7) {
                return {};
            }
            const int height = static_cast<int>(bigEndian16(data + pos + 3));
            const int width = static_cast<int>(bigEndian16(data + pos + 5));
            if (width == 0 || height == 0) {
                return {};
            }
            return {ImageFormat::Jpeg, width, height};
        }
        pos += length;
    }
    return {};
}

}  // namespace

ImageSize readImageSize(const unsigned char* data, size_t size) {
    if (!data) {
        return {};
    }
    const ImageSize png = readPng(data, size);
    if (png.format != ImageFormat::Unknown) {
        return png;
    }
    return readJpeg(data, size);
}

}  // namespace engine

/*
 * Feeds hand-built PNG and JPEG headers to readImageSize and checks the format and size it
 * reports. Two builders produce the smallest byte runs that hold a size, with no pixel data behind
 * them. Good headers must give their exact dimensions; the second test cuts or alters them and
 * expects Unknown with width 0.
 */
#include "engine/image_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The first 16 bytes are the signature, the chunk length 13 and the chunk type. The size fields
// therefore start at offset 16, and the zero CRC shows that the reader does not verify it.
Bytes png(unsigned width, unsigned height) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores sizes as four bytes, high byte first: 70000 becomes 00 01 11 70.
    for (const unsigned v : {width, height}) {
        b.insert(b.end(), {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                           static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)});
    }
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, ..., CRC
    return b;
}

// SOI, a JFIF APP0 segment, fill bytes, then a frame header of the given marker.
Bytes jpeg(unsigned char frameMarker, unsigned width, unsigned height) {
    // A segment length counts its own two bytes, so 16 covers them and the 14 that follow.
    Bytes b = {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    // Marker 0xc4 sits among the frame marker values but holds Huffman tables, so a reader that
    // took it for a frame would report a wrong size.
    b.insert(b.end(), {0xff, 0xc4, 0, 4, 0, 0});  // a table segment before the frame
    // JPEG puts height before width, two bytes each, so 65535 is the largest side it can state.
    b.insert(b.end(),
             {0xff, 0xff, 0xff, frameMarker, 0, 11, 8, static_cast<unsigned char>(height >> 8),
              static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
              static_cast<unsigned char>(width), 1, 1, 0x11, 0});
    b.insert(b.end(), {0xff, 0xd9});
    return b;
}

TEST(ImageSize, ReadsPngAndJpegHeaders) {
    struct Case {
        const char* name;
        Bytes bytes;
        engine::ImageFormat format;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"png", png(3, 5), engine::ImageFormat::Png, 3, 5},
        {"wide png", png(70000, 1), engine::ImageFormat::Png, 70000, 1},
        {"baseline jpeg", jpeg(0xc0, 300, 200), engine::ImageFormat::Jpeg, 300, 200},
        {"progressive jpeg", jpeg(0xc2, 65535, 1), engine::ImageFormat::Jpeg, 65535, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::ImageSize size = engine::readImageSize(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(size.format, c.format);
        EXPECT_EQ(size.width, c.width);
        EXPECT_EQ(size.height, c.height);
    }
}

TEST(ImageSize, MalformedHeadersGiveUnknown) {
    Bytes cutPng = png(3, 5);
    // Twenty bytes keep the whole width but end before the height.
    cutPng.resize(20);
    Bytes notIhdr = png(3, 5);
    notIhdr[12] = 'X';
    Bytes cutJpeg = jpeg(0xc0, 300, 200);
    // The 20 and 6 bytes of the first two parts plus four more end right after the frame marker,
    // before its length.
    cutJpeg.resize(30);
    Bytes overlongSegment = {0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0, 0};
    // A length of 1 cannot even cover the length field, and stepping by it would land inside the
    // segment.
    Bytes shortSegment = {0xff, 0xd8, 0xff, 0xe0, 0, 1, 0xff, 0xc0};
    Bytes shortFrame = {0xff, 0xd8, 0xff, 0xc0, 0, 4, 8, 0};
    Bytes scanFirst = {0xff, 0xd8, 0xff, 0xda, 0, 2, 0xff, 0xd9};
    Bytes noMarker = {0xff, 0xd8, 0x00, 0xc0, 0, 11};
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"cut png", cutPng},
        {"png without IHDR", notIhdr},
        {"zero width png", png(0, 5)},
        {"png over 2^31", png(0x80000000u, 5)},
        {"cut jpeg", cutJpeg},
        {"segment past the end", overlongSegment},
        {"segment shorter than its length field", shortSegment},
        {"frame header too short", shortFrame},
        {"scan before frame", scanFirst},
        {"byte that is no marker", noMarker},
        {"zero height jpeg", jpeg(0xc0, 10, 0)},
        {"only fill bytes", Bytes{0xff, 0xd8, 0xff, 0xff, 0xff}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const engine::ImageSize size = engine::readImageSize(bytes.data(), bytes.size());
        EXPECT_EQ(size.format, engine::ImageFormat::Unknown);
        EXPECT_EQ(size.width, 0);
    }
    // A null pointer must be refused even when the stated length is not zero.
    EXPECT_EQ(engine::readImageSize(nullptr, 10).format, engine::ImageFormat::Unknown);
}

}  // namespace

#include "devserver/png.h"

namespace devserver {

namespace {

constexpr int kSide = 16;

void putBig32(std::string& out, uint32_t v) {
    out.push_back(char((v >> 24) & 0xff));
    out.push_back(char((v >> 16) & 0xff));
    out.push_back(char((v >> 8) & 0xff));
    out.push_back(char(v & 0xff));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putBig32(out, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBig32(out, crc32(typed));
}

uint32_t adler32(const std::string& bytes) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (const char c : bytes) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
        }
    }
    return crc ^ 0xffffffffu;
}

std::string avatarPng(uint32_t seed) {
    const uint32_t mixed = (seed + 1) * 2654435761u;
    const char r = char(64 + (mixed >> 24) % 160);
    const char g = char(64 + (mixed >> 16) % 160);
    const char b = char(64 + (mixed >> 8) % 160);

    std::string raw;
    for (int y = 0; y < kSide; ++y) {
        raw.push_back('\0');  // filter: none
        for (int x = 0; x < kSide; ++x) {
            raw.push_back(r);
            raw.push_back(g);
            raw.push_back(b);
        }
    }
    // zlib stream with one stored (uncompressed) deflate block: no zlib needed.
    std::string z = {char(0x78), char(0x01), char(0x01)};
    const uint16_t len = uint16_t(raw.size());
    z.push_back(char(len & 0xff));
    z.push_back(char(len >> 8));
    z.push_back(char(~len & 0xff));
    z.push_back(char((~len >> 8) & 0xff));
    z += raw;
    putBig32(z, adler32(raw));

    std::string ihdr;
    putBig32(ihdr, kSide);
    putBig32(ihdr, kSide);
    ihdr += {char(8), char(2), char(0), char(0), char(0)};  // depth 8, RGB

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", z);
    putChunk(png, "IEND", "");
    return png;
}

}  // namespace devserver

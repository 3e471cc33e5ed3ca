/*
 * Turns request text into base64 of its AES-CBC encryption, using a key and IV held in globals.
 * parseEncryptKey fills those globals from a reply, and until it has done so with long enough
 * values EncryptionAES returns an empty string. EncryptionForUTF8 is a separate step that makes
 * the base64 fit for a URL.
 */
#include "common/encryption.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/TestAES.h"
#include "common/globals.h"
#include "engine/base/log.h"

namespace {

constexpr std::size_t kAesBytes = 16;
constexpr std::size_t kKeyPrefix = 12;

// Last four digits of the request key: the number the key text carries after its first 12
// characters plus the key number, mod 10000. The server derives the same.
int keyDigits(const std::string& keyText, int keyNumber) {
    // The remainder is taken at each digit, so a long number cannot overflow. With "98765" after
    // the prefix, carried ends as 8765; key number 1300 makes 10065, which gives 65.
    std::int64_t carried = 0;
    for (std::size_t i = kKeyPrefix; i < keyText.size(); ++i) {
        const char c = keyText[i];
        if (c < '0' || c > '9') {
            break;
        }
        carried = (carried * 10 + (c - '0')) % 10000;
    }
    const std::int64_t sum = (carried + keyNumber) % 10000;
    // In C++ the remainder of a negative sum is negative, so it is shifted back into 0 to 9999.
    return static_cast<int>(sum < 0 ? sum + 10000 : sum);
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, std::size_t length) {
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Prefilling with "=" means the tail below writes only real characters. One byte gives 4
    // characters, two of them left as padding.
    std::string out((length + 2) / 3 * 4, '=');
    char* o = &out[0];
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3, o += 4) {
        const std::uint32_t v =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
        o[2] = alphabet[(v >> 6) & 63];
        o[3] = alphabet[v & 63];
    }
    const std::size_t rest = length - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (rest == 2) {
            v |= std::uint32_t(bytes[i + 1]) << 8;
        }
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
        if (rest == 2) {
            o[2] = alphabet[(v >> 6) & 63];
        }
    }
    return out;
}

bool hasEncryptionKey() {
    return encryptionKey.size() >= kAesBytes && encryptionIv.size() >= kAesBytes;
}

std::string EncryptionAES(const std::string& text) {
    if (!hasEncryptionKey()) {
        engine::log("no usable encryption key yet (key %zu bytes, iv %zu bytes), not encrypted",
                    encryptionKey.size(), encryptionIv.size());
        return std::string();
    }
    // Padded and encrypted in one buffer, on the stack for the usual short query.
    const std::size_t n = text.size() / kAesBytes * kAesBytes + kAesBytes;
    unsigned char small[512];
    std::vector<unsigned char> large;
    unsigned char* buffer = small;
    if (n > sizeof small) {
        large.resize(n);
        buffer = large.data();
    }
    std::copy(text.begin(), text.end(), buffer);
    std::fill(buffer + text.size(), buffer + n, static_cast<unsigned char>(n - text.size()));

    TestAES aes;
    aes.MakeKey(reinterpret_cast<const unsigned char*>(encryptionKey.data()),
                reinterpret_cast<const unsigned char*>(encryptionIv.data()), 16, 16);
    aes.Encrypt(buffer, buffer, n, TestAES::CBC);
    return base64_encode(buffer, n);
}

// A plus sign in a URL query is commonly decoded as a space, which would corrupt base64. All other
// characters pass unchanged.
std::string EncryptionForUTF8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}

// Each rejected input returns before the assignments, so the previous key and IV stay in use
// together.
void parseEncryptKey(const std::string& keyText, const std::string& ivText, int keyNumber) {
    if (keyText.empty()) {
        engine::log("没有收到加密的key");
        return;
    }
    if (keyNumber == 1) {
        engine::log("number error");
        return;
    }
    if (keyText.size() < kKeyPrefix) {
        engine::log("key text too short (%zu characters), key kept", keyText.size());
        return;
    }
    char digits[8];
    // Zero padding keeps the key at 12 + 4 = 16 characters: 65 becomes "0065". The IV length is
    // tested later, by hasEncryptionKey.
    std::snprintf(digits, sizeof digits, "%04d", keyDigits(keyText, keyNumber));
    encryptionKey = keyText.substr(0, kKeyPrefix) + digits;
    encryptionIv = ivText;
}

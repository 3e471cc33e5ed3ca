/*
 * Supplies base64 decoding, AES decryption and random text, the parts game_api uses to make login
 * keys and read encrypted requests. The functions share no state, and their strings hold raw bytes
 * that may include NUL. Bad input gives nullopt, while a failing random generator throws.
 */
#include "devserver/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace devserver {

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

std::optional<std::string> base64Decode(const std::string& text) {
    // Empty text passes this test and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts only in the last two places of the last group. Anywhere else "=" goes
            // to base64Value, which gives -1.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) {
                return std::nullopt;  // data after padding
            }
            v[k] = base64Value(c);
            if (v[k] < 0) {
                return std::nullopt;
            }
        }
        // Four 6-bit values make 24 bits, or three bytes. "TQ==" gives 19, 16, 0, 0, which is
        // 0x4d0000; with pad at 2 only the first byte, "M", is kept.
        const unsigned triple = (unsigned(v[0]) << 18) | (unsigned(v[1]) << 12) |
                                (unsigned(v[2]) << 6) | unsigned(v[3]);
        out.push_back(char((triple >> 16) & 0xff));
        if (pad < 2)
            out.push_back(char((triple >> 8) & 0xff));
        if (pad < 1)
            out.push_back(char(triple & 0xff));
    }
    return out;
}

std::optional<std::string> aesCbcDecrypt(const std::string& cipher, const std::string& key,
                                         const std::string& iv) {
    // OpenSSL gets key and iv as bare pointers and reads 16 bytes from each, so their sizes must
    // be checked here.
    if (key.size() != 16 || iv.size() != 16 || cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                              &EVP_CIPHER_CTX_free);
    if (!ctx) {
        return std::nullopt;
    }
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v) != 1) {
        return std::nullopt;
    }
    // One spare block, since EVP_DecryptUpdate may write up to a block more than it is given.
    std::string plain(cipher.size() + 16, '\0');
    int len = 0;
    int total = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (EVP_DecryptUpdate(ctx.get(), out, &len,
                          reinterpret_cast<const unsigned char*>(cipher.data()),
                          int(cipher.size())) != 1) {
        return std::nullopt;
    }
    total = len;
    // Checks and strips the padding. A wrong key can pass by chance, so success alone does not
    // prove the key.
    if (EVP_DecryptFinal_ex(ctx.get(), out + total, &len) != 1) {
        return std::nullopt;
    }
    total += len;
    plain.resize(size_t(total));
    return plain;
}

std::string randomText(size_t length, const std::string& alphabet) {
    std::string bytes(length, '\0');
    if (length > 0 &&
        RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(length)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    std::string out;
    out.reserve(length);
    for (const char b : bytes) {
        // char may be signed, and a negative value would index outside the alphabet. Byte 200 with
        // 62 letters picks index 14. The alphabet must not be empty.
        out.push_back(alphabet[static_cast<unsigned char>(b) % alphabet.size()]);
    }
    return out;
}

}  // namespace devserver

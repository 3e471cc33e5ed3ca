/*
 * Tests the Base64, URL escaping, AES-128-CBC and key derivation functions, using OpenSSL as the
 * independent reference. Key and IV are globals that the encryption reads at each call, so the
 * tests assign them first and the fixture resets them around every test. Log output is captured,
 * because refusals are recognised by an empty result or an unchanged key together with one log
 * line.
 */
#include "common/encryption.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "common/globals.h"
#include "engine/base/log.h"

namespace {

class EncryptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobalsForTests();
        // The sink writes into this fixture object, so TearDown has to detach it before the object
        // is destroyed.
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        resetGlobalsForTests();
    }

    // Log lines since the test began, or since its last clear().
    std::vector<std::string> lines;
};

// Passes the size explicitly, so text with NUL bytes is encoded in full.
std::string base64(const std::string& s) {
    return base64_encode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

// What the server would do to read a request: OpenSSL's AES-128-CBC without unpadding.
std::string decryptRaw(const std::string& key, const std::string& iv, const std::string& b64) {
    // Needs padded Base64 of at least two characters, since the padding is counted in the last
    // two. Decoding yields three bytes for four characters, so a buffer of the text's own length
    // is large enough.
    std::vector<unsigned char> cipher(b64.size());
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(b64.data()),
                            static_cast<int>(b64.size()));
    // EVP_DecodeBlock counts padding as decoded zero bytes. For 24 characters ending in "==" it
    // returns 18, and taking off 2 leaves the single 16-byte block.
    n -= static_cast<int>(std::count(b64.end() - 2, b64.end(), '='));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // With unpadding off, the pad bytes stay in the result, where the padding test can inspect
    // them.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::vector<unsigned char> plain(static_cast<std::size_t>(n) + 16);
    int len = 0;
    int tail = 0;
    EVP_DecryptUpdate(ctx, plain.data(), &len, cipher.data(), n);
    EVP_DecryptFinal_ex(ctx, plain.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    return std::string(plain.begin(), plain.begin() + len + tail);
}

// The expected ciphertext for the random comparison. OpenSSL's default padding stays on here,
// unlike in decryptRaw.
std::string opensslEncryptBase64(const std::string& key, const std::string& iv,
                                 const std::string& text) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // Padding adds up to 16 bytes to the text, so 32 extra leaves room to spare.
    std::vector<unsigned char> cipher(text.size() + 32);
    int len = 0;
    int tail = 0;
    EVP_EncryptUpdate(ctx, cipher.data(), &len, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    EVP_EncryptFinal_ex(ctx, cipher.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    // Leaves room for the rounded-up last group and the NUL that EVP_EncodeBlock writes but does
    // not count: 16 bytes of cipher need 24 + 1 characters and get 5 * 4 + 8 = 28.
    std::vector<unsigned char> b64(static_cast<std::size_t>(len + tail) / 3 * 4 + 8);
    const int n = EVP_EncodeBlock(b64.data(), cipher.data(), len + tail);
    return std::string(b64.begin(), b64.begin() + n);
}

TEST_F(EncryptionTest, Base64StandardAlphabetWithPadding) {
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\xbf", 3), "+/+/"},
        {std::string("\0\0", 2), "AAA="},
    };
    // The bytes fb ff bf split into the six-bit values 62, 63, 62, 63, which covers both '+' and
    // '/'.
    for (const auto& c : cases) {
        EXPECT_EQ(base64(c.in), c.out) << c.in;
    }
}

TEST_F(EncryptionTest, PlusIsEscapedForTheUrl) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a+b+c+", "a%2Bb%2Bc%2B"},
        {"++", "%2B%2B"},
        {"ab/cd==", "ab/cd=="},
        {"", ""},
    };
    // Just the plus sign changes; slash and equals signs pass through.
    for (const auto& c : cases) {
        EXPECT_EQ(EncryptionForUTF8(c.in), c.out);
    }
}

TEST_F(EncryptionTest, PaddingAddsOneToSixteenBytes) {
    encryptionKey = "0123456789abcdef";
    encryptionIv = "fedcba9876543210";
    const struct {
        std::size_t length;
        std::size_t base64Chars;
        unsigned char pad;
    } cases[] = {{0, 24, 16}, {1, 24, 15}, {15, 24, 1}, {16, 44, 16}, {17, 44, 15}, {100, 152, 12}};
    // Text that already fills its blocks still gains a whole one: 16 bytes become 32, which is 44
    // Base64 characters. At 100 bytes, 12 more make 112, giving 152 characters.
    for (const auto& c : cases) {
        const std::string text(c.length, 'q');
        const std::string out = EncryptionAES(text);
        ASSERT_EQ(out.size(), c.base64Chars) << c.length;
        const std::string plain = decryptRaw(encryptionKey, encryptionIv, out);
        ASSERT_EQ(plain.size(), c.length + c.pad) << c.length;
        EXPECT_EQ(plain.substr(0, c.length), text);
        // Every pad byte holds the number of pad bytes, as in PKCS#7.
        EXPECT_EQ(plain.substr(c.length), std::string(c.pad, static_cast<char>(c.pad)));
    }
    EXPECT_EQ(EncryptionAES("").substr(22), "==");
}

TEST_F(EncryptionTest, EveryTextStartsFromTheIv) {
    encryptionKey = "0123456789abcdef";
    encryptionIv = "fedcba9876543210";
    const std::string query = "ch=1&ctype=2&key=s0&num=1&f=0&i=0";
    // The second call must not continue from the last cipher block of the first, which would
    // happen if the IV were updated in place between calls.
    EXPECT_EQ(EncryptionAES(query), EncryptionAES(query));
}

TEST_F(EncryptionTest, AgreesWithOpenSslOnRandomTexts) {
    // The fixed seed gives the same texts in each run. They may hold any byte value, NUL included.
    std::mt19937 rng(42);
    const auto randomText = [&](std::size_t n) {
        std::string s(n, '\0');
        for (char& c : s) {
            c = static_cast<char>(rng());
        }
        return s;
    };
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 16 to 18. The reference gets the first 16 bytes, so longer keys and IVs
        // must have their surplus ignored.
        encryptionKey = randomText(16 + rng() % 3);
        encryptionIv = randomText(16 + rng() % 3);
        // Mostly query-sized, one in ten long enough to pass any buffer kept for short ones.
        const std::string text = randomText(i % 10 == 0 ? 400 + rng() % 800 : rng() % 200);
        ASSERT_EQ(EncryptionAES(text), opensslEncryptBase64(encryptionKey.substr(0, 16),
                                                            encryptionIv.substr(0, 16), text))
            << i;
    }
}

TEST_F(EncryptionTest, RefusesWithoutSixteenBytesOfKeyAndIv) {
    const struct {
        std::string key;
        std::string iv;
    } cases[] = {{"", ""},
                 {"0123456789abcdef", ""},
                 {"0123456789abcdef", "fedcba987654321"},
                 {"0123456789abcde", "fedcba9876543210"}};
    // The near misses are 15 characters long, once for the IV and once for the key.
    for (const auto& c : cases) {
        encryptionKey = c.key;
        encryptionIv = c.iv;
        lines.clear();
        EXPECT_FALSE(hasEncryptionKey());
        EXPECT_EQ(EncryptionAES("uid=1&i=0"), "");
        // One line for both calls together: the refusal by EncryptionAES is logged once and
        // hasEncryptionKey adds none.
        ASSERT_EQ(lines.size(), 1u);
        // Searching for an empty key would succeed at position 0 of whatever was logged, so that
        // case is left out.
        if (!c.key.empty()) {
            EXPECT_EQ(lines[0].find(c.key), lines[0].npos) << "the key is a secret";
        }
    }
    encryptionKey = "0123456789abcdef";
    encryptionIv = "fedcba9876543210";
    EXPECT_TRUE(hasEncryptionKey());
}

TEST_F(EncryptionTest, KeyFromReplyMaterial) {
    const struct {
        std::string keyText;
        int keyNumber;
        const char* key;
    } cases[] = {
        {"abcdefghijkl0042", 7, "abcdefghijkl0049"},
        {"abcdefghijkl", 5, "abcdefghijkl0005"},
        {"abcdefghijkl9998", 5, "abcdefghijkl0003"},
        {"abcdefghijkl12x9", 0, "abcdefghijkl0012"},
        {"abcdefghijklx123", 4, "abcdefghijkl0004"},
        {"abcdefghijkl0003", -10, "abcdefghijkl9993"},
        {"abcdefghijkl99999999999999999999999", 2, "abcdefghijkl0001"},
        {"abcdefghijkl", INT_MIN, "abcdefghijkl6352"},
        {"abcdefghijkl", INT_MAX, "abcdefghijkl3647"},
        {"123456789012345", 3,
         "123456789012"
         "0348"},
    };
    // The first twelve characters are kept, and the number read after them plus keyNumber supplies
    // four digits, modulo 10000 and zero-filled. Thus 9998 + 5 = 10003 gives 0003, and 3 - 10 = -7
    // wraps to 9993. Reading stops at a non-digit, so "12x9" counts as 12 and "x123" as 0. INT_MIN
    // ends in 3648, and 10000 - 3648 gives 6352.
    for (const auto& c : cases) {
        parseEncryptKey(c.keyText, "0000111122223333", c.keyNumber);
        EXPECT_EQ(encryptionKey, c.key) << c.keyText << " " << c.keyNumber;
        EXPECT_EQ(encryptionIv, "0000111122223333");
    }
    parseEncryptKey("abcdefghijkl0001", "", 2);
    EXPECT_EQ(encryptionKey, "abcdefghijkl0003");
    EXPECT_EQ(encryptionIv, "");
}

TEST_F(EncryptionTest, UnusableKeyMaterialKeepsKeyAndIv) {
    const struct {
        std::string keyText;
        int keyNumber;
        const char* logLine;
    } cases[] = {
        {"", 5, "没有收到加密的key"},
        {"", 1, "没有收到加密的key"},
        {"abcdefghijkl0042", 1, "number error"},
        {"abcdefghijk", 5, "key text too short (11 characters), key kept"},
    };
    // Number 1 is refused even with a usable text, and eleven characters are one short of the
    // twelve that a key takes over. Key and IV must change together or not at all.
    for (const auto& c : cases) {
        encryptionKey = "oldkeyoldkey0001";
        encryptionIv = "oldivoldivoldiv!";
        lines.clear();
        parseEncryptKey(c.keyText, "newivnewivnewiv!", c.keyNumber);
        EXPECT_EQ(encryptionKey, "oldkeyoldkey0001");
        EXPECT_EQ(encryptionIv, "oldivoldivoldiv!");
        EXPECT_EQ(lines, std::vector<std::string>{c.logLine});
    }
}

}  // namespace

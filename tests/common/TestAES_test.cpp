/*
 * Checks TestAES against published vectors, OpenSSL and libmcrypt, and checks that bad lengths are
 * refused. TestAESPath runs its tests twice and puts the wanted path into the global hardwarePath,
 * which encrypt() reads for each new cipher object. OpenSSL is the reference for CBC with 16-byte
 * blocks, while libmcrypt covers the 24- and 32-byte blocks that AES itself does not define.
 * Random inputs come from generators with fixed seeds, so a failing case comes back on the next
 * run.
 */
#include "common/TestAES.h"

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes hex(const std::string& h) {
    Bytes out;
    // Two digits make one byte, so "0011" gives {0x00, 0x11}. The i + 1 bound stops before a lone
    // last digit.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoi(h.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Whether the 16-byte-block tests run on the processor's AES instructions or on the tables.
bool hardwarePath = true;

// A new object per call starts the chain at iv, so two calls with the same arguments must agree.
// The result is as long as the input and begins as zeros, so input that Encrypt refuses comes back
// as zeros and not as an error.
Bytes encrypt(const Bytes& key, const Bytes& iv, const Bytes& in, int mode, int blockSize = 16) {
    TestAES aes;
    aes.SetHardwareAes(hardwarePath);
    aes.MakeKey(key.data(), iv.data(), static_cast<int>(key.size()), blockSize);
    Bytes out(in.size());
    aes.Encrypt(in.data(), out.data(), in.size(), mode);
    return out;
}

// Takes one draw per byte and keeps its low 8 bits, so the order of calls on one rng decides the
// data of the cases that follow.
Bytes randomBytes(std::mt19937& rng, std::size_t n) {
    Bytes b(n);
    for (unsigned char& c : b) {
        c = static_cast<unsigned char>(rng());
    }
    return b;
}

// Each 16-byte-block case runs on both paths: the tables and, where the processor has them,
// its AES instructions.
class TestAESPath : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        hardwarePath = GetParam();
        if (hardwarePath) {
            // The probe never calls SetHardwareAes, so it reports what the class picks by itself.
            // The skip keeps the test body from running; without it the UsesHardwareAes check in
            // StandardKnownAnswers would fail on such a processor.
            TestAES probe;
            const Bytes zero(16, 0);
            probe.MakeKey(zero.data(), zero.data(), 16, 16);
            if (!probe.UsesHardwareAes()) {
                GTEST_SKIP() << "no AES instructions on this processor";
            }
        }
    }
    // Tests outside this fixture also go through encrypt(), so the Tables run must not leave the
    // global at false.
    void TearDown() override { hardwarePath = true; }
};

INSTANTIATE_TEST_SUITE_P(Paths, TestAESPath, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Instructions" : "Tables");
                         });

// The AES standard's example vectors, one per key length, both ways.
TEST_P(TestAESPath, StandardKnownAnswers) {
    const Bytes plain = hex("00112233445566778899aabbccddeeff");
    const struct {
        const char* key;
        const char* cipher;
    } cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    const Bytes zeroChain(16, 0);
    for (const auto& c : cases) {
        const Bytes key = hex(c.key);
        TestAES aes;
        aes.SetHardwareAes(hardwarePath);
        aes.MakeKey(key.data(), zeroChain.data(), static_cast<int>(key.size()), 16);
        // Without this check a silent fall back to the tables would let both runs pass on the same
        // code.
        EXPECT_EQ(aes.UsesHardwareAes(), hardwarePath);
        Bytes out(16);
        aes.EncryptBlock(plain.data(), out.data());
        EXPECT_EQ(out, hex(c.cipher)) << c.key;
        Bytes back(16);
        aes.DecryptBlock(out.data(), back.data());
        EXPECT_EQ(back, plain) << c.key;
    }
}

// The block-cipher modes recommendation: ECB, CBC and CFB128 over its four-block text.
TEST_P(TestAESPath, ModeRecommendationVectors) {
    const Bytes plain =
        hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
    const std::string k128 = "2b7e151628aed2a6abf7158809cf4f3c";
    const std::string k192 = "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b";
    const std::string k256 = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
    const struct {
        std::string key;
        int mode;
        const char* cipher;
    } cases[] = {
        {k128, TestAES::ECB,
         "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
         "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        {k128, TestAES::CBC,
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {k192, TestAES::CBC,
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {k256, TestAES::CBC,
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
        {k128, TestAES::CFB,
         "3b3fd92eb72dad20333449f8e83cfb4ac8a64537a0b3a93fcde3cdad9f1ce58b"
         "26751f67a3cbb140b1808cf187a4f4dfc04b05357c5d1c0eeac4c66f9ff7f2e6"},
    };
    // One call covers all four blocks, so the CBC and CFB rows also check the chaining from block
    // to block. The iv is passed for ECB too, whose expected text does not depend on it.
    for (const auto& c : cases) {
        EXPECT_EQ(encrypt(hex(c.key), iv, plain, c.mode), hex(c.cipher))
            << c.key << " mode " << c.mode;
    }
}

// Splits 64 bytes into two calls of 32 and compares them with one call over the whole. The second
// call has to go on from the last cipher block of the first; starting at iv again would change the
// output from byte 32 on. ECB is left out because it has no chain.
TEST_P(TestAESPath, ChainRunsOnAcrossEncryptCalls) {
    std::mt19937 rng(7);
    const Bytes key = randomBytes(rng, 16);
    const Bytes iv = randomBytes(rng, 16);
    const Bytes plain = randomBytes(rng, 64);
    for (const int mode : {TestAES::CBC, TestAES::CFB}) {
        TestAES aes;
        aes.SetHardwareAes(hardwarePath);
        aes.MakeKey(key.data(), iv.data(), 16, 16);
        Bytes out(64);
        aes.Encrypt(plain.data(), out.data(), 32, mode);
        aes.Encrypt(plain.data() + 32, out.data() + 32, 32, mode);
        EXPECT_EQ(out, encrypt(key, iv, plain, mode)) << mode;
    }
}

// Needs input of whole 16-byte blocks: with padding off, EVP_EncryptFinal_ex fails on a partial
// block.
Bytes opensslCbc(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, const Bytes& in) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, cipher, nullptr, key.data(), iv.data());
    // With padding on, OpenSSL would add a block, 16 bytes of text giving 32, and the result could
    // not equal that of encrypt(), which is as long as its input.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(in.size() + 16);
    int len = 0;
    int tail = 0;
    EVP_EncryptUpdate(ctx, out.data(), &len, in.data(), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

TEST_P(TestAESPath, AgreesWithOpenSslCbcOnRandomTexts) {
    std::mt19937 rng(20240611);
    const struct {
        const EVP_CIPHER* cipher;
        std::size_t keyBytes;
        int texts;
    } oracles[] = {
        {EVP_aes_128_cbc(), 16, 300},
        {EVP_aes_192_cbc(), 24, 50},
        {EVP_aes_256_cbc(), 32, 50},
    };
    for (const auto& o : oracles) {
        for (int i = 0; i < o.texts; ++i) {
            const Bytes key = randomBytes(rng, o.keyBytes);
            const Bytes iv = randomBytes(rng, 16);
            // One to 40 blocks: a remainder of 0 gives 16 bytes, 39 gives 640.
            const Bytes plain = randomBytes(rng, 16 * (1 + rng() % 40));
            ASSERT_EQ(encrypt(key, iv, plain, TestAES::CBC), opensslCbc(o.cipher, key, iv, plain))
                << "key bytes " << o.keyBytes << " text " << i;
        }
    }
}

// The data is taken by value because mcrypt_generic encrypts in place, and that copy becomes the
// result. Key and iv are copied because the library takes them through non-const pointers.
Bytes mcryptEncrypt(const char* algorithm, const char* mode, const Bytes& key, const Bytes& iv,
                    Bytes data) {
    MCRYPT td =
        mcrypt_module_open(const_cast<char*>(algorithm), nullptr, const_cast<char*>(mode), nullptr);
    if (td == MCRYPT_FAILED) {
        // A missing algorithm fails the test here, and the empty result then fails the caller's
        // comparison as well.
        ADD_FAILURE() << "mcrypt cannot open " << algorithm;
        return {};
    }
    Bytes keyCopy = key;
    Bytes ivCopy = iv;
    EXPECT_EQ(
        mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()),
        0);
    mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

TEST(TestAES, WideBlocksAgreeWithMcryptRijndael) {
    std::mt19937 rng(99);
    const struct {
        const char* algorithm;
        int blockSize;
    } ciphers[] = {{"rijndael-192", 24}, {"rijndael-256", 32}};
    for (const auto& c : ciphers) {
        for (const std::size_t keyBytes : {16u, 24u, 32u}) {
            for (const int mode : {TestAES::ECB, TestAES::CBC}) {
                for (int i = 0; i < 20; ++i) {
                    const Bytes key = randomBytes(rng, keyBytes);
                    const Bytes iv = randomBytes(rng, static_cast<std::size_t>(c.blockSize));
                    // One to eight blocks of the cipher's own size, 24 to 192 bytes or 32 to 256.
                    // mcrypt_generic adds no padding, so the length has to be a multiple of the
                    // block.
                    const Bytes plain =
                        randomBytes(rng, static_cast<std::size_t>(c.blockSize) * (1 + rng() % 8));
                    const Bytes ours = encrypt(key, iv, plain, mode, c.blockSize);
                    ASSERT_EQ(ours, mcryptEncrypt(c.algorithm, mode == TestAES::CBC ? "cbc" : "ecb",
                                                  key, iv, plain))
                        << c.algorithm << " key bytes " << keyBytes << " mode " << mode;
                    TestAES aes;
                    aes.MakeKey(key.data(), iv.data(), static_cast<int>(keyBytes), c.blockSize);
                    Bytes back(static_cast<std::size_t>(c.blockSize));
                    // DecryptBlock takes no mode and undoes a single block. For CBC that would
                    // give the first plain block XORed with iv, so only ECB output can be compared
                    // with the text directly.
                    if (mode == TestAES::ECB) {
                        aes.DecryptBlock(ours.data(), back.data());
                        ASSERT_TRUE(std::equal(back.begin(), back.end(), plain.begin()));
                    }
                }
            }
        }
    }
}

TEST(TestAES, RefusesBadLengthsAndLeavesItsState) {
    const Bytes key(32, 0x11);
    const Bytes iv(32, 0x22);
    const Bytes plain(32, 0x33);
    const Bytes untouched(32, 0xee);

    // The first four rows point at 32 valid bytes, so only a length can cause the refusal: keys of
    // 20 and 0 bytes, then blocks of 20 and 8.
    const struct {
        const unsigned char* key;
        int keyLength;
        int blockSize;
    } refusals[] = {
        {key.data(), 20, 16}, {key.data(), 0, 16}, {key.data(), 16, 20},
        {key.data(), 16, 8},  {nullptr, 16, 16},
    };
    for (const auto& r : refusals) {
        TestAES fresh;
        fresh.MakeKey(r.key, iv.data(), r.keyLength, r.blockSize);
        // The object has no key after the refusal, so both calls below must write nothing; the
        // 0xee filling shows up a stray write.
        Bytes out = untouched;
        fresh.Encrypt(plain.data(), out.data(), 16, TestAES::CBC);
        fresh.EncryptBlock(plain.data(), out.data());
        EXPECT_EQ(out, untouched) << r.keyLength << "/" << r.blockSize;
    }

    TestAES keyed;
    keyed.MakeKey(key.data(), iv.data(), 16, 16);
    // The temporary from hex() lives until this call ends and holds 22 bytes, so a length of 20
    // stays inside it. The refusal must leave the earlier key in force, which ECB shows without
    // the chain value playing a part.
    keyed.MakeKey(hex("000102030405060708090a0b0c0d0e0f101112131415").data(), iv.data(), 20, 16);
    Bytes out(16);
    keyed.Encrypt(plain.data(), out.data(), 16, TestAES::ECB);
    EXPECT_EQ(out, encrypt(Bytes(16, 0x11), iv, Bytes(16, 0x33), TestAES::ECB));

    // None of these is a positive multiple of 16. For 20, even the one whole block must stay
    // unwritten.
    for (const std::size_t n : {std::size_t(0), std::size_t(20), std::size_t(15)}) {
        Bytes o = untouched;
        keyed.Encrypt(plain.data(), o.data(), n, TestAES::CBC);
        EXPECT_EQ(o, untouched) << n;
    }
}

}  // namespace

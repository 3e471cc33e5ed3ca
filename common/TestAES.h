#pragma once

#include <cstddef>
#include <cstdint>

// Rijndael with 16-, 24- or 32-byte keys and 16-, 24- or 32-byte blocks (AES is the 16-byte
// block). Refuses quietly: bad lengths leave it unkeyed, and an unkeyed object encrypts nothing.
// 16-byte blocks are encrypted with the processor's AES instructions where it has them, every
// other case (and decryption) with the tables; both give the same bytes.
class TestAES {
public:
    enum { ECB = 0, CBC = 1, CFB = 2 };

    TestAES();
    virtual ~TestAES();

    // key: keyLength bytes; chain: blockSize bytes, the IV of CBC and CFB.
    void MakeKey(const unsigned char* key, const unsigned char* chain, int keyLength = 16,
                 int blockSize = 16);
    void EncryptBlock(const unsigned char* in, unsigned char* out);
    void DecryptBlock(const unsigned char* in, unsigned char* out);
    void Xor(unsigned char* buffer, const unsigned char* data) const;
    // n must be a non-zero multiple of the block size. The chain runs on across calls.
    void Encrypt(const unsigned char* in, unsigned char* out, std::size_t n, int mode = ECB);
    // Off: the tables only, even where the processor could (tests compare the two). On is the
    // default and has no effect on a processor without the instructions.
    void SetHardwareAes(bool on);
    bool UsesHardwareAes() const;

private:
    void DefEncryptBlock(const unsigned char* in, unsigned char* out) const;
    void expandKey(const unsigned char* key);

    bool keyed;
    std::uint32_t Ke[15][8];  // encryption round keys
    std::uint32_t Kd[15][8];  // decryption round keys (equivalent inverse cipher)
    std::int32_t keyLength;
    std::int32_t blockSize;
    std::int32_t rounds;
    unsigned char initialChain[32];
    unsigned char chain[32];
    std::uint32_t tk[8];  // key schedule window
    std::uint32_t a[8];   // block state
    std::uint32_t t[8];   // next block state
    unsigned char roundBytes[15][16];  // Ke of a 16-byte block as bytes, for the instructions
    bool hardwareWanted;
};

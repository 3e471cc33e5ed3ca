/*
 * Encrypts and decrypts Rijndael blocks with keys and blocks of 16, 24 or 32 bytes, using lookup
 * tables built at compile time. MakeKey must accept a key first: it sets the chain and expands the
 * key into one schedule per direction, and until then the cipher calls do nothing. Encrypt takes
 * whole blocks and hands them to the hardware where it can, otherwise to EncryptBlock one at a
 * time. DecryptBlock and the larger block sizes work in shared member buffers, so one object
 * cannot serve two such calls at once.
 */
#include "common/TestAES.h"

#include <cstring>

#include "common/aes_hardware.h"

namespace {

using Word = std::uint32_t;

// Doubles b in GF(2^8): a bit shifted out at the top is folded back with 0x1b, so 0x40 gives 0x80
// and 0x80 gives 0x1b.
constexpr unsigned char xtime(unsigned char b) {
    return static_cast<unsigned char>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

// Multiplies in GF(2^8) by shift and add, where adding is XOR: for y = 3 the product is x ^
// xtime(x).
constexpr unsigned char gmul(unsigned char x, unsigned char y) {
    unsigned char product = 0;
    while (y) {
        if (y & 1) {
            product ^= x;
        }
        x = xtime(x);
        y >>= 1;
    }
    return product;
}

constexpr Word word(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3) {
    return (Word(b0) << 24) | (Word(b1) << 16) | (Word(b2) << 8) | Word(b3);
}

constexpr Word rotr8(Word w) {
    return (w >> 8) | (w << 24);
}

struct Tables {
    unsigned char sbox[256] = {};
    unsigned char invSbox[256] = {};
    Word te[4][256] = {};  // SubBytes and MixColumns of one byte, per row
    Word td[4][256] = {};  // InvSubBytes and InvMixColumns of one byte, per row
};

// The S-box is the multiplicative inverse in GF(2^8) followed by the affine map of the cipher.
constexpr Tables makeTables() {
    Tables tables;
    unsigned char power[255] = {};
    unsigned char logOf[256] = {};
    unsigned char x = 1;
    // Powers of 3 run through all 255 non-zero values, so power and logOf together cover every
    // byte that has an inverse.
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logOf[x] = static_cast<unsigned char>(i);
        x = gmul(x, 3);
    }
    for (int v = 0; v < 256; ++v) {
        // Logarithms of a value and its inverse add up to a multiple of 255. The remainder is
        // needed for v = 1, whose index 255 must wrap to 0; zero has no inverse and stands for
        // itself.
        const unsigned char inv = v == 0 ? 0 : power[(255 - logOf[v]) % 255];
        unsigned char s = 0x63;
        for (int bit = 0; bit < 8; ++bit) {
            const int b = ((inv >> bit) ^ (inv >> ((bit + 4) % 8)) ^ (inv >> ((bit + 5) % 8)) ^
                           (inv >> ((bit + 6) % 8)) ^ (inv >> ((bit + 7) % 8))) &
                          1;
            s = static_cast<unsigned char>(s ^ (b << bit));
        }
        tables.sbox[v] = s;
        tables.invSbox[s] = static_cast<unsigned char>(v);
    }
    for (int v = 0; v < 256; ++v) {
        const unsigned char s = tables.sbox[v];
        const unsigned char i = tables.invSbox[v];
        Word e = word(gmul(s, 2), s, s, gmul(s, 3));
        Word d = word(gmul(i, 14), gmul(i, 9), gmul(i, 13), gmul(i, 11));
        // The entry for each further row is the same column turned by one byte, so a full round
        // needs just four lookups and XORs per column.
        for (int row = 0; row < 4; ++row) {
            tables.te[row][v] = e;
            tables.td[row][v] = d;
            e = rotr8(e);
            d = rotr8(d);
        }
    }
    return tables;
}

constexpr Tables kTables = makeTables();
constexpr auto& S = kTables.sbox;
constexpr auto& Si = kTables.invSbox;
constexpr auto& Te = kTables.te;
constexpr auto& Td = kTables.td;

// Index 0 is the most significant byte, matching load and store, so results do not depend on the
// machine's byte order.
constexpr unsigned char byteOf(Word w, int index) {
    return static_cast<unsigned char>(w >> (24 - 8 * index));
}

Word load(const unsigned char* p) {
    return word(p[0], p[1], p[2], p[3]);
}

void store(Word w, unsigned char* p) {
    for (int i = 0; i < 4; ++i) {
        p[i] = byteOf(w, i);
    }
}

Word subWord(Word w) {
    return word(S[byteOf(w, 0)], S[byteOf(w, 1)], S[byteOf(w, 2)], S[byteOf(w, 3)]);
}

// Column shifts of rows 1 to 3 for blocks of 4, 6 and 8 columns.
void shiftsFor(int columns, int shifts[4]) {
    shifts[0] = 0;
    shifts[1] = 1;
    shifts[2] = columns == 8 ? 3 : 2;
    shifts[3] = columns == 8 ? 4 : 3;
}

bool validLength(int n) {
    return n == 16 || n == 24 || n == 32;
}

}  // namespace

TestAES::TestAES()
    : keyed(false),
      Ke(),
      Kd(),
      keyLength(0),
      blockSize(0),
      rounds(0),
      initialChain(),
      chain(),
      tk(),
      a(),
      t(),
      roundBytes(),
      hardwareWanted(true) {}

TestAES::~TestAES() = default;

void TestAES::MakeKey(const unsigned char* key, const unsigned char* chainIn, int keyLen,
                      int blockLen) {
    // Rejected input returns silently and leaves an earlier key and chain in force.
    if (!key || !chainIn || !validLength(keyLen) || !validLength(blockLen)) {
        return;
    }
    keyLength = keyLen;
    blockSize = blockLen;
    std::memcpy(initialChain, chainIn, static_cast<std::size_t>(blockSize));
    std::memcpy(chain, chainIn, static_cast<std::size_t>(blockSize));
    // The larger of key and block sets the round count: a 16-byte key with a 32-byte block runs 14
    // rounds.
    const int larger = keyLength > blockSize ? keyLength : blockSize;
    rounds = larger == 16 ? 10 : (larger == 24 ? 12 : 14);
    expandKey(key);
    keyed = true;
}

// Fills the schedules from the key; keyLength, blockSize and rounds must already be set. The words
// form one run, made in groups of nk and cut into rows of nb: a 16-byte key and block need 4 * 11
// = 44 words, or 11 groups.
void TestAES::expandKey(const unsigned char* key) {
    const int nk = keyLength / 4;
    const int nb = blockSize / 4;
    const int total = nb * (rounds + 1);
    for (int i = 0; i < nk; ++i) {
        tk[i] = load(key + 4 * i);
    }
    int written = 0;
    const auto emit = [&]() {
        // The last group may be cut short: a 32-byte key with 16-byte blocks needs 60 words, seven
        // groups of 8 and 4 more.
        for (int i = 0; i < nk && written < total; ++i, ++written) {
            Ke[written / nb][written % nb] = tk[i];
        }
    };
    emit();
    unsigned char rcon = 1;
    while (written < total) {
        const Word last = tk[nk - 1];
        tk[0] ^= subWord((last << 8) | (last >> 24)) ^ (Word(rcon) << 24);
        rcon = xtime(rcon);
        for (int i = 1; i < nk; ++i) {
            // The group is updated in place, so tk[i - 1] is already the new word. Keys of 8 words
            // get an extra substitution in the middle.
            tk[i] ^= (nk == 8 && i == 4) ? subWord(tk[3]) : tk[i - 1];
        }
        emit();
    }
    // The hardware path takes its round keys as bytes and serves 16-byte blocks only, so other
    // sizes need no copy.
    if (nb == 4) {
        for (int r = 0; r <= rounds; ++r) {
            for (int j = 0; j < 4; ++j) {
                store(Ke[r][j], roundBytes[r] + 4 * j);
            }
        }
    }

    // Equivalent inverse cipher: round keys in reverse, inner ones through InvMixColumns.
    for (int r = 0; r <= rounds; ++r) {
        for (int j = 0; j < nb; ++j) {
            const Word w = Ke[rounds - r][j];
            if (r == 0 || r == rounds) {
                Kd[r][j] = w;
            } else {
                // Td includes the inverse S-box; looking up S first cancels it and leaves
                // InvMixColumns alone.
                Kd[r][j] = Td[0][S[byteOf(w, 0)]] ^ Td[1][S[byteOf(w, 1)]] ^
                           Td[2][S[byteOf(w, 2)]] ^ Td[3][S[byteOf(w, 3)]];
            }
        }
    }
}

// Four-column version with the row shifts written out: each new column takes its rows from four
// successive columns. All input is loaded before anything is stored, so in and out may be the same
// buffer.
void TestAES::DefEncryptBlock(const unsigned char* in, unsigned char* out) const {
    Word s0 = load(in) ^ Ke[0][0];
    Word s1 = load(in + 4) ^ Ke[0][1];
    Word s2 = load(in + 8) ^ Ke[0][2];
    Word s3 = load(in + 12) ^ Ke[0][3];
    for (int r = 1; r < rounds; ++r) {
        const Word* k = Ke[r];
        const Word t0 = Te[0][s0 >> 24] ^ Te[1][(s1 >> 16) & 0xff] ^ Te[2][(s2 >> 8) & 0xff] ^
                        Te[3][s3 & 0xff] ^ k[0];
        const Word t1 = Te[0][s1 >> 24] ^ Te[1][(s2 >> 16) & 0xff] ^ Te[2][(s3 >> 8) & 0xff] ^
                        Te[3][s0 & 0xff] ^ k[1];
        const Word t2 = Te[0][s2 >> 24] ^ Te[1][(s3 >> 16) & 0xff] ^ Te[2][(s0 >> 8) & 0xff] ^
                        Te[3][s1 & 0xff] ^ k[2];
        const Word t3 = Te[0][s3 >> 24] ^ Te[1][(s0 >> 16) & 0xff] ^ Te[2][(s1 >> 8) & 0xff] ^
                        Te[3][s2 & 0xff] ^ k[3];
        // The old columns are replaced only now, because each of the four new ones reads all of
        // them.
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    // The last round has no MixColumns, hence the plain S-box instead of Te.
    const Word* k = Ke[rounds];
    const Word s[4] = {s0, s1, s2, s3};
    for (int j = 0; j < 4; ++j) {
        store(word(S[byteOf(s[j], 0)], S[byteOf(s[(j + 1) & 3], 1)], S[byteOf(s[(j + 2) & 3], 2)],
                   S[byteOf(s[(j + 3) & 3], 3)]) ^
                  k[j],
              out + 4 * j);
    }
}

void TestAES::EncryptBlock(const unsigned char* in, unsigned char* out) {
    if (!keyed) {
        return;
    }
    if (blockSize == 16) {
        if (UsesHardwareAes()) {
            aes_hardware::encrypt(roundBytes[0], rounds, nullptr, in, out, 1);
        } else {
            DefEncryptBlock(in, out);
        }
        return;
    }
    const int nb = blockSize / 4;
    int shift[4];
    shiftsFor(nb, shift);
    for (int j = 0; j < nb; ++j) {
        a[j] = load(in + 4 * j) ^ Ke[0][j];
    }
    for (int r = 1; r < rounds; ++r) {
        for (int j = 0; j < nb; ++j) {
            // Columns wrap at nb: with 6 columns, row 3 of column 4 comes from column (4 + 3) % 6
            // = 1.
            t[j] = Te[0][byteOf(a[j], 0)] ^ Te[1][byteOf(a[(j + shift[1]) % nb], 1)] ^
                   Te[2][byteOf(a[(j + shift[2]) % nb], 2)] ^
                   Te[3][byteOf(a[(j + shift[3]) % nb], 3)] ^ Ke[r][j];
        }
        std::memcpy(a, t, sizeof(Word) * static_cast<std::size_t>(nb));
    }
    for (int j = 0; j < nb; ++j) {
        store(word(S[byteOf(a[j], 0)], S[byteOf(a[(j + shift[1]) % nb], 1)],
                   S[byteOf(a[(j + shift[2]) % nb], 2)], S[byteOf(a[(j + shift[3]) % nb], 3)]) ^
                  Ke[rounds][j],
              out + 4 * j);
    }
}

// Undoes one block in software for every block size. It leaves the chain alone, so undoing CBC
// also takes an XOR with the previous ciphertext block by the caller.
void TestAES::DecryptBlock(const unsigned char* in, unsigned char* out) {
    if (!keyed) {
        return;
    }
    const int nb = blockSize / 4;
    int shift[4];
    shiftsFor(nb, shift);
    for (int j = 0; j < nb; ++j) {
        a[j] = load(in + 4 * j) ^ Kd[0][j];
    }
    for (int r = 1; r < rounds; ++r) {
        for (int j = 0; j < nb; ++j) {
            // Rows shift the opposite way here. Adding nb first keeps the index from going
            // negative: with 4 columns, column 0 and shift 3 read column 1.
            t[j] = Td[0][byteOf(a[j], 0)] ^ Td[1][byteOf(a[(j + nb - shift[1]) % nb], 1)] ^
                   Td[2][byteOf(a[(j + nb - shift[2]) % nb], 2)] ^
                   Td[3][byteOf(a[(j + nb - shift[3]) % nb], 3)] ^ Kd[r][j];
        }
        std::memcpy(a, t, sizeof(Word) * static_cast<std::size_t>(nb));
    }
    for (int j = 0; j < nb; ++j) {
        store(word(Si[byteOf(a[j], 0)], Si[byteOf(a[(j + nb - shift[1]) % nb], 1)],
                   Si[byteOf(a[(j + nb - shift[2]) % nb], 2)],
                   Si[byteOf(a[(j + nb - shift[3]) % nb], 3)]) ^
                  Kd[rounds][j],
              out + 4 * j);
    }
}

void TestAES::Xor(unsigned char* buffer, const unsigned char* data) const {
    if (!keyed) {
        return;
    }
    for (int i = 0; i < blockSize; ++i) {
        buffer[i] ^= data[i];
    }
}

void TestAES::Encrypt(const unsigned char* in, unsigned char* out, std::size_t n, int mode) {
    const std::size_t bs = static_cast<std::size_t>(blockSize);
    // keyed is tested first because blockSize is 0 until a key is accepted, and the remainder
    // would divide by zero. A length that is not whole blocks rejects the entire call; nothing is
    // padded.
    if (!keyed || n == 0 || n % bs != 0) {
        return;
    }
    // CFB stays in the loop below, where EncryptBlock may still use the hardware for each block.
    if (mode != CFB && UsesHardwareAes()) {
        aes_hardware::encrypt(roundBytes[0], rounds, mode == CBC ? chain : nullptr, in, out,
                              n / bs);
        return;
    }
    // Holds the largest block MakeKey accepts.
    unsigned char block[32];
    for (std::size_t i = 0; i < n; i += bs) {
        if (mode == CBC) {
            std::memcpy(block, in + i, bs);
            Xor(block, chain);
            EncryptBlock(block, out + i);
            // The last ciphertext block stays in chain, so the next call continues the sequence
            // rather than starting again from initialChain.
            std::memcpy(chain, out + i, bs);
        } else if (mode == CFB) {
            // The chain is encrypted, not the data; the XOR then gives the ciphertext, a whole
            // block of which feeds the next step.
            EncryptBlock(chain, block);
            Xor(block, in + i);
            std::memcpy(out + i, block, bs);
            std::memcpy(chain, block, bs);
        } else {
            EncryptBlock(in + i, out + i);
        }
    }
}

void TestAES::SetHardwareAes(bool on) {
    hardwareWanted = on;
}

bool TestAES::UsesHardwareAes() const {
    return hardwareWanted && blockSize == 16 && aes_hardware::available();
}

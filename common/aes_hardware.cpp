/*
 * Runs AES block encryption on the x86 AES instructions, and compiles to stubs on other
 * processors. Callers ask available() first, since encrypt() makes no check of its own.
 */
#include "common/aes_hardware.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SKYROVE_AES_X86 1
#endif

namespace aes_hardware {

#if SKYROVE_AES_X86

bool available() {
    static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
    return has;
}

__attribute__((target("aes,sse2"))) void encrypt(const unsigned char* roundKeys, int rounds,
                                                 unsigned char* chain, const unsigned char* in,
                                                 unsigned char* out, std::size_t blocks) {
    // Room for 14 rounds plus the initial key, the AES-256 maximum; a larger rounds value would
    // overrun it.
    __m128i keys[15];
    for (int r = 0; r <= rounds; ++r) {
        keys[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(roundKeys + 16 * r));
    }
    __m128i feedback = chain != nullptr
                           ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(chain))
                           : _mm_setzero_si128();
    for (std::size_t b = 0; b < blocks; ++b) {
        // Each block is loaded before its result is stored, so in and out may be the same buffer.
        __m128i state = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * b));
        if (chain != nullptr) {
            state = _mm_xor_si128(state, feedback);
        }
        state = _mm_xor_si128(state, keys[0]);
        for (int r = 1; r < rounds; ++r) {
            state = _mm_aesenc_si128(state, keys[r]);
        }
        state = _mm_aesenclast_si128(state, keys[rounds]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * b), state);
        feedback = state;
    }
    // Saving the last cipher block lets a later call continue the same CBC stream.
    if (chain != nullptr) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(chain), feedback);
    }
}

#else

bool available() {
    return false;
}

// Leaves the output untouched; available() is false in this build.
void encrypt(const unsigned char*, int, unsigned char*, const unsigned char*, unsigned char*,
             std::size_t) {}

#endif

}  // namespace aes_hardware

#pragma once

#include <cstddef>

// The processor's own AES instructions for 16-byte blocks, where it has them (x86 AES-NI).
namespace aes_hardware {

// Whether this processor has them; asked once.
bool available();

// Encrypts `blocks` 16-byte blocks with `rounds` rounds and the round keys laid out as the
// cipher's bytes, (rounds + 1) x 16. CBC when `chain` is given (updated to the last cipher
// block), else ECB. Only to be called when available().
void encrypt(const unsigned char* roundKeys, int rounds, unsigned char* chain,
             const unsigned char* in, unsigned char* out, std::size_t blocks);

}  // namespace aes_hardware

#pragma once

#include <optional>
#include <string>

namespace devserver {

// Standard base64 (RFC 4648, "=" padding); nullopt on any malformed input.
std::optional<std::string> base64Decode(const std::string& text);

// AES-128-CBC with PKCS#7 padding; key and iv must be 16 bytes. nullopt when the cipher text
// is not whole blocks or its padding does not check out (a wrong key, usually).
std::optional<std::string> aesCbcDecrypt(const std::string& cipher, const std::string& key,
                                         const std::string& iv);

// Random text of the given length drawn from the alphabet, from OpenSSL's generator.
std::string randomText(size_t length, const std::string& alphabet);

}  // namespace devserver

#pragma once

#include <cstddef>
#include <string>

// Base64 (standard alphabet, "=" padding, no line breaks) of `length` bytes.
std::string base64_encode(const unsigned char* bytes, std::size_t length);

// True when the request key and IV both hold the 16 bytes AES-128 needs.
bool hasEncryptionKey();

// PKCS#7, AES-128-CBC with the request key and IV, base64. Gives "" (and a log line) when no
// usable key material has arrived yet; a real result is never empty.
std::string EncryptionAES(const std::string& text);

// Escapes every "+" as "%2B" for the URL.
std::string EncryptionForUTF8(const std::string& text);

// Takes the request key and IV from a reply's "ck", "ci" and "ct".
void parseEncryptKey(const std::string& keyText, const std::string& ivText, int keyNumber);

#pragma once

#include <cstdint>
#include <string>

namespace devserver {

// A small valid PNG (16 x 16, 8-bit RGB, one colour picked from the seed) for avatar URLs.
std::string avatarPng(uint32_t seed);

uint32_t crc32(const std::string& bytes);

}  // namespace devserver

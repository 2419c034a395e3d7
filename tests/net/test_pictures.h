#pragma once

#include <cstdint>
#include <string>

namespace et::testing {

// A PNG of one colour, encoded in memory.
std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace et::testing

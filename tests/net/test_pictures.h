#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace et::testing {

// A PNG of one colour, encoded in memory.
std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);
// A PNG of the given RGB pixels, rows top to bottom.
std::string rgbPng(int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace et::testing

#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace et::render {

// Straight-alpha RGBA pixels, rows top to bottom.
struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
};

// Decodes a PNG (or any format stb_image reads); nullopt with `error` set on failure.
std::optional<Rgba> decodeImageFile(const std::string& path, std::string& error);
// Copies any SDL surface into straight RGBA.
Rgba fromSurface(SDL_Surface* surface);
// Resizes with an area average when shrinking and bilinear weights when growing, in
// premultiplied alpha so transparent edges do not darken.
Rgba resample(const Rgba& src, int width, int height);
// A new RGBA32 surface holding the pixels; null on failure.
SDL_Surface* toSurface(const Rgba& img);

}  // namespace et::render

/*
 * Loads, converts and resizes images as tightly packed straight-alpha RGBA bytes. Files come in
 * through stb_image and SDL surfaces through a format conversion, and both end as an Rgba that
 * owns its pixels. Resizing runs in two passes, first across and then down, with weights worked
 * out once per column and once per row.
 */
#include "platform/sdl/render/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The implementation lives here; static so it cannot clash with the system libstb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace et::render {
namespace {

// Largest width or height accepted, checked from the header before memory for the pixels is taken.
constexpr int kMaxImageSide = 8192;

struct Tap {
  int index;
  float weight;
};

// For each output sample, the source samples it reads and their weights (summing to 1).
std::vector<std::vector<Tap>> taps(int src, int dst) {
  std::vector<std::vector<Tap>> out(dst);
  const double scale = static_cast<double>(src) / dst;
  for (int i = 0; i < dst; ++i) {
    auto& t = out[i];
    if (scale > 1) {
      // Shrinking: each output sample averages the source range it covers, weighted by overlap.
      // From 3 samples to 2 the scale is 1.5, so output 0 covers 0 to 1.5 and takes sample 0 at
      // 1/1.5 = 0.667 and sample 1 at 0.5/1.5 = 0.333.
      const double lo = i * scale, hi = (i + 1) * scale;
      for (int s = static_cast<int>(lo); s < src && s < hi; ++s) {
        const double cover = std::min(hi, s + 1.0) - std::max(lo, static_cast<double>(s));
        if (cover > 0) t.push_back({s, static_cast<float>(cover / scale)});
      }
    } else {
      // Growing: sample centres are lined up, then the two nearest are blended. From 2 samples to
      // 4, output 1 sits at 1.5 * 0.5 - 0.5 = 0.25, so it takes 0.75 of sample 0 and 0.25 of
      // sample 1. Output 0 would sit at -0.25 and is clamped to the edge.
      const double c = std::clamp((i + 0.5) * scale - 0.5, 0.0, src - 1.0);
      const int s0 = static_cast<int>(c);
      const int s1 = std::min(s0 + 1, src - 1);
      const double f = c - s0;
      t.push_back({s0, static_cast<float>(1 - f)});
      if (s1 != s0 && f > 0) t.push_back({s1, static_cast<float>(f)});
    }
  }
  return out;
}

}  // namespace

std::optional<Rgba> decodeImageFile(const std::string& path, std::string& error) {
  int w = 0, h = 0, comp = 0;
  if (!stbi_info(path.c_str(), &w, &h, &comp)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot read";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    error = "image too large";
    return std::nullopt;
  }
  // The 4 asks for RGBA whatever the file holds; `comp` still reports the file's own channel
  // count.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &comp, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
    return std::nullopt;
  }
  Rgba img;
  img.width = w;
  img.height = h;
  img.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

Rgba fromSurface(SDL_Surface* surface) {
  Rgba img;
  if (!surface) return img;
  // The conversion makes a new surface, freed below; the caller's surface stays the caller's.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!conv) return img;
  img.width = conv->w;
  img.height = conv->h;
  img.pixels.resize(static_cast<std::size_t>(conv->w) * conv->h * 4);
  SDL_LockSurface(conv);
  // Copied row by row because a surface row may be padded: `pitch` can exceed width * 4, while
  // Rgba rows have no gaps.
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(
        img.pixels.data() + static_cast<std::size_t>(y) * conv->w * 4,
        static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::size_t>(y) * conv->pitch,
        static_cast<std::size_t>(conv->w) * 4);
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
  return img;
}

Rgba resample(const Rgba& src, int width, int height) {
  Rgba out;
  if (src.width <= 0 || src.height <= 0 || width <= 0 || height <= 0) return out;
  if (width == src.width && height == src.height) return src;
  const auto tx = taps(src.width, width);
  const auto ty = taps(src.height, height);

  // Premultiplied float copy of the source.
  std::vector<float> pre(static_cast<std::size_t>(src.width) * src.height * 4);
  for (std::size_t i = 0; i < pre.size(); i += 4) {
    // Alpha is scaled to 0..1 while the colours keep their 0..255 range, which is why the last
    // pass clamps them to different limits.
    const float a = src.pixels[i + 3] / 255.0f;
    pre[i] = src.pixels[i] * a;
    pre[i + 1] = src.pixels[i + 1] * a;
    pre[i + 2] = src.pixels[i + 2] * a;
    pre[i + 3] = a;
  }
  // Horizontal pass.
  std::vector<float> mid(static_cast<std::size_t>(width) * src.height * 4, 0.0f);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < width; ++x) {
      float* d = &mid[(static_cast<std::size_t>(y) * width + x) * 4];
      for (const Tap& t : tx[x]) {
        const float* s = &pre[(static_cast<std::size_t>(y) * src.width + t.index) * 4];
        for (int k = 0; k < 4; ++k) d[k] += s[k] * t.weight;
      }
    }
  // Vertical pass, back to straight bytes.
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (const Tap& t : ty[y]) {
        const float* s = &mid[(static_cast<std::size_t>(t.index) * width + x) * 4];
        for (int k = 0; k < 4; ++k) acc[k] += s[k] * t.weight;
      }
      std::uint8_t* d = &out.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      // Dividing by alpha turns the colour straight again. Opaque red averaged equally with a
      // clear pixel gives 127.5 red at alpha 0.5, so the result is full red 255 with alpha 128.
      // Zero alpha has no colour to recover and gives black.
      const float a = std::clamp(acc[3], 0.0f, 1.0f);
      for (int k = 0; k < 3; ++k)
        d[k] = a > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(acc[k] / a, 0.0f, 255.0f)))
                     : 0;
      d[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  return out;
}

SDL_Surface* toSurface(const Rgba& img) {
  if (img.width <= 0 || img.height <= 0) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < img.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                img.pixels.data() + static_cast<std::size_t>(y) * img.width * 4,
                static_cast<std::size_t>(img.width) * 4);
  SDL_UnlockSurface(s);
  // The caller owns the surface and has to free it.
  return s;
}

}  // namespace et::render

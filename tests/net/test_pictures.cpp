/*
 * Builds PNG files in memory, so that tests need no picture files. The one-colour version fills a
 * pixel buffer and hands it to the general one, which encodes it with stb_image_write.
 */
#include "test_pictures.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace et::testing {

// rgb must hold width * height * 3 bytes, as the encoder reads that many unchecked.
std::string rgbPng(int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::string out;
  // The encoder passes its output to the callback, which appends it to out; width * 3 is the row
  // length in bytes, without padding.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
      },
      &out, width, height, 3, rgb.data(), width * 3);
  return out;
}

std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < px.size(); i += 3) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
  }
  return rgbPng(width, height, px);
}

}  // namespace et::testing

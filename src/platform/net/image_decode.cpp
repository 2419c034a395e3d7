/*
 * Turns encoded PNG or JPEG bytes into RGBA pixels with two calls on the same memory: the header
 * is read first for the dimensions, and a picture within `maxSide` then gets the full decode.
 * Failures leave through nullopt with a message in `error`; success does not touch `error`.
 */
#include "platform/net/image_decode.h"

#include <climits>

// Static, so it cannot clash with the renderer's copy or the system libstb. No file access:
// everything decoded here came over the network.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace et::net {

std::optional<ImageData> decodeImage(std::string_view bytes, int maxSide, std::string& error) {
  // stb takes the length as an int, so a longer buffer is refused before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "no picture";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int len = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than " +
            std::to_string(maxSide) + " x " + std::to_string(maxSide);
    return std::nullopt;
  }
  // The final 4 forces four channels whatever the file holds, so `comp` does not describe this
  // buffer.
  stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    error = std::string("cannot decode the picture: ") + (why ? why : "unknown");
    return std::nullopt;
  }
  ImageData img;
  img.width = w;
  img.height = h;
  // Widened before multiplying; 2048 x 2048 x 4 copies 16,777,216 bytes, after which stb's own
  // buffer can go.
  img.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return img;
}

}  // namespace et::net

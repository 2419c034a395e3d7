#include "platform/canvas/cairo/picture_file.h"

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

#include "platform/files/read_file.h"

namespace et {

constexpr int kMaxPictureSide = 8192;

std::optional<ImageData> decodePictureFile(const std::string& path, std::string& error) {
  // Read first, as a regular file of bounded size: a pipe or a device named as a picture must
  // not stall or flood the renderer.
  std::string bytes;
  if (!readRegularFile(path, kMaxPictureFileBytes, bytes, error)) return std::nullopt;
  const auto* data0 = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, comp = 0;
  if (!stbi_info_from_memory(data0, size, &w, &h, &comp)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot read";
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    error = "image too large";
    return std::nullopt;
  }
  unsigned char* data = stbi_load_from_memory(data0, size, &w, &h, &comp, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode";
    return std::nullopt;
  }
  ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace et

#pragma once

#include <optional>
#include <string>

#include "platform/services.h"

namespace et {

// Decodes a PNG or JPEG file into straight RGBA; nullopt with `error` set on failure or when a
// side exceeds 8192 pixels.
std::optional<ImageData> decodePictureFile(const std::string& path, std::string& error);

}  // namespace et

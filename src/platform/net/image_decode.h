#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace et::net {

// Decodes a PNG or JPEG held in memory into straight RGBA. Refuses pictures wider or taller than
// `maxSide` before decoding them; nullopt with `error` set on any failure.
std::optional<ImageData> decodeImage(std::string_view bytes, int maxSide, std::string& error);

}  // namespace et::net

#pragma once

#include <cstddef>
#include <string>

namespace et {

// Sizes beyond which a file is refused rather than read.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;
constexpr std::size_t kMaxScriptBytes = 16 << 20;
constexpr std::size_t kMaxArtFileBytes = 32 << 20;
constexpr std::size_t kMaxPictureFileBytes = 32 << 20;

// The whole of a regular file of at most `maxBytes`. Anything else (a folder, a pipe, a device,
// a larger file) is refused at once, without waiting for a writer or reading on and on; `error`
// is then the cause in a few words ("not a regular file", "larger than 1048576 bytes", or the
// system's reason).
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

// Standard input up to `maxBytes`; false (with `error`) when there is more.
bool readStdin(std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace et

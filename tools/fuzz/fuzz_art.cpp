// The art loader on arbitrary text: it must return, and agree with its own error list.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/art/art_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  et::SymbolLibrary library;
  std::vector<std::string> errors;
  const bool ok = et::loadArtText(text, "fuzz.json", library, errors);
  if (ok != errors.empty()) __builtin_trap();
  for (const auto& e : errors)
    if (e.rfind("fuzz.json", 0) != 0) __builtin_trap();
  return 0;
}

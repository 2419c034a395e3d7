// The settings reader on arbitrary text: it must return, one line per problem.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  et::parseSettings(text, "fuzz.json", problems);
  for (const auto& p : problems)
    if (p.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}

// The script reader on arbitrary text: it must return, and report every bad line as one line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const et::script::CommandTable table = et::script::CommandTable::standard();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const et::script::ParseResult r = et::script::parseScript(text, table);
  for (const auto& e : r.errors)
    if (e.rfind("script:", 0) != 0) __builtin_trap();
  return 0;
}

#include "engine/scene_routes.h"

#include <charconv>

namespace et {

// The back target each scene sets on entry; "pg1" (the hub) leaves it as it is.
const char* backOf(const std::string& scene) {
  if (scene == "pg2" || scene == "pg3" || scene == "pg5" || scene == "pg6" || scene == "pg7")
    return "pg1";
  if (scene == "pg4") return "pg2";
  return nullptr;
}

// "pg1" to "pg24" exactly: no leading zeros, nothing after the digits.
bool isSceneRoute(const std::string& name) {
  if (name.size() < 3 || name.size() > 4 || name.compare(0, 2, "pg") != 0) return false;
  if (name[2] == '0') return false;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 24;
}

}  // namespace et

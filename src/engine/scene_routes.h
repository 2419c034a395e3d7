#pragma once

#include <string>

namespace et {

// The back target each scene sets on entry, or null for the hub ("pg1" leaves it as it is).
const char* backOf(const std::string& scene);

// "pg1" to "pg24" exactly: no leading zeros, nothing after the digits.
bool isSceneRoute(const std::string& name);

}  // namespace et

#pragma once

#include <cstdint>
#include <string>

namespace et {

// 12000000 / seconds, rounded to the nearest whole number with halves up; 0 s counts as 1 s.
inline std::int64_t scoreFor(int seconds) {
  const std::int64_t t = seconds < 1 ? 1 : seconds;
  return (2 * std::int64_t{12000000} + t) / (2 * t);
}

}  // namespace et

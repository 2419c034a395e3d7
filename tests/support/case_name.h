#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace et::testing {

// The name of row `index` of a parametrised table, for test listings: the index, then the words
// and numbers of `text` joined by '_' (at most about 40 characters of them). The index keeps two
// rows with alike texts apart; a text of no letters or digits is named as such.
inline std::string caseName(std::size_t index, std::string_view text) {
  std::string name = std::to_string(index);
  bool gap = true;
  for (char ch : text) {
    if (name.size() >= 44) break;
    if (std::isalnum(static_cast<unsigned char>(ch))) {
      if (gap) name += '_';
      name += ch;
      gap = false;
    } else {
      gap = true;
    }
  }
  if (name.size() == std::to_string(index).size()) name += "_symbols_only";
  return name;
}

// The name of a case run once per game (a parameter 1, 2 or 3): game1, game2, game3.
inline std::string gameName(const ::testing::TestParamInfo<int>& info) {
  return "game" + std::to_string(info.param);
}

}  // namespace et::testing

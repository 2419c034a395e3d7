#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/art/art_loader.h"

namespace et {
namespace {

std::string readFixture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Seeded truncations, byte flips and structural splices of a valid file: the loader must
// return, and its answer must agree with its error list.
TEST(ArtFuzz, MutatedFilesNeverCrash) {
  const std::string base = readFixture(ET_ART_FIXTURES "/good.json");
  ASSERT_GT(base.size(), 100u);
  std::mt19937 rng(20240611);
  const std::string structural = "{}[]\",:$-+*/0123456789 \\\n";
  for (int i = 0; i < 400; ++i) {
    std::string text = base;
    auto at = [&] { return std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng); };
    switch (i % 4) {
      case 0:
        text.resize(at());
        break;
      case 1:
        for (int k = 0; k < 1 + i % 5; ++k)
          text[at()] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
        break;
      case 2:
        for (int k = 0; k < 1 + i % 3; ++k)
          text[at()] =
              structural[std::uniform_int_distribution<std::size_t>(0, structural.size() - 1)(rng)];
        break;
      default: {
        // Copy a random slice elsewhere: duplicate keys, misplaced objects, odd nesting.
        const std::size_t from = at(),
                          len = std::min<std::size_t>(text.size() - from, 1 + at() % 80);
        text.insert(at(), text.substr(from, len));
        break;
      }
    }
    SymbolLibrary lib;
    std::vector<std::string> errors;
    const bool ok = loadArtText(text, "fuzz.json", lib, errors);
    EXPECT_EQ(ok, errors.empty()) << "variant " << i;
    for (const std::string& e : errors) EXPECT_EQ(e.rfind("fuzz.json: ", 0), 0u) << e;
  }
}

}  // namespace
}  // namespace et

#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/symbol.h"

namespace et::art {

// What one instance of a symbol may become once everything it places is built, counted over all
// its frames at once. Art is read from files: a symbol that places itself, or places others that
// each place many more, must be refused at load, not found out by the stack or the memory.
constexpr std::uint64_t kMaxObjectsPerSymbol = 200000;  // shapes and placed instances
constexpr int kMaxPlacementDepth = 48;

// A symbol about to be added, and the entry (file and named symbol) it comes from.
struct FreshSymbol {
  const Symbol* symbol = nullptr;
  std::string file;
  std::string entry;
};

// Checks the fresh symbols together with those already in `library` for cycles and for the
// limits above. Returns the entries to leave out; each problem is one line "FILE: SYMBOL: what".
// Linear in the number of symbols and placements.
std::set<std::string> checkPlacements(const std::map<std::string, FreshSymbol>& fresh,
                                      const SymbolLibrary& library,
                                      std::vector<std::string>& errors);

}  // namespace et::art

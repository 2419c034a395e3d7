#pragma once

#include <string>
#include <vector>

#include "platform/symbol.h"

namespace et {

// What the art lacks for one placement of a puzzle behaviour (`symbol` is the placed symbol,
// `parent` the symbol that places it, `host` the one that places the parent; each may be null),
// one line each. Empty for a linkage that is no puzzle kind.
std::vector<std::string> checkPuzzlePlacement(const std::string& linkage,
                                              const Placement& placement, const Symbol& symbol,
                                              const Symbol* parent, const Symbol* host);

}  // namespace et

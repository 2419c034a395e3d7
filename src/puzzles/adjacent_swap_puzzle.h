#pragma once

#include <optional>
#include <string>
#include <vector>

namespace et {

// `pathArr`: for each slot 1 to n the slots it may swap with; entry 0 is a placeholder.
using PathTable = std::vector<std::vector<int>>;

// Reads "1: 2; 2: 1, 3; 3: 2" for a board of `slots` slots. Every slot needs a row, neighbours
// must be slots of the board, and the table must be symmetric. On a fault: nullopt and a line
// in `error`.
std::optional<PathTable> parsePathTable(const std::string& text, int slots, std::string& error);

bool neighbours(const PathTable& table, int from, int to);

}  // namespace et

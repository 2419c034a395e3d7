#include "puzzles/adjacent_swap_puzzle.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace et {
namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::optional<int> number(const std::string& text) {
  const std::string t = trim(text);
  int n = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return n;
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

}  // namespace

std::optional<PathTable> parsePathTable(const std::string& text, int slots, std::string& error) {
  if (slots < 1) {
    error = "a board needs at least one slot";
    return std::nullopt;
  }
  PathTable table(static_cast<std::size_t>(slots) + 1);
  std::vector<bool> seen(table.size(), false);
  for (const std::string& row : split(text, ';')) {
    if (trim(row).empty()) continue;
    const auto colon = row.find(':');
    const auto slot = number(row.substr(0, colon));
    if (colon == std::string::npos || !slot || *slot < 1 || *slot > slots) {
      error = "row '" + trim(row) + "' does not start with a slot 1-" + std::to_string(slots) +
              " and ':'";
      return std::nullopt;
    }
    if (seen[*slot]) {
      error = "slot " + std::to_string(*slot) + " has two rows";
      return std::nullopt;
    }
    seen[*slot] = true;
    const std::string list = row.substr(colon + 1);
    if (trim(list).empty()) continue;  // a slot with no neighbours
    for (const std::string& item : split(list, ',')) {
      const auto n = number(item);
      if (!n || *n < 1 || *n > slots || *n == *slot) {
        error = "slot " + std::to_string(*slot) + ": '" + trim(item) + "' is no other slot 1-" +
                std::to_string(slots);
        return std::nullopt;
      }
      table[*slot].push_back(*n);
    }
  }
  for (int s = 1; s <= slots; ++s) {
    if (!seen[s]) {
      error = "slot " + std::to_string(s) + " has no row";
      return std::nullopt;
    }
    for (int n : table[s])
      if (!neighbours(table, n, s)) {
        error = "slot " + std::to_string(s) + " lists " + std::to_string(n) + " but not back";
        return std::nullopt;
      }
  }
  return table;
}

bool neighbours(const PathTable& table, int from, int to) {
  if (from < 1 || from >= static_cast<int>(table.size())) return false;
  const auto& row = table[from];
  return std::find(row.begin(), row.end(), to) != row.end();
}

}  // namespace et

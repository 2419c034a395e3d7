#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace et::art {

// (path, message) pairs; the caller adds the file name.
using Problems = std::vector<std::pair<std::string, std::string>>;

bool isIdentifier(const std::string& s);

// Copy of `body` with template references replaced:
//  "$name"            -> the argument itself (any JSON type)
//  "$a * 2 + 1"       -> the value of the arithmetic expression (+ - * / and parentheses)
//  "cell_$i", "${a}x" -> text with the arguments spliced in ("$$" is a literal "$")
// Object keys that are exactly "$name" take a string argument's text.
// `budget` is what the result may still cost (a unit per value, and per 64 bytes of text); it is
// spent as the result grows, so an argument copied many times over stops with one problem
// instead of filling the memory.
nlohmann::json substitute(const nlohmann::json& body,
                          const std::map<std::string, nlohmann::json>& args,
                          const std::string& path, Problems& problems, std::size_t& budget);

}  // namespace et::art

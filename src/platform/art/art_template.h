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
nlohmann::json substitute(const nlohmann::json& body,
                          const std::map<std::string, nlohmann::json>& args,
                          const std::string& path, Problems& problems);

}  // namespace et::art

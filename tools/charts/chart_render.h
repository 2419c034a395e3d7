#pragma once

#include <optional>
#include <string>

namespace et::charts {

// Lays out a Graphviz graph with the `dot` program and returns the SVG, or nothing with one
// line in `error` (dot missing, or refusing the graph).
std::optional<std::string> renderSvg(const std::string& dotText, std::string& error);

}  // namespace et::charts

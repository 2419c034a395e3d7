#pragma once

#include <string>
#include <vector>

#include "platform/symbol.h"

namespace et::clips {

// What a clip behaviour expects of its art beyond its own params, stated so that a checker can
// walk every placement of the game art and prove it before anyone plays.
struct Requirement {
  enum class Kind {
    Child,         // a child placement `name` covers `frame`
    NoStops,       // no stop mark on frames `frame`..`last` (the clip must play through them)
    SiblingLabel,  // the holder has a sibling `name` whose symbol has the label `label`
  };
  Kind kind = Kind::Child;
  std::string name;
  int frame = 0;
  int last = 0;
  std::string label;

  static Requirement child(std::string n, int f) { return {Kind::Child, std::move(n), f, f, {}}; }
  static Requirement noStops(int from, int to) { return {Kind::NoStops, {}, from, to, {}}; }
  static Requirement sibling(std::string n, std::string l) {
    return {Kind::SiblingLabel, std::move(n), 0, 0, std::move(l)};
  }
};

// One line per requirement that `symbol` does not meet. Sibling requirements need the symbol
// that places the clip (`parent`); without it they are not checked.
std::vector<std::string> checkRequirements(const std::vector<Requirement>& needs,
                                           const Symbol& symbol, const Symbol* parent,
                                           const SymbolLibrary& library);

}  // namespace et::clips

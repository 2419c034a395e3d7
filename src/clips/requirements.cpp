/*
 * Compares a list of needs with symbol data alone, so no clip has to be built or played. Needs are
 * tested in list order and a failed one does not end the loop, so one call gathers the faults of
 * the whole list. Child and stop needs look at the symbol itself; a sibling need goes from the
 * parent's placements to the library.
 */
#include "clips/requirements.h"

#include <algorithm>

namespace et::clips {

std::vector<std::string> checkRequirements(const std::vector<Requirement>& needs,
                                           const Symbol& symbol, const Symbol* parent,
                                           const SymbolLibrary& library) {
  std::vector<std::string> problems;
  for (const Requirement& r : needs) {
    switch (r.kind) {
      case Requirement::Kind::Child: {
        const auto& ps = symbol.placements;
        const bool found = std::any_of(ps.begin(), ps.end(), [&](const Placement& p) {
          return p.name == r.name && p.covers(r.frame);
        });
        if (!found)
          problems.push_back(symbol.name + ": no child '" + r.name + "' on frame " +
                             std::to_string(r.frame));
        break;
      }
      case Requirement::Kind::NoStops:
        // Both ends count: noStops(2, 5) tests frames 2, 3, 4 and 5 and gives one line per stop
        // found. A range whose last frame lies before its first tests nothing.
        for (int f = r.frame; f <= r.last; ++f)
          if (symbol.stops.count(f))
            problems.push_back(symbol.name + ": stop mark on frame " + std::to_string(f) +
                               ", which the clip must play through (frames " +
                               std::to_string(r.frame) + "-" + std::to_string(r.last) + ")");
        break;
      case Requirement::Kind::SiblingLabel: {
        if (!parent) break;
        const auto& ps = parent->placements;
        auto it = std::find_if(ps.begin(), ps.end(),
                               [&](const Placement& p) { return p.name == r.name; });
        if (it == ps.end()) {
          problems.push_back(parent->name + ": no sibling '" + r.name + "' beside " + symbol.name);
          break;
        }
        // The label is judged only when the library returns a symbol for the sibling.
        const Symbol* s = library.find(it->symbol);
        if (s && !s->frameOf(r.label))
          problems.push_back(s->name + " (sibling '" + r.name + "'): no frame labelled '" +
                             r.label + "'");
        break;
      }
    }
  }
  return problems;
}

}  // namespace et::clips

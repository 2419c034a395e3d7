/*
 * Tests one placed puzzle symbol against the needs its kind derives from the placement's params,
 * and returns a line of text for each need not met. Each need is tried on the symbol it concerns:
 * the placed one, its parent, or the symbol that places the parent.
 */
#include "puzzles/placement_check.h"

#include "puzzles/puzzle_requirements.h"

namespace et {

namespace {

bool placesChild(const Symbol& s, const std::string& name, int frame) {
  for (const Placement& p : s.placements)
    if (p.name == name && (frame == 0 || p.covers(frame))) return true;
  return false;
}

bool meets(const Symbol& s, const Requirement& r) {
  int frame = r.frame == Requirement::kLastFrame ? s.totalFrames : r.frame;
  if (!r.label.empty()) {
    auto f = s.frameOf(r.label);
    if (!f) return false;
    // A label's own frame replaces the number in the requirement.
    frame = *f;
  }
  if (frame < 0 || frame > s.totalFrames) return false;
  return r.child.empty() || placesChild(s, r.child, frame);
}

}  // namespace

std::vector<std::string> checkPuzzlePlacement(const std::string& linkage,
                                              const Placement& placement, const Symbol& symbol,
                                              const Symbol* parent, const Symbol* host) {
  std::vector<std::string> faults;
  auto it = puzzleRequirements().find(linkage);
  if (it == puzzleRequirements().end()) return faults;
  for (const Requirement& r : it->second(placement.params, placement.name)) {
    const Symbol* where = &symbol;
    if (r.where == Requirement::Where::Sibling || r.where == Requirement::Where::Host)
      where = parent;
    if (r.where == Requirement::Where::HostSibling) where = host;
    // A null symbol counts as not meeting the need, so it falls through to the report.
    if (where && meets(*where, r)) continue;
    // A view may also sit inside its opener (an ending that carries its last close-up).
    if (r.where == Requirement::Where::Sibling && parent && host) {
      bool inside = false;
      // Both tests matter: the needed name must belong to the placement of this very parent, as
      // when `pz40` sits inside the symbol placed as `pz4`.
      for (const Placement& p : host->placements)
        if (p.name == r.child && p.symbol == parent->name) inside = true;
      if (inside) continue;
    }
    std::string what = r.child.empty() ? "" : "child '" + r.child + "'";
    if (!r.label.empty())
      what += (what.empty() ? "" : " on ") + std::string("label '") + r.label + "'";
    if (r.frame > 0) what += " on frame " + std::to_string(r.frame);
    if (r.frame == Requirement::kLastFrame) what += " on the last frame";
    faults.push_back(placement.name + " (" + linkage + "): needs " + what);
  }
  return faults;
}

}  // namespace et

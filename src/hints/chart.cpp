/*
 * Turns a progress model into three things to read: a Graphviz graph, a text listing and a few
 * summary figures. The graph and the figures share one index from a flag to the steps that can
 * give it, so an arrow or a depth is found by looking up each needed flag there. Steps go by their
 * position in the model's list, which also names their graph nodes.
 */
#include "hints/chart.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace et::hints {

namespace {

std::string join(const std::vector<std::string>& v, const char* sep = " ") {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : sep) + s;
  return out;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Everything a step can give: its own flags, a slot of its group, what a completion sets.
std::vector<std::string> allGives(const Step& s) {
  std::vector<std::string> g = s.gives;
  g.insert(g.end(), s.anyFree.begin(), s.anyFree.end());
  g.insert(g.end(), s.onComplete.begin(), s.onComplete.end());
  return g;
}

// Which steps give each flag.
std::map<std::string, std::vector<std::size_t>> producers(const ProgressModel& m) {
  std::map<std::string, std::vector<std::size_t>> out;
  for (std::size_t k = 0; k < m.steps().size(); ++k)
    for (const auto& f : allGives(m.steps()[k])) out[f].push_back(k);
  return out;
}

std::string label(const Step& s) {
  std::string l = s.id + "\\n" + (s.scene.empty() ? std::string("anywhere") : s.scene);
  if (!s.object.empty()) l += ": " + s.object;
  return l;
}

}  // namespace

std::string chartDot(const ProgressModel& m, const std::string& title) {
  std::ostringstream o;
  o << "digraph progress {\n"
    << "  graph [rankdir=TB, fontname=\"DejaVu Sans\", fontsize=14, label=" << quoted(title)
    << ", labelloc=t, nodesep=0.12, ranksep=0.28];\n"
    << "  node [shape=box, style=\"rounded,filled\", fontname=\"DejaVu Sans\", fontsize=9, "
       "fillcolor=\"#f4f1ea\", color=\"#7a6a50\", height=0.3];\n"
    << "  edge [color=\"#9a8a70\", arrowsize=0.5];\n";
  // Indexed by the number of the step's kind with no bounds check, so a new kind needs a colour
  // here, in the enum's order.
  const char* fills[] = {"#fde8c8", "#d8e8f8", "#f8d0d0", "#e0f0d8",
                         "#efe0f8", "#f0f0d0", "#e0e0e0"};
  const auto& steps = m.steps();
  auto node = [&](std::size_t k) {
    const Step& s = steps[k];
    // A step that gives no flag on the way to the ending is drawn dashed. Its style replaces the
    // default "rounded,filled", so its fill colour does not show.
    bool useful = false;
    for (const auto& f : allGives(s)) useful = useful || m.isRelevant(f);
    std::ostringstream n;
    n << "s" << k << " [label=" << quoted(label(s)) << ", fillcolor=\""
      << fills[static_cast<int>(s.kind)] << "\"" << (useful ? "" : ", style=\"rounded,dashed\"")
      << "];";
    return n.str();
  };
  // Each step names its scene; the ways between scenes that open stand as their own nodes.
  for (std::size_t k = 0; k < steps.size(); ++k) o << "  " << node(k) << "\n";
  // Passages without needs get no node, and for want of needs they get no edges below either, so
  // no arrow points at an undeclared `w` node.
  for (std::size_t p = 0; p < m.passages().size(); ++p)
    if (!m.passages()[p].needs.empty())
      o << "  w" << p << " [shape=cds, fillcolor=\"#ffffff\", label="
        << quoted("way " + m.passages()[p].from + " to " + m.passages()[p].to) << "];\n";
  o << "  ending [shape=doubleoctagon, fillcolor=\"#ffe27a\", fontsize=12, label=\"ending\"];\n";
  const auto prod = producers(m);
  std::set<std::string> edges;
  // Two nodes may be tied by several flags; the set lets each arrow through once.
  auto edge = [&](const std::string& a, const std::string& b) {
    if (edges.insert(a + " -> " + b).second) o << "  " << a << " -> " << b << ";\n";
  };
  // `self` keeps a step that needs a flag it also gives from pointing at itself. Passages and the
  // ending pass `steps.size()`, an index no step has. A flag without a producer draws nothing.
  auto fromProducers = [&](const std::vector<std::string>& needs, const std::string& to,
                           std::size_t self) {
    for (const auto& f : needs) {
      auto it = prod.find(f);
      if (it == prod.end()) continue;
      for (std::size_t p : it->second)
        if (p != self) edge("s" + std::to_string(p), to);
    }
  };
  for (std::size_t k = 0; k < steps.size(); ++k)
    fromProducers(steps[k].needs, "s" + std::to_string(k), k);
  for (std::size_t p = 0; p < m.passages().size(); ++p)
    fromProducers(m.passages()[p].needs, "w" + std::to_string(p), steps.size());
  fromProducers(m.goal(), "ending", steps.size());
  o << "}\n";
  return o.str();
}

std::string describe(const ProgressModel& m) {
  std::ostringstream o;
  o << "game " << m.game() << ": " << m.steps().size() << " steps, goal " << join(m.goal()) << "\n";
  for (const Step& s : m.steps()) {
    o << s.id << " [" << kindName(s.kind) << "] scene=" << (s.scene.empty() ? "-" : s.scene)
      << " object=" << s.object;
    if (s.windowItem || s.windowFrame) o << " window=" << s.windowFrame << "/i" << s.windowItem;
    if (!s.opener.empty()) o << " opener=" << s.opener;
    o << "\n   needs: " << join(s.needs) << (s.fresh.empty() ? "" : " | fresh: " + join(s.fresh))
      << (s.anyFree.empty() ? "" : " | anyFree: " + join(s.anyFree))
      << "\n   gives: " << join(s.gives)
      << (s.onComplete.empty() ? "" : " | complete: " + join(s.onComplete))
      << (s.usesUp.empty() ? "" : " | usesUp: " + join(s.usesUp)) << "\n";
  }
  for (const Passage& p : m.passages())
    o << "passage " << p.from << " -> " << p.to << " via " << p.via << " needs " << join(p.needs)
      << (p.fresh.empty() ? "" : " fresh " + join(p.fresh)) << "\n";
  return o.str();
}

ChartFigures figures(const ProgressModel& m, const Gamevar& start, const std::string& scene) {
  ChartFigures f;
  f.steps = static_cast<int>(m.steps().size());
  f.availableAtStart = static_cast<int>(m.available(start, scene).size());
  const auto prod = producers(m);
  const auto& steps = m.steps();
  // The depth of each step: one more than the deepest thing it waits for, where a flag is
  // there as soon as its first producer is done and a scene as soon as its cheapest way in is
  // open. Found by relaxing from "never" until nothing changes.
  constexpr int kNever = 1 << 20;
  std::vector<int> depth(steps.size(), kNever);
  std::map<std::string, int> way;
  for (const auto& sc : m.scenes()) way[sc] = kNever;
  // The first scene in the model's order is where depths begin, at 0. The `scene` argument counts
  // just for the steps available at the start.
  if (!m.scenes().empty()) way[m.scenes().front()] = 0;
  // A flag waits for its quickest producer: depths 2 and 5 give 2. One that no step gives stays at
  // kNever.
  auto flagAt = [&](const std::string& flag) {
    auto it = prod.find(flag);
    int best = kNever;
    if (it != prod.end())
      for (std::size_t p : it->second) best = std::min(best, depth[p]);
    return best;
  };
  // Steps and passages wait for each other, so one pass is not enough. Depths only fall, which
  // ends the loop.
  for (bool changed = true; changed;) {
    changed = false;
    // Walking adds no depth: a passage from a scene at 1 that needs a flag at 3 opens its far side
    // at 3.
    for (const Passage& p : m.passages()) {
      int d = way.count(p.from) ? way[p.from] : kNever;
      for (const auto& need : p.needs) d = std::max(d, flagAt(need));
      if (d < way[p.to]) way[p.to] = d, changed = true;
    }
    for (std::size_t k = 0; k < steps.size(); ++k) {
      // A step in a scene at depth 1 whose needs come at 2 and 4 gets depth 5. One that waits for
      // something still at kNever is left alone.
      int d = steps[k].scene.empty() ? 0 : way[steps[k].scene];
      for (const auto& need : steps[k].needs) d = std::max(d, flagAt(need));
      if (d < kNever && d + 1 < depth[k]) depth[k] = d + 1, changed = true;
    }
  }
  // The ending waits for its slowest flag. A goal flag that no chain reaches makes this 1048576;
  // an empty goal leaves 0.
  for (const auto& g : m.goal()) f.longestChain = std::max(f.longestChain, flagAt(g));
  return f;
}

}  // namespace et::hints

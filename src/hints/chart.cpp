#include "hints/chart.h"

#include <algorithm>
#include <functional>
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
  const char* fills[] = {"#fde8c8", "#d8e8f8", "#f8d0d0", "#e0f0d8",
                         "#efe0f8", "#f0f0d0", "#e0e0e0"};
  const auto& steps = m.steps();
  auto node = [&](std::size_t k) {
    const Step& s = steps[k];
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
  for (std::size_t p = 0; p < m.passages().size(); ++p)
    if (!m.passages()[p].needs.empty())
      o << "  w" << p << " [shape=cds, fillcolor=\"#ffffff\", label="
        << quoted("way " + m.passages()[p].from + " to " + m.passages()[p].to) << "];\n";
  o << "  ending [shape=doubleoctagon, fillcolor=\"#ffe27a\", fontsize=12, label=\"ending\"];\n";
  const auto prod = producers(m);
  std::set<std::string> edges;
  auto edge = [&](const std::string& a, const std::string& b) {
    if (edges.insert(a + " -> " + b).second) o << "  " << a << " -> " << b << ";\n";
  };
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
  std::map<std::size_t, int> depth;
  std::set<std::size_t> busy;
  // Longest chain of steps ending in step k, counting the steps that give what it needs.
  std::function<int(std::size_t)> chain = [&](std::size_t k) -> int {
    if (auto it = depth.find(k); it != depth.end()) return it->second;
    if (!busy.insert(k).second) return 0;
    int best = 0;
    for (const auto& need : steps[k].needs) {
      auto it = prod.find(need);
      if (it == prod.end()) continue;
      int shortest = -1;  // the need is met by whichever producer comes first
      for (std::size_t p : it->second)
        if (p != k) shortest = shortest < 0 ? chain(p) : std::min(shortest, chain(p));
      best = std::max(best, shortest);
    }
    busy.erase(k);
    return depth[k] = best + 1;
  };
  for (const auto& g : m.goal()) {
    auto it = prod.find(g);
    if (it == prod.end()) continue;
    for (std::size_t p : it->second) f.longestChain = std::max(f.longestChain, chain(p));
  }
  return f;
}

}  // namespace et::hints

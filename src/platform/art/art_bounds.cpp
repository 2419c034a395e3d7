/*
 * Walks the symbols that fresh art places inside one another and returns the entries to leave out
 * because they loop, expand too far or nest too deep. Each fresh symbol starts a depth-first walk
 * over an explicit stack of frames; a finished symbol's totals are kept in a map by name and added
 * to its parent's frame. Limits are judged when a frame finishes, so children must be done before
 * their parents.
 */
#include "platform/art/art_bounds.h"

#include <algorithm>

namespace et::art {
namespace {

enum class State { unseen, active, done };

struct Info {
  State state = State::unseen;
  // Counted per placement, not per distinct symbol: a child with 10 graphics placed 3 times adds 3
  // * (1 + 10) = 33.
  std::uint64_t objects = 0;  // saturates just above the limit
  int depth = 0;
};

struct Frame {
  std::string name;
  const Symbol* symbol;
  std::size_t next = 0;
  std::uint64_t objects = 0;
  int depth = 0;
};

// Stopping at the limit plus one still tells "over" from "exactly at the limit", and keeps
// repeated doubling through nested symbols from wrapping round.
std::uint64_t capped(std::uint64_t a, std::uint64_t b) {
  return std::min(a + b, kMaxObjectsPerSymbol + 1);
}

}  // namespace

std::set<std::string> checkPlacements(const std::map<std::string, FreshSymbol>& fresh,
                                      const SymbolLibrary& library,
                                      std::vector<std::string>& errors) {
  std::set<std::string> rejected;
  std::map<std::string, Info> info;
  // A fresh symbol hides a library one of the same name.
  const auto lookup = [&](const std::string& name) -> const Symbol* {
    if (auto it = fresh.find(name); it != fresh.end()) return it->second.symbol;
    return library.find(name);
  };
  const auto ownerOf = [&](const std::string& name) -> const FreshSymbol* {
    auto it = fresh.find(name);
    return it == fresh.end() ? nullptr : &it->second;
  };
  const auto refuse = [&](const FreshSymbol& f, const std::string& what) {
    // An entry gets one error, its first, however many of its symbols fail.
    if (rejected.insert(f.entry).second) errors.push_back(f.file + ": " + f.entry + ": " + what);
  };
  const auto isRejected = [&](const std::string& name) {
    const FreshSymbol* f = ownerOf(name);
    return f && rejected.count(f->entry) > 0;
  };

  // Depth first without recursion: a chain of placements may be as long as the files are.
  for (const auto& [rootName, rootFresh] : fresh) {
    if (info[rootName].state != State::unseen) continue;
    std::vector<Frame> stack;
    info[rootName].state = State::active;
    stack.push_back({rootName, rootFresh.symbol});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.next < top.symbol->placements.size()) {
        const std::string& child = top.symbol->placements[top.next++].symbol;
        top.objects = capped(top.objects, 1);
        const Symbol* sym = lookup(child);
        if (!sym) continue;  // reported where it is placed
        Info& ci = info[child];
        // Active means still on the stack, so the search below finds the child. With A, B, C
        // stacked and C placing B, the chain reads "B -> C -> B".
        if (ci.state == State::active) {
          std::string chain;
          std::size_t from = stack.size();
          while (from > 0 && stack[from - 1].name != child) --from;
          for (std::size_t i = from - 1; i < stack.size(); ++i) chain += stack[i].name + " -> ";
          chain += child;
          for (std::size_t i = from - 1; i < stack.size(); ++i)
            if (const FreshSymbol* f = ownerOf(stack[i].name)) {
              refuse(*f, "places itself (" + chain + ")");
              break;  // one line per cycle; leaving out one entry breaks it
            }
          continue;
        }
        if (ci.state == State::done) {
          // A refused child adds nothing beyond the placement itself, so its parents are not
          // refused for the same excess.
          if (!isRejected(child)) {
            top.objects = capped(top.objects, ci.objects);
            top.depth = std::max(top.depth, ci.depth);
          }
          continue;
        }
        ci.state = State::active;
        // The push may move the frames, so `top` must not be used after it; `next` has already
        // advanced, and the parent resumes at its following placement.
        stack.push_back({child, sym});
        continue;
      }
      Info& mine = info[top.name];
      mine.state = State::done;
      mine.objects = capped(top.objects, top.symbol->graphics.size());
      // A symbol that places nothing has depth 1.
      mine.depth = top.depth + 1;
      if (const FreshSymbol* f = ownerOf(top.name); f && !rejected.count(f->entry)) {
        if (mine.objects > kMaxObjectsPerSymbol)
          refuse(*f, "'" + top.name + "' expands to more than " +
                         std::to_string(kMaxObjectsPerSymbol) + " shapes and placed symbols");
        else if (mine.depth > kMaxPlacementDepth)
          refuse(*f, "'" + top.name + "' nests placed symbols deeper than " +
                         std::to_string(kMaxPlacementDepth) + " levels");
      }
      // Read before the pop, which destroys the frame `top` refers to.
      const bool bad = isRejected(top.name);
      const std::uint64_t objects = mine.objects;
      const int depth = mine.depth;
      stack.pop_back();
      if (!stack.empty() && !bad) {
        stack.back().objects = capped(stack.back().objects, objects);
        stack.back().depth = std::max(stack.back().depth, depth);
      }
    }
  }
  return rejected;
}

}  // namespace et::art

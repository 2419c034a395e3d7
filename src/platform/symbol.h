#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace et {

// Transform of a timeline child at one keyframe. With `tween`, values move linearly to the next
// key; otherwise they hold until it.
struct Keyframe {
  int frame = 1;
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool tween = false;
};

// A child that the timeline places on frames [from, to] of its parent.
struct Placement {
  int depth = 0;
  std::string name;            // instance name, may be empty
  std::string symbol;          // symbol to instantiate
  int from = 1, to = 1;        // span, inclusive
  std::vector<Keyframe> keys;  // sorted by frame, first at `from`
  std::string className;       // behaviour linkage for this instance; empty: the symbol's
  std::map<std::string, std::string> params;  // instance data handed to the behaviour
  std::optional<bool> mouseEnabled, mouseChildren, handCursor;

  bool covers(int frame) const { return frame >= from && frame <= to; }
  // The child's look on `frame`: the last key at or before it, tweened towards the next one if
  // it asks to. Needs at least one key.
  Keyframe lookAt(int frame) const;
};

struct Symbol {
  std::string name;
  std::string linkage;  // behaviour class; empty: plain clip
  int totalFrames = 1;
  std::map<std::string, int> labels;
  std::set<int> stops;
  std::vector<Shape> graphics;
  std::vector<Placement> placements;  // sorted by depth

  std::optional<int> frameOf(const std::string& label) const;
  // Label of the latest labelled frame at or before `frame`; empty if none.
  std::string labelAt(int frame) const;
};

class SymbolLibrary {
 public:
  void add(Symbol symbol);
  const Symbol* find(const std::string& name) const;
  std::shared_ptr<const Symbol> share(const std::string& name) const;
  bool contains(const std::string& name) const { return find(name) != nullptr; }
  const std::map<std::string, std::shared_ptr<const Symbol>>& all() const { return symbols_; }

 private:
  std::map<std::string, std::shared_ptr<const Symbol>> symbols_;
};

}  // namespace et

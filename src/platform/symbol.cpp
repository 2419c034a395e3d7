/*
 * Answers lookups on a symbol's timeline, from label to frame and back, finds symbols by name, and
 * works out a child's transform on a given frame.
 */
#include "platform/symbol.h"

namespace et {

std::optional<int> Symbol::frameOf(const std::string& label) const {
  auto it = labels.find(label);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

std::string Symbol::labelAt(int frame) const {
  const std::string* best = nullptr;
  int bestFrame = 0;
  for (const auto& [label, f] : labels) {
    // The strict comparison lets the alphabetically first of two labels on one frame win; labels
    // on frame 0 or below are never chosen.
    if (f <= frame && f > bestFrame) {
      best = &label;
      bestFrame = f;
    }
  }
  return best ? *best : std::string();
}

void SymbolLibrary::add(Symbol symbol) {
  // The key is copied before the move can empty it. Adding a name again replaces the entry, while
  // holders from share() keep the old symbol.
  std::string key = symbol.name;
  symbols_[key] = std::make_shared<const Symbol>(std::move(symbol));
}

const Symbol* SymbolLibrary::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const Symbol> SymbolLibrary::share(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : it->second;
}

Keyframe Placement::lookAt(int frame) const {
  std::size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
  Keyframe v = keys[k];
  if (v.tween && k + 1 < keys.size() && frame > v.frame) {
    const Keyframe& n = keys[k + 1];
    // The divisor is positive, since the search stopped with the next key after frame: keys at 1
    // and 11 give t = 0.5 on frame 6.
    const double t = static_cast<double>(frame - v.frame) / (n.frame - v.frame);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    v.x = lerp(v.x, n.x);
    v.y = lerp(v.y, n.y);
    v.scaleX = lerp(v.scaleX, n.scaleX);
    v.scaleY = lerp(v.scaleY, n.scaleY);
    v.rotation = lerp(v.rotation, n.rotation);
    v.alpha = lerp(v.alpha, n.alpha);
  }
  return v;
}

}  // namespace et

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
    if (f <= frame && f > bestFrame) {
      best = &label;
      bestFrame = f;
    }
  }
  return best ? *best : std::string();
}

void SymbolLibrary::add(Symbol symbol) {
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

}  // namespace et

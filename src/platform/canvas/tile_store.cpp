#include "platform/canvas/tile_store.h"

#include <algorithm>

namespace et {

void TileStore::beginFrame(int slots) {
  ++frame_;
  const auto n = static_cast<std::size_t>(std::clamp(slots, 0, limit_));
  if (n != slots_.size()) {
    slots_.assign(n, Slot{});
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    table_.assign(size, -1);
    dropAll();
  }
}

void TileStore::dropAll() {
  for (Slot& s : slots_) s = Slot{};
  head_ = tail_ = -1;
  filled_ = 0;
  std::fill(table_.begin(), table_.end(), -1);
  seen_.clear();
}

void TileStore::unlink(int s) {
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  (slot.prev >= 0 ? slots_[static_cast<std::size_t>(slot.prev)].next : head_) = slot.next;
  (slot.next >= 0 ? slots_[static_cast<std::size_t>(slot.next)].prev : tail_) = slot.prev;
  slot.prev = slot.next = -1;
}

void TileStore::pushBack(int s) {
  Slot& slot = slots_[static_cast<std::size_t>(s)];
  slot.prev = tail_;
  slot.next = -1;
  (tail_ >= 0 ? slots_[static_cast<std::size_t>(tail_)].next : head_) = s;
  tail_ = s;
}

std::size_t TileStore::place(const PaintDigest& name) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t at = name.lo & mask;
  while (table_[at] >= 0 && !(slots_[static_cast<std::size_t>(table_[at])].name == name))
    at = (at + 1) & mask;
  return at;
}

void TileStore::unplace(std::size_t at) {
  // Moves back the names after it that would no longer be found past the gap.
  const std::size_t mask = table_.size() - 1;
  table_[at] = -1;
  for (std::size_t next = (at + 1) & mask; table_[next] >= 0; next = (next + 1) & mask) {
    const std::size_t home = slots_[static_cast<std::size_t>(table_[next])].name.lo & mask;
    if (((next - home) & mask) >= ((next - at) & mask)) {
      table_[at] = table_[next];
      table_[next] = -1;
      at = next;
    }
  }
}

int TileStore::find(const PaintDigest& name) {
  if (slots_.empty()) return -1;
  const int s = table_[place(name)];
  if (s < 0) return -1;
  unlink(s);
  pushBack(s);
  ++hits_;
  return s;
}

int TileStore::admit(const PaintDigest& name) {
  if (slots_.empty() || table_[place(name)] >= 0) return -1;
  auto [it, fresh] = seen_.try_emplace(name, frame_);
  const std::uint64_t last = it->second;
  it->second = frame_;
  if (fresh || frame_ - last > kReuseFrames) {
    if (seen_.size() > kMaxSeen)
      std::erase_if(seen_, [this](const auto& e) { return frame_ - e.second > kReuseFrames; });
    if (seen_.size() > kMaxSeen) seen_.clear();
    return -1;
  }
  int s = filled_ < static_cast<int>(slots_.size()) ? filled_++ : head_;
  if (slots_[static_cast<std::size_t>(s)].used) {
    unplace(place(slots_[static_cast<std::size_t>(s)].name));
    unlink(s);
  }
  slots_[static_cast<std::size_t>(s)].name = name;
  slots_[static_cast<std::size_t>(s)].used = true;
  pushBack(s);
  table_[place(name)] = s;
  ++stores_;
  return s;
}

}  // namespace et

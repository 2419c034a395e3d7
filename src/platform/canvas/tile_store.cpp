#include "platform/canvas/tile_store.h"

#include <algorithm>

namespace et {

void TileStore::beginFrame(int slots) {
  ++frame_;
  const auto n = static_cast<std::size_t>(std::clamp(slots, 0, limit_));
  if (n != slots_.size()) {
    slots_.assign(n, Slot{});
    dropAll();
  }
}

void TileStore::dropAll() {
  for (Slot& s : slots_) s = Slot{};
  head_ = tail_ = -1;
  filled_ = 0;
  where_.clear();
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

int TileStore::find(const PaintDigest& name) {
  auto it = where_.find(name);
  if (it == where_.end()) return -1;
  unlink(it->second);
  pushBack(it->second);
  ++hits_;
  return it->second;
}

int TileStore::admit(const PaintDigest& name) {
  if (slots_.empty() || where_.count(name)) return -1;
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
    where_.erase(slots_[static_cast<std::size_t>(s)].name);
    unlink(s);
  }
  slots_[static_cast<std::size_t>(s)].name = name;
  slots_[static_cast<std::size_t>(s)].used = true;
  pushBack(s);
  where_[name] = s;
  ++stores_;
  return s;
}

}  // namespace et

/*
 * Keeps painted tiles in a fixed number of slots and finds them by content digest through an
 * open-addressed table. A lookup that misses can be followed by an admit, which grants a slot only
 * to a name seen recently. The frame counter measures recency of sightings, while a separate use
 * counter picks the slot to evict.
 */
#include "platform/canvas/tile_store.h"

#include <algorithm>

namespace et {

void TileStore::beginFrame(int slots) {
  ++frame_;
  const auto n = static_cast<std::size_t>(std::clamp(slots, 0, limit_));
  if (n != used_.size()) {
    used_.assign(n, 0);
    names_.assign(n, PaintDigest{});
    // At least half the places stay empty, so probing ends; 9 slots give 32 places.
    std::size_t size = 16;
    while (size < 2 * n) size *= 2;
    table_.assign(size, Entry{});
    dropAll();
  }
}

void TileStore::dropAll() {
  std::fill(used_.begin(), used_.end(), 0);
  std::fill(table_.begin(), table_.end(), Entry{});
  uses_ = 0;
  seen_.clear();
}

void TileStore::unplace(std::size_t at) {
  // Moves back the names after it that would no longer be found past the gap.
  const std::size_t mask = table_.size() - 1;
  table_[at].slot = -1;
  for (std::size_t next = (at + 1) & mask; table_[next].slot >= 0; next = (next + 1) & mask) {
    const std::size_t home = table_[next].name.lo & mask;
    if (((next - home) & mask) >= ((next - at) & mask)) {
      table_[at] = table_[next];
      table_[next].slot = -1;
      at = next;
    }
  }
}

int TileStore::leastRecentlyUsed() {
  // Only a tile worth keeping gets here, once it has been painted: the scan is small beside that.
  return static_cast<int>(std::min_element(used_.begin(), used_.end()) - used_.begin());
}

int TileStore::admit(const PaintDigest& name) {
  if (used_.empty() || table_[place(name)].slot >= 0) return -1;
  auto [it, fresh] = seen_.try_emplace(name, frame_);
  const std::uint64_t last = it->second;
  it->second = frame_;
  // With a limit of 96, a name seen in frame 10 is kept in frame 106 but not in 107.
  if (fresh || frame_ - last > kReuseFrames) {
    if (seen_.size() > kMaxSeen)
      std::erase_if(seen_, [this](const auto& e) { return frame_ - e.second > kReuseFrames; });
    if (seen_.size() > kMaxSeen) seen_.clear();
    return -1;
  }
  const int s = leastRecentlyUsed();
  const auto i = static_cast<std::size_t>(s);
  // The old name is looked up to free its place, so this must precede overwriting it.
  if (used_[i] != 0) unplace(place(names_[i]));
  names_[i] = name;
  used_[i] = ++uses_;
  table_[place(name)] = Entry{name, s};
  ++stores_;
  return s;
}

}  // namespace et

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics.h"

namespace et {

// Finished tiles kept by what they show: the painter names a tile by a digest of everything
// painted in it, and a tile named as one kept before is a copy of it. The pixels live in the
// canvas's tile slots; this decides which slot holds which name.
//
// Periodic animations repeat their tiles; others never do, and keeping each of their tiles would
// push the periodic ones out. So a tile is kept only when its name was last seen at most
// kReuseFrames frames before, and the least recently used kept tile makes room.
class TileStore {
 public:
  static constexpr std::uint64_t kReuseFrames = 96;  // 4 s at 24 frames a second
  static constexpr std::size_t kMaxSeen = 8192;

  // Starts a frame; `slots`: how many tiles the canvas can hold (a change drops them all).
  void beginFrame(int slots);
  // Uses at most this many of the canvas's slots.
  void limit(int slots) { limit_ = slots; }
  // The slot holding the tile of this name, or -1. Inline: a frame looks up each of its tiles.
  int find(const PaintDigest& name) {
    if (used_.empty()) return -1;
    const int s = table_[place(name)].slot;
    if (s < 0) return -1;
    used_[static_cast<std::size_t>(s)] = ++uses_;
    ++hits_;
    return s;
  }
  // A slot to copy the tile of this name into, or -1 when it is not worth keeping.
  int admit(const PaintDigest& name);
  void dropAll();

  long hits() const { return hits_; }
  long stores() const { return stores_; }

 private:
  struct Hash {
    std::size_t operator()(const PaintDigest& d) const {
      return static_cast<std::size_t>(d.lo ^ (d.hi << 1));
    }
  };
  // A place of the table: the name, kept here so a lookup reads one place, not a slot too.
  struct Entry {
    PaintDigest name;
    int slot = -1;  // -1: empty
  };
  // Open addressing by name: the place of `name`, or the empty place it would take.
  std::size_t place(const PaintDigest& name) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t at = name.lo & mask;
    while (table_[at].slot >= 0 && !(table_[at].name == name)) at = (at + 1) & mask;
    return at;
  }
  void unplace(std::size_t at);
  // The slot used longest ago, or the next never used.
  int leastRecentlyUsed();

  std::uint64_t frame_ = 0;
  int limit_ = 1 << 30;
  // Per slot: when it was last found or filled (0: never), by a count of uses. Stamping a use
  // is one store, where a list in order of use would touch three slots per lookup.
  std::vector<std::uint64_t> used_;
  std::vector<PaintDigest> names_;
  std::uint64_t uses_ = 0;
  std::vector<Entry> table_;
  std::unordered_map<PaintDigest, std::uint64_t, Hash> seen_;  // name -> frame last seen
  long hits_ = 0, stores_ = 0;
};

}  // namespace et

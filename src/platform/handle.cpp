/*
 * Keeps one process-wide table that turns a slot number and a generation into an object pointer.
 * acquire fills a slot, and release empties it and raises its generation, so lookup answers null
 * for a pair taken before the release.
 */
#include "platform/handle.h"

namespace et {

std::vector<ObjectSlots::Entry>& ObjectSlots::entries() {
  static std::vector<Entry> e(1);  // slot 0 is never handed out
  return e;
}

std::vector<std::uint32_t>& ObjectSlots::freeList() {
  static std::vector<std::uint32_t> f;
  return f;
}

std::uint32_t ObjectSlots::acquire(DisplayObject* obj, std::uint32_t& generation) {
  auto& e = entries();
  std::uint32_t slot;
  if (!freeList().empty()) {
    slot = freeList().back();
    freeList().pop_back();
  } else {
    slot = static_cast<std::uint32_t>(e.size());
    e.push_back({});
  }
  e[slot].obj = obj;
  // A reused slot carries the generation release left in it: after its first release it comes back
  // with 2.
  generation = e[slot].generation;
  return slot;
}

void ObjectSlots::release(std::uint32_t slot) {
  auto& e = entries();
  if (slot == 0 || slot >= e.size()) return;
  e[slot].obj = nullptr;
  ++e[slot].generation;
  if (e[slot].generation == 0) e[slot].generation = 1;  // 0 means "no object" in a handle
  freeList().push_back(slot);
}

DisplayObject* ObjectSlots::lookup(std::uint32_t slot, std::uint32_t generation) {
  const auto& e = entries();
  if (slot == 0 || slot >= e.size() || e[slot].generation != generation) return nullptr;
  return e[slot].obj;
}

}  // namespace et

#pragma once

#include <cstdint>
#include <vector>

namespace et {

class DisplayObject;

// Slot table behind Handle: an object takes a slot when made and bumps its generation when it
// dies, so every handle to it turns empty at once.
class ObjectSlots {
 public:
  static std::uint32_t acquire(DisplayObject* obj, std::uint32_t& generation);
  static void release(std::uint32_t slot);
  static DisplayObject* lookup(std::uint32_t slot, std::uint32_t generation);

 private:
  struct Entry {
    DisplayObject* obj = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Entry>& entries();
  static std::vector<std::uint32_t>& freeList();
};

// Weak, generation-checked reference to a display object.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* obj);  // NOLINT: implicit on purpose, like a pointer
  T* get() const;
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Handle& o) const {
    return slot_ == o.slot_ && generation_ == o.generation_;
  }
  template <typename U>
  Handle<U> as() const;

 private:
  template <typename U>
  friend class Handle;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace et

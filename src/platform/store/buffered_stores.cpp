/*
 * Holds the content of each store in memory and tracks what the disk still lacks: a set of dirty
 * keys and a pending clear per store. A commit first asks ready(), gathers one part from each
 * store with something to add, hands the batch to persist(), and only on success calls settled()
 * to forget the tracked changes. Because a failed persist() changes nothing here, the next commit
 * builds its batch from the same state plus whatever was written since. Stores call back into
 * their owner for clear() and flush(), so either one commits all the stores, not just its own.
 */
#include "platform/store/buffered_stores.h"

#include "platform/store/crash_probe.h"

namespace et {

std::size_t StoreBatch::changeCount() const {
  std::size_t n = 0;
  for (const Part& p : parts) n += p.changes.size();
  return n;
}

class BufferedStores::Store final : public KeyValueStore {
 public:
  Store(BufferedStores& owner, bool detached) : owner_(owner), detached_(detached) {}

  StoreValue read(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? StoreValue{} : it->second;
  }
  void write(const std::string& key, StoreValue value) override {
    if (std::holds_alternative<std::monostate>(value))
      values_.erase(key);
    else
      values_[key] = std::move(value);
    // A removed key is marked too: pending() then reads monostate for it, which tells the backend
    // to delete the row.
    dirty_.insert(key);
    written_ = true;
  }
  void clear() override {
    values_.clear();
    // Earlier dirty keys can go, since the wipe covers their rows. After write a, clear, write b,
    // a failed commit leaves clearFirst with b alone.
    dirty_.clear();
    clearPending_ = true;
    owner_.commit();
  }
  void flush() override { owner_.commit(); }
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return {values_.begin(), values_.end()};
  }

  void loaded(const std::string& key, StoreValue v) { values_[key] = std::move(v); }
  bool detached() const { return detached_; }
  std::size_t dirtyCount() const { return dirty_.size(); }
  bool clearPending() const { return clearPending_; }

  // What this store adds to the next commit; false when it has nothing to add.
  bool pending(const std::string& name, StoreBatch::Part& part) const {
    // clear() does not set written_, so a detached store that was only cleared still adds nothing.
    if (detached_ && !written_) return false;
    if (dirty_.empty() && !clearPending_ && !detached_) return false;
    part.store = name;
    part.clearFirst = clearPending_ || detached_;
    // Values are read now, not when written, so three writes to one key make one change with the
    // last value.
    for (const std::string& key : dirty_) part.changes.emplace_back(key, read(key));
    return true;
  }
  void markAllDirty() {
    clearPending_ = true;
    for (const auto& [key, v] : values_) dirty_.insert(key);
  }
  void settled() {
    // Mirrors the first test in pending(): this store had no part in the batch, so it must stay
    // detached.
    if (detached_ && !written_) return;
    dirty_.clear();
    clearPending_ = false;
    detached_ = false;
  }

 private:
  BufferedStores& owner_;
  std::map<std::string, StoreValue> values_;
  std::set<std::string> dirty_;
  bool clearPending_ = false;
  bool detached_ = false;
  bool written_ = false;
};

BufferedStores::BufferedStores() = default;
// Defaulted here because destroying the map needs the complete Store type. Nothing is committed,
// so a backend has to do that in its own destructor, while its persist() can still be called.
BufferedStores::~BufferedStores() = default;

KeyValueStore& BufferedStores::open(const std::string& name) {
  auto& s = stores_[name];
  if (!s) s = std::make_unique<Store>(*this, !diskKnown());
  return *s;
}

void BufferedStores::loaded(const std::string& store, const std::string& key, StoreValue value) {
  auto& s = stores_[store];
  if (!s) s = std::make_unique<Store>(*this, false);
  if (!s->detached()) s->loaded(key, std::move(value));
}

StoreBatch BufferedStores::pendingBatch() const {
  StoreBatch batch;
  for (const auto& [name, s] : stores_) {
    StoreBatch::Part part;
    if (s->pending(name, part)) batch.parts.push_back(std::move(part));
  }
  return batch;
}

void BufferedStores::settled() {
  for (auto& [name, s] : stores_) s->settled();
}

void BufferedStores::commit() {
  if (!hasPending() || !ready()) return;
  // Readiness may have changed what is pending (a fresh file needs every key).
  const StoreBatch batch = pendingBatch();
  // The pending state is dropped only after persist() reports the whole batch as written.
  if (!batch.parts.empty() && persist(batch)) settled();
}

void BufferedStores::markAllDirty() {
  for (auto& [name, s] : stores_) s->markAllDirty();
}

std::size_t BufferedStores::pendingWrites() const {
  std::size_t n = 0;
  for (const auto& [name, s] : stores_) n += s->dirtyCount();
  return n;
}

bool BufferedStores::clearPending(const std::string& name) const {
  auto it = stores_.find(name);
  return it != stores_.end() && it->second->clearPending();
}

std::uint64_t BufferedStores::digest() const {
  ContentDigest d;
  // Both maps iterate in key order, so equal content gives an equal digest whatever the order of
  // writes.
  for (const auto& [name, s] : stores_)
    for (const auto& [key, v] : s->entries()) {
      if (const bool* b = std::get_if<bool>(&v))
        d.add(name, key, ContentDigest::kBool, *b ? "1" : "0");
      else if (const std::string* t = std::get_if<std::string>(&v))
        d.add(name, key, ContentDigest::kText, *t);
    }
  return d.value();
}

}  // namespace et

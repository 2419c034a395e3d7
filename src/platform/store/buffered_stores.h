#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace et {

// What one commit must bring to the disk, as one transaction: for each store, whether its old rows
// go first, then the keys to set (a value) or remove (monostate).
struct StoreBatch {
  struct Part {
    std::string store;
    bool clearFirst = false;
    std::vector<std::pair<std::string, StoreValue>> changes;
  };
  std::vector<Part> parts;
  std::size_t changeCount() const;
};

// The stores as the logic sees them, kept in memory, with everything not yet on the disk: the
// keys written since the last commit and, per store, a clear not yet done. A backend only says how
// a batch reaches its disk (all of it or nothing); a batch that fails stays pending, whole, for
// the next commit, so a failed clear is never forgotten and is done before the writes that
// followed it.
//
// A store opened while the disk could not be read is "detached": the logic saw it empty, so its
// disk rows must neither appear under it later nor be mixed with what is played in it. Once it
// has been written to, its first commit replaces its rows on the disk; a detached store that is
// only looked at (and cleared while empty) leaves the disk as it was.
class BufferedStores : public StoreProvider {
 public:
  KeyValueStore& open(const std::string& name) override;
  void commit() override;

  std::size_t pendingWrites() const;
  bool clearPending(const std::string& name) const;
  // Digest of every store's content in memory (the crash-durability tool compares it).
  std::uint64_t digest() const;

 protected:
  BufferedStores();
  ~BufferedStores() override;
  // Called before a commit that has something to write; false skips this commit (all stays
  // pending). The backend may reconnect here.
  virtual bool ready() = 0;
  // Brings the whole batch to the disk in one transaction, or none of it (false).
  virtual bool persist(const StoreBatch& batch) = 0;
  // While false, stores opened are detached (see above).
  virtual bool diskKnown() const = 0;
  // Content read from the disk; a store already opened keeps what it has.
  void loaded(const std::string& store, const std::string& key, StoreValue value);
  // After the disk lost its content (a damaged file moved aside), every key goes again.
  void markAllDirty();
  bool hasPending() const { return !pendingBatch().parts.empty(); }

 private:
  class Store;
  StoreBatch pendingBatch() const;
  void settled();

  std::map<std::string, std::unique_ptr<Store>> stores_;
};

}  // namespace et

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/store/buffered_stores.h"

namespace et {

// Where the browser keeps text under a key (the page's localStorage). Every call may fail, as
// storage that is denied or full does.
class BrowserStorage {
 public:
  virtual ~BrowserStorage() = default;
  // Every key under the prefix with its text; nullopt when the storage cannot be read at all.
  virtual std::optional<std::map<std::string, std::string>> load(const std::string& prefix) = 0;
  virtual bool save(const std::string& key, const std::string& text) = 0;
  virtual bool remove(const std::string& key) = 0;
};

// The app's named stores in the browser, one key per store holding its entries as JSON, buffered
// as on the desktop: writes are kept in memory and reach the storage at commit(), the end of every
// event turn; clear and flush commit at once. A store whose text is damaged is moved aside under
// another key (never deleted) and starts empty. When the storage refuses a read or a write,
// `notice` is told once, nothing more is written (what was saved stays as it was) and play goes on
// in memory.
class BrowserStores final : public BufferedStores {
 public:
  static constexpr const char* kPrefix = "escape-trio/";

  BrowserStores(BrowserStorage& storage, std::function<void(const std::string&)> notice);
  ~BrowserStores() override;  // commits what is pending

  bool persistent() const { return persistent_; }

  // The JSON text a store is kept as, and back (nullopt for text that is not a store's).
  static std::string encode(const std::map<std::string, StoreValue>& values);
  static std::optional<std::map<std::string, StoreValue>> decode(const std::string& text);

 protected:
  bool ready() override { return persistent_; }
  bool persist(const StoreBatch& batch) override;
  bool diskKnown() const override { return readable_; }

 private:
  void fail(const std::string& what);

  BrowserStorage& storage_;
  std::function<void(const std::string&)> notice_;
  bool readable_ = true;
  bool persistent_ = true;
  // What the storage holds, store by store.
  std::map<std::string, std::map<std::string, StoreValue>> saved_;
};

}  // namespace et

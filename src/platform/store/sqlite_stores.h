#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services.h"

struct sqlite3;

namespace et {

// Every named store of the app in one SQLite database (WAL). Writes land in memory and are
// committed together by commit(), which the app runs at the end of every event turn; flush and
// clear of a store reach the disk at once. A damaged or foreign database is moved aside (never
// deleted) and play goes on with empty stores; when the disk cannot be used at all the stores
// live in memory only. Each such event is one line on stderr.
class SqliteStores final : public StoreProvider {
 public:
  // `dataDir` is created if missing; the database is `<dataDir>/saves.sqlite`.
  explicit SqliteStores(const std::string& dataDir);
  ~SqliteStores() override;  // commits what is pending
  SqliteStores(const SqliteStores&) = delete;
  SqliteStores& operator=(const SqliteStores&) = delete;

  KeyValueStore& open(const std::string& name) override;
  void commit() override;

  bool persistent() const { return db_ != nullptr; }
  // Digest of every store's content in memory (the crash-durability tool compares it).
  std::uint64_t digest() const;
  // The same over the database's rows, leaving out one store.
  std::uint64_t diskDigest(const std::string& without = {}) const;
  const std::string& databasePath() const { return path_; }
  std::size_t pendingWrites() const;
  // Makes the connection refuse writes, as a full or read-only disk would (fault tests).
  void refuseWrites(bool refuse);

 private:
  class Store;
  friend class Store;
  bool openDatabase();
  bool checkDatabase();
  void moveAside(const std::string& why);
  void loadAll();
  bool exec(const char* sql);
  void clearNow(const std::string& store);
  void warnOnce(const std::string& what);

  std::string dir_;
  std::string path_;
  sqlite3* db_ = nullptr;
  bool warned_ = false;
  std::map<std::string, std::unique_ptr<Store>> stores_;
};

}  // namespace et

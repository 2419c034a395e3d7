#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/store/buffered_stores.h"

struct sqlite3;

namespace et {

// Every named store of the app in one SQLite database (WAL) in the data directory. Writes land in
// memory and are committed together by commit(), which the app runs at the end of every event
// turn; flush and clear commit at once.
//
// Only a file that SQLite reports as not a database, that fails its integrity check, or that
// holds another program's tables is moved aside (never deleted, never over an earlier kept copy).
// Any other failure (a lock held by someone else, a full or read-only disk, no file descriptors
// left) keeps the file: play goes on in memory, with what could be read of the saves, and the
// next commit tries again. A commit never waits long for a lock: it gives up at once, keeps what
// is pending and retries a little later. One running copy of the app owns a data directory
// (`saves.lock`); a second copy reads the saves but never writes them. Each such event is one line
// on stderr naming the cause.
class SqliteStores final : public BufferedStores {
 public:
  // `dataDir` is created if missing; the database is `<dataDir>/saves.sqlite`.
  explicit SqliteStores(const std::string& dataDir);
  ~SqliteStores() override;  // commits what is pending, waiting a little longer for a lock
  SqliteStores(const SqliteStores&) = delete;
  SqliteStores& operator=(const SqliteStores&) = delete;

  bool persistent() const { return db_ != nullptr; }
  // True when another running copy owns the data directory: nothing is ever written.
  bool readOnlyCopy() const { return otherCopy_; }
  const std::string& databasePath() const { return path_; }
  // Makes the connection refuse writes, as a full or read-only disk would (fault tests).
  void refuseWrites(bool refuse);
  // How long a failed commit waits before the next try (tests set 0).
  void setRetryInterval(std::chrono::milliseconds interval) { retryInterval_ = interval; }

 private:
  enum class Health { ok, damaged, foreign, unreachable };
  struct Checked {
    Health health;
    std::string cause;
  };

  bool ready() override;
  bool persist(const StoreBatch& batch) override;
  bool diskKnown() const override { return known_; }

  bool takeLock(std::string& cause);
  bool retryDue() const;
  bool connect(int waitMs);
  Checked openChecked(int waitMs);
  Checked checkDatabase();
  void readSnapshot();
  bool loadFrom(sqlite3* db);
  void moveAside(const std::string& why);
  bool write(const StoreBatch& batch, std::string& cause, int& rc);
  bool exec(const char* sql);
  void closeDb();
  void warnOnce(const std::string& what);

  std::string dir_;
  std::string path_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  bool otherCopy_ = false;
  bool known_ = false;  // the saves on the disk have been read (or there were none)
  bool warned_ = false;
  bool shuttingDown_ = false;
  bool refuseWrites_ = false;
  std::chrono::milliseconds retryInterval_{500};
  std::optional<std::chrono::steady_clock::time_point> failedAt_;
};

}  // namespace et

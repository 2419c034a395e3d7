/*
 * Saves the in-memory stores to one SQLite file, guarded by a separate lock file that keeps a
 * second running copy from writing. Start-up takes the lock, opens and checks the database, then
 * loads its rows; if it cannot, it tries a read-only snapshot and play goes on in memory. Later
 * commits pass through ready(), which retries the lock and connection at intervals, and then
 * persist(), which writes a batch in one transaction. known_ records that the disk content has
 * been taken in, or that there was none, and failedAt_ paces the retries. A damaged or foreign
 * file is renamed aside, while one that merely cannot be reached is left in place.
 */
#include "platform/store/sqlite_stores.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/store/crash_probe.h"

namespace et {
namespace {

constexpr int kApplicationId = 0x45545231;  // "ETR1": tells our database from a foreign one
// Start-up may wait a moment for a lock; a commit in the middle of play may not.
constexpr int kStartWaitMs = 1000;
constexpr int kCommitWaitMs = 5;
constexpr int kShutdownWaitMs = 1000;
// Reading what is saved comes after a full wait has failed already.
constexpr int kSnapshotWaitMs = 100;

// Owns one prepared statement. A failed prepare leaves it null, with the code in prepared(), so
// callers test it before stepping; finalizing null does nothing.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = db ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  int prepared() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  void bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be bound.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  void reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string text(int col) const {
    // The text is fetched before its byte count, because fetching may convert the value. Using the
    // count keeps embedded zero bytes.
    const unsigned char* t = sqlite3_column_text(stmt_, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The cause as SQLite and the system give it, read before anything else can overwrite it.
std::string describe(sqlite3* db, int rc) {
  // The handle's message is the more specific one, but with no handle, or no error recorded on it,
  // only the text for rc is left.
  std::string s = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (const int e = db ? sqlite3_system_errno(db) : 0; e != 0)
    s += std::string(": ") + std::strerror(e);
  return s;
}

bool damagedCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool lockCode(int rc) {
  // Extended codes carry the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool pathExists(const std::string& p) {
  struct stat st {};
  // lstat also sees a dangling link, and an error other than ENOENT counts as present, so a
  // doubtful name is not chosen for a kept copy.
  return ::lstat(p.c_str(), &st) == 0 || errno != ENOENT;
}

std::string immutableUri(const std::string& path) {
  std::string uri = "file:";
  for (const unsigned char c : path) {
    // These characters would end or alter the path part of the URI: "a?b" becomes
    // "file:a%3Fb?immutable=1".
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

SqliteStores::SqliteStores(const std::string& dataDir) : dir_(dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  path_ = (std::filesystem::path(dir_) / "saves.sqlite").string();
  std::string cause;
  if (!takeLock(cause)) {
    // Comes before the warning, whose text depends on whether the snapshot set known_.
    readSnapshot();
    if (otherCopy_)
      warnOnce(dir_ + " is in use by another running copy of the app" + cause +
               "; this copy reads the saves but plays without saving");
    else
      warnOnce("cannot use " + dir_ + " (" + cause + "); progress is kept in memory" +
               (known_ ? ", the saves on the disk are kept" : "") + " and saving is tried again");
    failedAt_ = std::chrono::steady_clock::now();
    return;
  }
  if (!connect(kStartWaitMs)) failedAt_ = std::chrono::steady_clock::now();
}

SqliteStores::~SqliteStores() {
  if (db_) sqlite3_busy_timeout(db_, kShutdownWaitMs);
  // Makes ready() ignore the retry interval, so this last commit gets its attempt even just after
  // a failure.
  shuttingDown_ = true;
  commit();
  if (hasPending() && !otherCopy_)
    std::fprintf(stderr, "escape-trio: saves: the last progress could not be written to %s\n",
                 path_.c_str());
  closeDb();
  // Closing the descriptor gives up the lock, so it follows closeDb(): another copy cannot get in
  // while this connection is open.
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteStores::warnOnce(const std::string& what) {
  // One line per spell of trouble; a successful persist() clears the flag, so a later failure is
  // reported again.
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "escape-trio: saves: %s\n", what.c_str());
}

// Takes the lock without waiting, or returns at once if it is already held. The kernel drops a
// flock when its holder ends, so a leftover lock file blocks nobody. On failure `cause` holds
// either an error text or, with otherCopy_ set, the holder's process id if it could be read.
bool SqliteStores::takeLock(std::string& cause) {
  if (lockFd_ >= 0) return true;
  const std::string lockPath = (std::filesystem::path(dir_) / "saves.lock").string();
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    cause = lockPath + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EWOULDBLOCK) {
      otherCopy_ = true;
      char buf[24] = {};
      // One byte less than the buffer is read, so the zero fill still ends the string for strtol.
      const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      const long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
      cause = pid > 0 ? " (process " + std::to_string(pid) + ")" : "";
    } else {
      cause = lockPath + ": " + std::strerror(e);
    }
    ::close(fd);
    return false;
  }
  // The owner's process id, for the line a second copy prints.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // The lock itself is what counts; the id is only a courtesy.
  }
  lockFd_ = fd;
  return true;
}

bool SqliteStores::retryDue() const {
  return !failedAt_ || std::chrono::steady_clock::now() >= *failedAt_ + retryInterval_;
}

bool SqliteStores::ready() {
  // Nothing here resets otherCopy_, so a copy that once found the lock taken does not try again
  // during its run.
  if (otherCopy_) return false;
  // An open connection can still be in its waiting time, because persist() keeps it after a lock
  // failure.
  if (db_) return shuttingDown_ || retryDue();
  if (!shuttingDown_ && !retryDue()) return false;
  std::string cause;
  if (!takeLock(cause)) {
    if (otherCopy_)
      warnOnce(dir_ + " is now in use by another running copy of the app" + cause +
               "; this copy plays on without saving");
    else
      warnOnce("cannot use " + dir_ + " (" + cause +
               "); progress is kept in memory and saving is "
               "tried again");
    failedAt_ = std::chrono::steady_clock::now();
    return false;
  }
  if (connect(shuttingDown_ ? kShutdownWaitMs : kCommitWaitMs)) return true;
  failedAt_ = std::chrono::steady_clock::now();
  return false;
}

// Opens the database and, the first time, loads it. False means there is no open connection and
// the content stays in memory; the caller then sets failedAt_.
bool SqliteStores::connect(int waitMs) {
  Checked c = openChecked(waitMs);
  if (c.health == Health::damaged || c.health == Health::foreign) {
    moveAside(c.cause);
    // With the old file renamed, this second open creates an empty one. If the rename failed it
    // meets the same file again and gives up below.
    c = openChecked(waitMs);
    if (c.health != Health::ok) {
      warnOnce("cannot create a fresh save database at " + path_ + " (" + c.cause +
               "); progress is kept in memory");
      return false;
    }
    // Whatever was known of the old file now lives only in memory.
    if (known_) markAllDirty();
  } else if (c.health == Health::unreachable) {
    // A read-only open can succeed where the read-write one did not, so the saves may still be
    // shown.
    if (!known_) readSnapshot();
    warnOnce("cannot open " + path_ + " (" + c.cause + "); the file is kept, progress is kept in " +
             "memory" + (known_ ? "" : " (the saves on the disk could not be read)") +
             " and saving is tried again");
    return false;
  }
  if (!known_) {
    // Only a first successful read brings rows in. Later reconnects skip it, since reloading would
    // put old disk values over newer ones in memory.
    if (!loadFrom(db_)) {
      warnOnce("cannot read " + path_ + " (" + describe(db_, sqlite3_errcode(db_)) +
               "); the file is kept, progress is kept in memory and saving is tried again");
      closeDb();
      return false;
    }
    known_ = true;
  }
  return true;
}

SqliteStores::Checked SqliteStores::openChecked(int waitMs) {
  closeDb();
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when opening fails. It supplies the cause first and must
  // then be closed.
  if (rc != SQLITE_OK) {
    Checked c{damagedCode(rc) ? Health::damaged : Health::unreachable, describe(db_, rc)};
    closeDb();
    return c;
  }
  sqlite3_busy_timeout(db_, waitMs);
  Checked c = checkDatabase();
  if (c.health != Health::ok) {
    closeDb();
    return c;
  }
  // The caller's wait was for opening and checking; from here on the connection serves commits.
  sqlite3_busy_timeout(db_, shuttingDown_ ? kShutdownWaitMs : kCommitWaitMs);
  // query_only belongs to a connection, so each new one needs it again.
  if (refuseWrites_) exec("PRAGMA query_only=1");
  return c;
}

SqliteStores::Checked SqliteStores::checkDatabase() {
  const auto fail = [this](int rc) {
    return Checked{damagedCode(rc) ? Health::damaged : Health::unreachable, describe(db_, rc)};
  };
  // Statements are scoped: an unfinished one holds a read transaction, and the journal mode
  // cannot change under it.
  int id = 0;
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check) return fail(check.prepared());
    const int rc = check.step();
    if (rc != SQLITE_ROW) return fail(rc);
    if (check.text(0) != "ok")
      return {Health::damaged, "fails its integrity check (" + check.text(0) + ")"};
  }
  {
    Statement appId(db_, "PRAGMA application_id");
    if (!appId) return fail(appId.prepared());
    const int rc = appId.step();
    if (rc != SQLITE_ROW) return fail(rc);
    id = sqlite3_column_int(appId.get(), 0);
  }
  if (id != kApplicationId) {
    // Without our id, an empty schema means a new file, which is accepted and stamped below; even
    // one table or index in it makes it foreign.
    Statement tables(db_, "SELECT count(*) FROM sqlite_master");
    if (!tables) return fail(tables.prepared());
    const int rc = tables.step();
    if (rc != SQLITE_ROW) return fail(rc);
    if (sqlite3_column_int(tables.get(), 0) != 0)
      return {Health::foreign, "holds another program's tables"};
  }
  for (const char* sql :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
        "CREATE TABLE IF NOT EXISTS kv (store TEXT NOT NULL, key TEXT NOT NULL, "
        "type INTEGER NOT NULL, value TEXT NOT NULL, PRIMARY KEY (store, key))"}) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  if (id != kApplicationId) {
    const std::string sql = "PRAGMA application_id=" + std::to_string(kApplicationId);
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  // Preparing is the whole test: a missing column fails there with SQLITE_ERROR, so the statement
  // is not stepped. Other codes, such as a lock, say nothing about the shape and go through
  // fail().
  Statement shape(db_, "SELECT store, key, type, value FROM kv LIMIT 0");
  if (!shape) {
    if ((shape.prepared() & 0xff) == SQLITE_ERROR)
      return {Health::foreign, "has a saves table of another shape"};
    return fail(shape.prepared());
  }
  return {Health::ok, {}};
}

void SqliteStores::readSnapshot() {
  struct stat st {};
  const bool missing = ::stat(path_.c_str(), &st) != 0 && errno == ENOENT;
  // An empty file holds no rows, so it counts as missing. If stat fails for another reason, st
  // stays zeroed, this test is false and the reads below are tried.
  if (missing || (S_ISREG(st.st_mode) && st.st_size == 0)) {
    known_ = true;  // nothing on the disk to keep apart from
    return;
  }
  // A reader needs the shared-memory file beside the database, which a full or read-only disk
  // may refuse; with no log pending (and no one else writing: the lock is ours) the file alone
  // is the whole content, and SQLite may read it as unchanging.
  struct stat wal {};
  const bool walEmpty = ::stat((path_ + "-wal").c_str(), &wal) != 0 || wal.st_size == 0;
  bool locked = false;
  for (int attempt = 0; attempt < 2 && !known_; ++attempt) {
    // The immutable open skips locking and ignores the log, so it is ruled out when a lock was
    // met, another copy runs or the log has content.
    if (attempt == 1 && (locked || otherCopy_ || !walEmpty)) break;
    sqlite3* db = nullptr;
    int rc = attempt == 0 ? sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
                          : sqlite3_open_v2(immutableUri(path_).c_str(), &db,
                                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, kSnapshotWaitMs);
      int id = 0;
      {
        Statement appId(db, "PRAGMA application_id");
        rc = appId ? appId.step() : appId.prepared();
        if (rc == SQLITE_ROW) id = sqlite3_column_int(appId.get(), 0);
      }
      // Rows are taken only from a file with our id; otherwise known_ stays false.
      if (id == kApplicationId) known_ = loadFrom(db);
    }
    // Someone holds the file: its content may be changing under an unlocked read.
    locked = lockCode(rc);
    sqlite3_close(db);
  }
}

void SqliteStores::moveAside(const std::string& why) {
  // The connection must be gone before the rename, or SQLite would go on using files whose names
  // have changed.
  closeDb();
  // A kept copy is never overwritten: a second one in the same second gets a number.
  const std::string base = path_ + ".damaged-" + timestamp();
  std::string aside = base;
  // The names tried are base, base-2, base-3 and so on. All three files must be free under a name,
  // since the log and shared-memory files move along with the database.
  for (int n = 2; pathExists(aside) || pathExists(aside + "-wal") || pathExists(aside + "-shm");
       ++n)
    aside = base + "-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  // SQLite finds these two by name, so a log left behind would sit beside the fresh database it
  // does not belong to. If the main file stayed, they stay with it.
  if (!ec)
    for (const char* extra : {"-wal", "-shm"}) {
      std::error_code ignored;
      if (pathExists(path_ + extra)) std::filesystem::rename(path_ + extra, aside + extra, ignored);
    }
  std::fprintf(stderr, "escape-trio: saves: %s %s; %s\n", path_.c_str(), why.c_str(),
               ec ? ("it could not be moved aside (" + ec.message() + ")").c_str()
                  : ("kept it as " + aside + " and started with empty saves").c_str());
}

bool SqliteStores::loadFrom(sqlite3* db) {
  // Nothing is taken unless the whole table could be read.
  struct Row {
    std::string store, key;
    StoreValue value;
  };
  std::vector<Row> rows;
  Statement q(db, "SELECT store, key, type, value FROM kv");
  if (!q) return false;
  int rc;
  while ((rc = q.step()) == SQLITE_ROW) {
    const int type = sqlite3_column_int(q.get(), 2);
    StoreValue v;
    if (type == ContentDigest::kBool)
      v = q.text(3) == "1";
    else if (type == ContentDigest::kText)
      v = q.text(3);
    else
      continue;  // unknown types are skipped rather than misread
    rows.push_back({q.text(0), q.text(1), std::move(v)});
  }
  // The loop also ends on errors such as a lock or corruption; the rows gathered so far are then
  // dropped, and no store sees half a table.
  if (rc != SQLITE_DONE) return false;
  for (Row& r : rows) loaded(r.store, r.key, std::move(r.value));
  return true;
}

bool SqliteStores::exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteStores::closeDb() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStores::refuseWrites(bool refuse) {
  // Remembered as well as applied, because a refused write makes persist() close the connection
  // and the next one must refuse too.
  refuseWrites_ = refuse;
  exec(refuse ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
}

// Turns the outcome of write() into retry state. Success ends the waiting and re-arms the warning;
// failure leaves the batch pending in the base class.
bool SqliteStores::persist(const StoreBatch& batch) {
  std::string cause;
  int rc = SQLITE_OK;
  if (write(batch, cause, rc)) {
    warned_ = false;
    failedAt_.reset();
    return true;
  }
  // If BEGIN itself failed there is no transaction, and this harmless error is ignored. The cause
  // was already copied, as this call replaces the handle's last error.
  exec("ROLLBACK");
  warnOnce("cannot write saves to " + path_ + " (" + cause + "); progress is kept in memory and " +
           "saving is tried again");
  failedAt_ = std::chrono::steady_clock::now();
  // A lock passes; anything else may need a new connection (one opened read-only stays so).
  if (!lockCode(rc)) closeDb();
  return false;
}

bool SqliteStores::write(const StoreBatch& batch, std::string& cause, int& rc) {
  CrashProbe& probe = CrashProbe::instance();
  if (probe.active()) {
    bool clears = false;
    for (const StoreBatch::Part& part : batch.parts) clears = clears || part.clearFirst;
    // The digest is taken from memory, which already includes the batch, so it describes the disk
    // as it will be after the commit.
    probe.beforeCommit(digest(), clears);
  }
  const auto failed = [&](int code) {
    rc = code;
    cause = describe(db_, code);
    return false;
  };
  // IMMEDIATE takes the write lock at the start, so a competing writer shows up here, before any
  // row is touched.
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  Statement put(db_, "INSERT OR REPLACE INTO kv (store, key, type, value) VALUES (?1, ?2, ?3, ?4)");
  Statement del(db_, "DELETE FROM kv WHERE store = ?1 AND key = ?2");
  Statement wipe(db_, "DELETE FROM kv WHERE store = ?1");
  for (const Statement* s : {&put, &del, &wipe})
    if (!*s) return failed(s->prepared());
  // Five changes give 2 and a single one gives 1. With none it is also 1, which the loop cannot
  // reach, hence the separate call after it.
  const std::size_t half = std::max<std::size_t>(1, batch.changeCount() / 2);
  std::size_t written = 0;
  for (const StoreBatch::Part& part : batch.parts) {
    // The wipe must precede this part's changes, or it would delete the rows just put in.
    if (part.clearFirst) {
      wipe.bind(1, part.store);
      if (const int r = wipe.step(); r != SQLITE_DONE) return failed(r);
      wipe.reset();
    }
    for (const auto& [key, v] : part.changes) {
      // A removal uses only the first two parameters, so neither branch below binds a type or
      // value for it.
      Statement& s = std::holds_alternative<std::monostate>(v) ? del : put;
      s.bind(1, part.store);
      s.bind(2, key);
      if (const bool* b = std::get_if<bool>(&v)) {
        s.bind(3, ContentDigest::kBool);
        s.bind(4, std::string(*b ? "1" : "0"));
      } else if (const std::string* t = std::get_if<std::string>(&v)) {
        s.bind(3, ContentDigest::kText);
        s.bind(4, *t);
      }
      if (const int r = s.step(); r != SQLITE_DONE) return failed(r);
      // Ends the step and clears the bindings, so the statement can take the next key and is not
      // still running at COMMIT.
      s.reset();
      if (++written == half && probe.active()) probe.midCommit();
    }
  }
  // A batch of clears only: "in the middle" is with the rows deleted, before the commit.
  if (written == 0 && probe.active()) probe.midCommit();
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  if (probe.active()) probe.afterCommit(digest());
  return true;
}

}  // namespace et

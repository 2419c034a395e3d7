/*
 * Keeps each store's values in memory and copies changed keys to one SQLite table in a single
 * transaction. Reads are answered from memory alone; the disk is read at start-up and for digests.
 * A write updates the map and marks its key dirty, and commit() later saves the current value of
 * each dirty key, clearing the marks only on success so that a failure is retried. Without a
 * usable database db_ is null and the same stores work in memory.
 */
#include "platform/store/sqlite_stores.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/store/crash_probe.h"

namespace et {
namespace {

constexpr int kApplicationId = 0x45545231;  // "ETR1": tells our database from a foreign one
constexpr int kTypeBool = 0;
constexpr int kTypeText = 1;

// Owns one prepared statement. A failed prepare leaves it null, which the bool conversion reports,
// so callers test it before binding or stepping. It must go out of scope before the connection is
// closed, as sqlite3_close refuses while statements remain.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void bind(int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, which commit() needs because it passes
    // temporary strings.
    sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  void bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  int step() { return sqlite3_step(stmt_); }
  void reset() {
    // SQLite rejects new bindings on a statement that has been stepped but not reset, so this must
    // run between rows.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string text(int col) const {
    const unsigned char* t = sqlite3_column_text(stmt_, col);
    // The byte count, not a terminator, sets the length, so text with embedded zero bytes
    // survives; a NULL column reads as empty.
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

class SqliteStores::Store final : public KeyValueStore {
 public:
  Store(SqliteStores& owner, std::string name) : owner_(owner), name_(std::move(name)) {}

  StoreValue read(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? StoreValue{} : it->second;
  }
  void write(const std::string& key, StoreValue value) override {
    if (std::holds_alternative<std::monostate>(value))
      values_.erase(key);
    else
      values_[key] = std::move(value);
    // Only the key is noted, also for a removal. Writing true, then "a", then an absent value in
    // one turn leaves one dirty key, which commit() turns into a single DELETE.
    dirty_.insert(key);
  }
  void clear() override {
    values_.clear();
    // Pending keys are dropped too, as the deletion below already covers them.
    dirty_.clear();
    owner_.clearNow(name_);
  }
  // Commits the pending keys of all stores, not just this one.
  void flush() override { owner_.commit(); }
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return {values_.begin(), values_.end()};
  }

  // Leaves the key clean, so loading at start-up does not cause a commit.
  void loaded(const std::string& key, StoreValue v) { values_[key] = std::move(v); }
  const std::string& name() const { return name_; }
  std::set<std::string>& dirty() { return dirty_; }

 private:
  SqliteStores& owner_;
  std::string name_;
  std::map<std::string, StoreValue> values_;
  std::set<std::string> dirty_;
};

SqliteStores::SqliteStores(const std::string& dataDir) : dir_(dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  path_ = (std::filesystem::path(dir_) / "saves.sqlite").string();
  if (!openDatabase()) return;
  if (!checkDatabase()) {
    moveAside("is damaged or not a save database");
    // One retry on a fresh file. If opening it is what failed, that warning was already printed
    // and the one below stays silent.
    if (!openDatabase() || !checkDatabase()) {
      warnOnce("cannot create a fresh save database at " + path_ + "; progress is kept in memory");
      sqlite3_close(db_);
      db_ = nullptr;
      return;
    }
  }
  loadAll();
}

SqliteStores::~SqliteStores() {
  commit();
  if (db_) sqlite3_close(db_);
}

// The flag is lowered again by a successful commit, so each new run of failures prints one line
// instead of one per event turn.
void SqliteStores::warnOnce(const std::string& what) {
  if (warned_) return;
  warned_ = true;
  std::fprintf(stderr, "escape-trio: saves: %s\n", what.c_str());
}

bool SqliteStores::openDatabase() {
  const int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    warnOnce("cannot open " + path_ + " (" + sqlite3_errstr(rc) + "); progress is kept in memory");
    // SQLite usually hands back a connection even when opening fails, and it has to be closed all
    // the same.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Waits up to two seconds for another connection's lock before reporting failure.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool SqliteStores::checkDatabase() {
  // Anything that is not a healthy database of ours (garbage bytes, another program's tables,
  // a failed integrity check) is treated as damaged.
  // Statements are scoped: an unfinished one holds a read transaction, and the journal mode
  // cannot change under it.
  int id = 0;
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check || check.step() != SQLITE_ROW || check.text(0) != "ok") return false;
  }
  {
    Statement appId(db_, "PRAGMA application_id");
    if (!appId || appId.step() != SQLITE_ROW) return false;
    id = sqlite3_column_int(appId.get(), 0);
  }
  // Without our id, only a database with no tables is accepted. A newly created file has id 0 and
  // no tables, so it passes and is set up below.
  if (id != kApplicationId) {
    Statement tables(db_, "SELECT count(*) FROM sqlite_master");
    if (!tables || tables.step() != SQLITE_ROW) return false;
    if (sqlite3_column_int(tables.get(), 0) != 0) return false;  // someone else's database
  }
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return false;
  if (!exec("CREATE TABLE IF NOT EXISTS kv (store TEXT NOT NULL, key TEXT NOT NULL, "
            "type INTEGER NOT NULL, value TEXT NOT NULL, PRIMARY KEY (store, key))"))
    return false;
  if (id != kApplicationId &&
      !exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()))
    return false;
  // Preparing is enough: it fails if the table lacks one of these columns, and no row needs
  // reading.
  Statement shape(db_, "SELECT store, key, type, value FROM kv LIMIT 0");
  return static_cast<bool>(shape);
}

void SqliteStores::moveAside(const std::string& why) {
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  const std::string aside = path_ + ".damaged-" + timestamp();
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  // The side files take the same new name, so "-wal" stays paired with its database and a fresh
  // one cannot pick up an old log. They often do not exist, hence the ignored errors.
  for (const char* extra : {"-wal", "-shm"}) {
    std::error_code ignored;
    std::filesystem::rename(path_ + extra, aside + extra, ignored);
  }
  std::fprintf(stderr, "escape-trio: saves: %s %s; kept it as %s and started with empty saves\n",
               path_.c_str(), why.c_str(), ec ? "(could not be moved)" : aside.c_str());
}

bool SqliteStores::exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteStores::loadAll() {
  Statement q(db_, "SELECT store, key, type, value FROM kv");
  if (!q) return;
  while (q.step() == SQLITE_ROW) {
    const std::string store = q.text(0);
    const int type = sqlite3_column_int(q.get(), 2);
    StoreValue v;
    if (type == kTypeBool)
      v = q.text(3) == "1";
    else if (type == kTypeText)
      v = q.text(3);
    else
      continue;  // unknown types are skipped rather than misread
    // Creates the store if this is its first row, so the lookup on the next line cannot yield a
    // null pointer.
    open(store);
    stores_[store]->loaded(q.text(1), std::move(v));
  }
}

// Both maps iterate in sorted order, matching the ORDER BY in diskDigest(), so equal content gives
// equal digests. Pending writes are included because memory already holds them.
std::uint64_t SqliteStores::digest() const {
  ContentDigest d;
  for (const auto& [name, s] : stores_)
    for (const auto& [key, v] : s->entries()) {
      if (const bool* b = std::get_if<bool>(&v))
        d.add(name, key, kTypeBool, *b ? "1" : "0");
      else if (const std::string* t = std::get_if<std::string>(&v))
        d.add(name, key, kTypeText, *t);
    }
  return d.value();
}

std::uint64_t SqliteStores::diskDigest(const std::string& without) const {
  ContentDigest d;
  Statement q(db_, "SELECT store, key, type, value FROM kv ORDER BY store, key");
  if (!q) return 0;
  while (q.step() == SQLITE_ROW) {
    const std::string store = q.text(0);
    if (store == without) continue;
    d.add(store, q.text(1), sqlite3_column_int(q.get(), 2), q.text(3));
  }
  return d.value();
}

KeyValueStore& SqliteStores::open(const std::string& name) {
  // Entries are never removed from the map, so a returned reference stays valid as long as this
  // object lives.
  auto& s = stores_[name];
  if (!s) s = std::make_unique<Store>(*this, name);
  return *s;
}

std::size_t SqliteStores::pendingWrites() const {
  std::size_t n = 0;
  // Counts distinct keys, not write calls: three writes to one key add 1.
  for (const auto& [name, s] : stores_) n += s->dirty().size();
  return n;
}

void SqliteStores::refuseWrites(bool refuse) {
  exec(refuse ? "PRAGMA query_only=1" : "PRAGMA query_only=0");
}

void SqliteStores::commit() {
  if (!db_) {
    // Nothing will ever be saved, so the marks are dropped to stop them piling up; the values
    // themselves stay readable.
    for (auto& [name, s] : stores_) s->dirty().clear();
    return;
  }
  if (pendingWrites() == 0) return;
  CrashProbe& probe = CrashProbe::instance();
  if (probe.active()) probe.beforeCommit(digest());
  // IMMEDIATE takes the write lock at once, so a locked database shows up here, before any row is
  // touched. The keys stay dirty for the next call.
  if (!exec("BEGIN IMMEDIATE")) {
    warnOnce(std::string("cannot write saves (") + sqlite3_errmsg(db_) +
             "); will retry, progress is kept in memory meanwhile");
    return;
  }
  Statement put(db_, "INSERT OR REPLACE INTO kv (store, key, type, value) VALUES (?1, ?2, ?3, ?4)");
  Statement del(db_, "DELETE FROM kv WHERE store = ?1 AND key = ?2");
  bool ok = put && del;
  // The row count after which the probe's middle point falls: 5 pending keys give 2, and a single
  // key gives 1 rather than 0, which would never be reached.
  const std::size_t half = std::max<std::size_t>(1, pendingWrites() / 2);
  std::size_t written = 0;
  for (auto& [name, s] : stores_) {
    for (const std::string& key : s->dirty()) {
      if (!ok) break;
      // Takes the value as it is now, so only the last of several writes reaches the disk.
      const StoreValue v = s->read(key);
      if (std::holds_alternative<std::monostate>(v)) {
        del.bind(1, name);
        del.bind(2, key);
        ok = del.step() == SQLITE_DONE;
        del.reset();
      } else {
        const bool isBool = std::holds_alternative<bool>(v);
        put.bind(1, name);
        put.bind(2, key);
        put.bind(3, isBool ? kTypeBool : kTypeText);
        put.bind(4, isBool ? std::string(std::get<bool>(v) ? "1" : "0") : std::get<std::string>(v));
        ok = put.step() == SQLITE_DONE;
        put.reset();
      }
      if (++written == half && probe.active()) probe.midCommit();
    }
  }
  if (ok && exec("COMMIT")) {
    for (auto& [name, s] : stores_) s->dirty().clear();
    warned_ = false;
    if (probe.active()) probe.afterCommit(digest());
    return;
  }
  // Discards the rows already written, so the disk never keeps half a turn, and ends the
  // transaction, without which the next BEGIN would fail.
  exec("ROLLBACK");
  // Pending keys stay dirty, so the next successful commit writes all of them.
  warnOnce(std::string("cannot write saves (") + sqlite3_errmsg(db_) +
           "); will retry, progress is kept in memory meanwhile");
}

void SqliteStores::clearNow(const std::string& store) {
  if (!db_) return;
  Statement del(db_, "DELETE FROM kv WHERE store = ?1");
  if (!del) return;
  // Other stores' pending writes are not part of this deletion, so what it leaves is described
  // by the disk's own rows.
  CrashProbe& probe = CrashProbe::instance();
  // The digest must describe the state after the deletion, so the rows of the store about to go
  // are left out.
  if (probe.active()) probe.beforeCommit(diskDigest(store));
  // One statement is atomic: "in the middle" of a deletion is just before it.
  if (probe.active()) probe.midCommit();
  del.bind(1, store);
  // Runs outside any explicit transaction, so SQLite commits it by itself as soon as the step
  // finishes.
  if (del.step() != SQLITE_DONE) {
    warnOnce(std::string("cannot clear saves (") + sqlite3_errmsg(db_) + ")");
    return;
  }
  if (probe.active()) probe.afterCommit(diskDigest());
}

}  // namespace et

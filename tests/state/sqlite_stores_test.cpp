/*
 * Each test points SqliteStores at its own temporary directory and checks what can be read back.
 * To prove that values came from the disk, a test closes one instance and opens another on the
 * same directory. The remaining tests spoil the file, the directory or the write path first, then
 * check the fallback, the pending writes and the number of warning lines. The last one kills a
 * writing process and compares the database with the turns it reported.
 */
#include "platform/store/sqlite_stores.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"

namespace et {
namespace {
namespace fs = std::filesystem;

// Setup only clears the path and does not create the directory, so a plain test also covers
// SqliteStores creating it.
class SqliteStoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs in parallel from sharing a directory.
    dir = fs::temp_directory_path() /
          ("et-stores-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes away write permission, and without it entries inside could not be deleted.
    // The error_code overloads keep teardown from throwing.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos)
        out.push_back(e.path());
    return out;
  }
  fs::path dir;
};

TEST_F(SqliteStoresTest, TypesSurviveARestartAndStoresStayApart) {
  {
    SqliteStores stores(dir.string());
    ASSERT_TRUE(stores.persistent());
    KeyValueStore& a = stores.open("nimbra143");
    a.write("saved", std::string("saved"));
    a.write("h39", true);
    a.write("i5", false);
    // This name extends the first by one digit and reuses the key h39 with another type, so
    // matching by prefix or by key alone would show up below.
    stores.open("nimbra1433").write("h39", std::string("1"));
    stores.commit();
  }
  SqliteStores again(dir.string());
  KeyValueStore& a = again.open("nimbra143");
  EXPECT_EQ(a.read("saved"), StoreValue(std::string("saved")));
  EXPECT_EQ(a.read("h39"), StoreValue(true));
  EXPECT_EQ(a.read("i5"), StoreValue(false));
  // A key never written reads as the default StoreValue, which differs from a stored false.
  EXPECT_EQ(a.read("t1"), StoreValue());
  EXPECT_EQ(again.open("nimbra1433").read("h39"), StoreValue(std::string("1")));
  EXPECT_EQ(again.open("nimbra143ddd").entries().size(), 0u);
}

TEST_F(SqliteStoresTest, ClearReachesTheDiskAtOnceAndShutdownCommits) {
  {
    SqliteStores stores(dir.string());
    stores.open("g").write("a", true);
    stores.commit();
    // "a" is already committed, so the clear has to remove it from the database and not just from
    // memory.
    stores.open("g").clear();
    stores.open("g").write("b", true);  // not committed by a turn: the destructor must
  }
  SqliteStores again(dir.string());
  EXPECT_EQ(again.open("g").read("a"), StoreValue());
  EXPECT_EQ(again.open("g").read("b"), StoreValue(true));
}

TEST_F(SqliteStoresTest, StoreNamesNeverBecomePathsOrSql) {
  {
    SqliteStores stores(dir.string());
    stores.open("../../evil'; DROP TABLE kv; --").write("k", true);
    stores.commit();
  }
  std::size_t files = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++files;
  }
  EXPECT_LE(files, 3u);  // the database and its WAL files only
  SqliteStores again(dir.string());
  // The same odd name must still find its row after a reopen.
  EXPECT_EQ(again.open("../../evil'; DROP TABLE kv; --").read("k"), StoreValue(true));
}

TEST_F(SqliteStoresTest, DamagedOrForeignDatabaseIsKeptAsideAndPlayStartsEmpty) {
  const std::vector<std::function<void(const fs::path&)>> spoil = {
      [](const fs::path& p) { std::ofstream(p) << "this is not a database at all, just bytes"; },
      [](const fs::path& p) {
        // This one is a valid SQLite file holding only an unrelated table, so its content, not its
        // format, gives it away.
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
      },
  };
  for (std::size_t i = 0; i < spoil.size(); ++i) {
    // Starting each round empty keeps the count of files kept aside at exactly one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    spoil[i](dir / "saves.sqlite");
    testing::internal::CaptureStderr();
    {
      SqliteStores stores(dir.string());
      EXPECT_TRUE(stores.persistent()) << i;
      EXPECT_EQ(stores.open("nimbra143").entries().size(), 0u);
      stores.open("nimbra143").write("saved", std::string("saved"));
    }
    // Read after the block closes, so the single line allowed covers start-up, the write and
    // shutdown.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kept it as"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(asideFiles().size(), 1u) << i;
    SqliteStores again(dir.string());
    EXPECT_EQ(again.open("nimbra143").read("saved"), StoreValue(std::string("saved")));
  }
}

TEST_F(SqliteStoresTest, UnwritableDirectoryFallsBackToMemoryWithOneWarning) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through directory permissions";
  fs::create_directories(dir);
  // Read and execute let the directory be listed and entered, but no file can be created in it.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  testing::internal::CaptureStderr();
  SqliteStores stores(dir.string());
  stores.open("g").write("a", true);
  stores.commit();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(stores.persistent());
  EXPECT_EQ(stores.open("g").read("a"), StoreValue(true));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(SqliteStoresTest, MissingDirectoryPathThatIsAFileFallsBackToMemory) {
  fs::create_directories(dir);
  // A regular file stands where the directory should be, so no directory can be made at that path.
  const fs::path notADir = dir / "file";
  std::ofstream(notADir) << "x";
  testing::internal::CaptureStderr();
  SqliteStores stores(notADir.string());
  stores.open("g").write("a", true);
  stores.commit();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(stores.persistent());
  EXPECT_EQ(stores.open("g").read("a"), StoreValue(true));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(SqliteStoresTest, FailedCommitsKeepEverythingPendingUntilTheNextOneSucceeds) {
  {
    SqliteStores stores(dir.string());
    // With no retry delay, each commit below tries again straight after a failure.
    stores.setRetryInterval(std::chrono::milliseconds(0));
    KeyValueStore& s = stores.open("nimbra143");
    s.write("h1", true);
    stores.commit();
    stores.refuseWrites(true);
    testing::internal::CaptureStderr();
    s.write("h2", true);
    stores.commit();
    s.write("h3", true);
    // h1 was already saved as true; changing it makes it pending again, so h2, h3 and h1 give the
    // three counted below.
    s.write("h1", false);
    stores.commit();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one warning: " << err;
    EXPECT_NE(err.find("readonly"), std::string::npos) << "names the cause: " << err;
    EXPECT_EQ(stores.pendingWrites(), 3u);
    EXPECT_EQ(s.read("h3"), StoreValue(true)) << "play goes on in memory";
    stores.refuseWrites(false);
    stores.commit();
    EXPECT_EQ(stores.pendingWrites(), 0u);
  }
  SqliteStores after(dir.string());
  KeyValueStore& a = after.open("nimbra143");
  EXPECT_EQ(a.read("h1"), StoreValue(false));
  EXPECT_EQ(a.read("h2"), StoreValue(true));
  EXPECT_EQ(a.read("h3"), StoreValue(true));
}

// A child process writes one key per event turn and reports each finished turn through a pipe;
// it is killed without warning, and every reported turn must be on disk.
TEST_F(SqliteStoresTest, EveryCompletedTurnSurvivesSigkill) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    // Opened after the fork, since an SQLite connection must not be carried into a child process.
    SqliteStores stores(dir.string());
    Clock clock;
    Lifetime owner;
    clock.onTurnEnd([&] {
      stores.commit();
      // The byte is sent only after commit returns, so each one the parent reads stands for a
      // finished commit.
      const char c = 't';
      if (::write(fds[1], &c, 1) != 1) ::_exit(3);
    });
    // The loop has no exit of its own, so the destructor never gets to commit anything for the
    // child.
    for (int n = 1;; ++n) {
      clock.delay(owner, 1, [&stores, n] {
        KeyValueStore& s = stores.open("nimbra143");
        s.write("h" + std::to_string(n), true);
        s.write("count", std::to_string(n));
      });
      clock.runFor(1);
    }
  }
  ::close(fds[1]);
  // With the parent's write end closed, read returns 0 if the child dies early, and the loop ends
  // instead of blocking.
  int turns = 0;
  char c;
  while (turns < 150 && ::read(fds[0], &c, 1) == 1) ++turns;
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(fds[0]);
  // A child that left through _exit(3) fails here.
  ASSERT_TRUE(WIFSIGNALED(status));

  SqliteStores after(dir.string());
  KeyValueStore& s = after.open("nimbra143");
  for (int n = 1; n <= turns; ++n)
    EXPECT_EQ(s.read("h" + std::to_string(n)), StoreValue(true)) << n;
  const StoreValue count = s.read("count");
  ASSERT_TRUE(std::holds_alternative<std::string>(count));
  const int committed = std::stoi(std::get<std::string>(count));
  // The child may commit more turns before the signal lands: 150 reports read and a count of 153
  // is fine.
  EXPECT_GE(committed, turns);
  // Nothing half-written: every turn up to the last one counted is there.
  for (int n = 1; n <= committed; ++n) EXPECT_EQ(s.read("h" + std::to_string(n)), StoreValue(true));
  // A turn's h key and its count are committed together, so the key after the last count must be
  // absent.
  EXPECT_EQ(s.read("h" + std::to_string(committed + 1)), StoreValue());

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "saves.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

}  // namespace
}  // namespace et

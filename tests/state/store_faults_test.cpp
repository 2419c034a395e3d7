// Faults of the disk and of other processes around the saves: nothing healthy is moved aside,
// nothing cleared comes back, and a held lock never stalls a commit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "platform/store/sqlite_stores.h"

namespace et {
namespace {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

// A second connection, as another process would hold it.
class Holder {
 public:
  explicit Holder(const fs::path& db) { sqlite3_open(db.c_str(), &db_); }
  ~Holder() { sqlite3_close(db_); }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool run(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class StoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("et-faults-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    fs::remove(errFile(), ec);
  }
  fs::path errFile() const { return dir.string() + ".err"; }
  fs::path db() const { return dir / "saves.sqlite"; }

  // A saved run of one game and one of another.
  void saveTwoRuns() {
    SqliteStores stores(dir.string());
    stores.open("g1").write("saved", std::string("saved"));
    stores.open("g1").write("h1", true);
    stores.open("g2").write("saved", std::string("saved"));
    stores.commit();
  }
  std::size_t keptAside() const {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().find(".damaged-") != std::string::npos) ++n;
    return n;
  }
  // Runs `body` in a child process with stderr going to errFile(); its exit status.
  int inChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(errFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 2);
      ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

  fs::path dir;
};

// Each fault is switched on in a child before the stores open, and off again (where a process can)
// before the next commit. The file must stay where it is and nothing may be lost.
TEST_F(StoreFaultsTest, AStartUpFaultKeepsTheFileAndTheNextCommitSavesEverything) {
  struct Fault {
    const char* name;
    std::function<bool()> on;   // false: cannot be set up here
    std::function<void()> off;  // empty: stays on for the child's life
    const char* cause;          // in the one warning line
    bool readable;              // the saves can still be read
  };
  static std::vector<int> fillers;
  static rlimit fsize{};
  const std::vector<Fault> faults = {
      {"disk full",
       [] {
         ::signal(SIGXFSZ, SIG_IGN);
         ::getrlimit(RLIMIT_FSIZE, &fsize);
         rlimit tiny{1024, fsize.rlim_max};
         return ::setrlimit(RLIMIT_FSIZE, &tiny) == 0;
       },
       [] { ::setrlimit(RLIMIT_FSIZE, &fsize); }, "File too large", true},
      {"no file descriptors",
       [] {
         rlimit few{64, 64};
         if (::setrlimit(RLIMIT_NOFILE, &few) != 0) return false;
         for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(fd);
         return true;
       },
       [] {
         for (int fd : fillers) ::close(fd);
       },
       "Too many open files", false},
      {"read-only folder",
       [this] {
         if (::geteuid() == 0) return ::setuid(65534) == 0;  // root writes through permissions
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         return true;
       },
       {},
       "Permission denied",
       true},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    saveTwoRuns();
    const int status = inChild([&] {
      if (!f.on()) return 2;
      SqliteStores stores(dir.string());
      stores.setRetryInterval(milliseconds(0));
      // Where the saves can be read, they are, even though they cannot be written now.
      if (f.readable && stores.open("g1").read("h1") != StoreValue(true)) return 3;
      stores.open("g3").write("h7", true);
      stores.commit();
      if (!f.off) return stores.pendingWrites() == 1 ? 0 : 4;
      f.off();
      stores.open("g3").write("h8", true);
      stores.commit();
      return stores.pendingWrites() == 0 ? 0 : 5;
    });
    const std::string err = slurp(errFile());
    ASSERT_EQ(status, 0) << err;
    // One line, and one more at the end when the fault never went.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), f.off ? 1 : 2) << err;
    EXPECT_NE(err.find(f.cause), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(db()));
    EXPECT_EQ(keptAside(), 0u);
    SqliteStores after(dir.string());
    EXPECT_EQ(after.open("g1").read("h1"), StoreValue(true));
    EXPECT_EQ(after.open("g2").read("saved"), StoreValue(std::string("saved")));
    EXPECT_EQ(after.open("g3").read("h7"), f.off ? StoreValue(true) : StoreValue());
    EXPECT_EQ(after.open("g3").read("h8"), f.off ? StoreValue(true) : StoreValue());
  }
}

// A lock that lets nobody read: the saves are unknown, so a game played meanwhile starts empty.
// Once the lock is gone, that game's rows are the ones played; the other game's stay.
TEST_F(StoreFaultsTest, AnExclusiveLockAtStartUpKeepsTheOtherGamesRuns) {
  saveTwoRuns();
  {
    auto holder = std::make_unique<Holder>(db());
    ASSERT_TRUE(holder->run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM kv;"));
    testing::internal::CaptureStderr();
    SqliteStores stores(dir.string());
    stores.setRetryInterval(milliseconds(0));
    KeyValueStore& g2 = stores.open("g2");
    EXPECT_EQ(g2.read("saved"), StoreValue());
    g2.clear();  // the title page finds no run: that alone touches nothing on the disk
    KeyValueStore& g3 = stores.open("g3");
    g3.clear();
    g2.write("saved", std::string("saved"));
    g2.write("h9", true);
    stores.commit();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("locked"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(stores.pendingWrites(), 2u);
    holder.reset();
    stores.commit();
    EXPECT_EQ(stores.pendingWrites(), 0u);
    EXPECT_EQ(stores.open("g1").read("h1"), StoreValue(true)) << "read once the lock went";
  }
  EXPECT_EQ(keptAside(), 0u);
  SqliteStores after(dir.string());
  EXPECT_EQ(after.open("g1").read("h1"), StoreValue(true));
  EXPECT_EQ(after.open("g2").entries().size(), 2u);
  EXPECT_EQ(after.open("g2").read("h9"), StoreValue(true));
}

TEST_F(StoreFaultsTest, AFailedClearIsDoneBeforeTheWritesThatFollowIt) {
  struct Case {
    const char* name;
    std::function<void(SqliteStores&, std::unique_ptr<Holder>&)> on, off;
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"write lock held by another connection",
       [this](SqliteStores&, std::unique_ptr<Holder>& h) {
         h = std::make_unique<Holder>(db());
         h->run("BEGIN IMMEDIATE");
       },
       [](SqliteStores&, std::unique_ptr<Holder>& h) { h.reset(); }, "locked"},
      {"disk refuses writes",
       [](SqliteStores& s, std::unique_ptr<Holder>&) { s.refuseWrites(true); },
       [](SqliteStores& s, std::unique_ptr<Holder>&) { s.refuseWrites(false); }, "readonly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool ending : {false, true}) {
      fs::remove_all(dir);
      fs::create_directories(dir);
      saveTwoRuns();
      {
        SqliteStores stores(dir.string());
        stores.setRetryInterval(milliseconds(0));
        std::unique_ptr<Holder> holder;
        c.on(stores, holder);
        testing::internal::CaptureStderr();
        KeyValueStore& g1 = stores.open("g1");
        g1.clear();  // "Start over", or an ending's wipe
        if (ending) g1.write("gameover", true);
        stores.commit();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.cause), std::string::npos) << err;
        EXPECT_TRUE(stores.clearPending("g1"));
        c.off(stores, holder);
        if (!ending) {
          g1.write("saved", std::string("saved"));
          g1.write("h2", true);
        }
      }  // shutdown commits
      SqliteStores after(dir.string());
      KeyValueStore& g1 = after.open("g1");
      EXPECT_EQ(g1.read("h1"), StoreValue()) << "the wiped run stays wiped";
      EXPECT_EQ(g1.read("saved"), ending ? StoreValue() : StoreValue(std::string("saved")));
      EXPECT_EQ(g1.entries().size(), ending ? 1u : 2u);
      EXPECT_EQ(after.open("g2").read("saved"), StoreValue(std::string("saved")));
    }
  }
}

// A second copy of the app, started while the first plays, reads the saves but never writes them;
// the first copy's progress is all there afterwards.
TEST_F(StoreFaultsTest, ASecondCopyOnTheSameFolderNeverWrites) {
  saveTwoRuns();
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    SqliteStores stores(dir.string());
    char c = 'r';
    if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(3);
    stores.open("g1").write("h3", true);
    stores.commit();
    ::_exit(stores.pendingWrites() == 0 ? 0 : 4);
  }
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  testing::internal::CaptureStderr();
  {
    SqliteStores second(dir.string());
    EXPECT_TRUE(second.readOnlyCopy());
    KeyValueStore& g1 = second.open("g1");
    EXPECT_EQ(g1.read("h1"), StoreValue(true)) << "it reads what is saved";
    g1.clear();
    g1.write("saved", std::string("saved"));
    second.open("g2").clear();
    second.commit();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("another running copy"), std::string::npos) << err;
  EXPECT_NE(err.find("process " + std::to_string(first)), std::string::npos) << err;
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  SqliteStores after(dir.string());
  EXPECT_FALSE(after.readOnlyCopy()) << "the first copy's lock went with it";
  EXPECT_EQ(after.open("g1").read("h1"), StoreValue(true));
  EXPECT_EQ(after.open("g1").read("h3"), StoreValue(true));
  EXPECT_EQ(after.open("g2").read("saved"), StoreValue(std::string("saved")));
}

// Another process holds the write lock for as long as it likes: commits give up at once (a few
// milliseconds each, not a busy timeout of seconds) and keep their writes for later.
TEST_F(StoreFaultsTest, AHeldWriteLockNeverStallsACommit) {
  saveTwoRuns();
  SqliteStores stores(dir.string());
  stores.setRetryInterval(milliseconds(0));
  auto holder = std::make_unique<Holder>(db());
  ASSERT_TRUE(holder->run("BEGIN IMMEDIATE"));
  testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  for (int n = 1; n <= 20; ++n) {
    stores.open("g1").write("h" + std::to_string(10 + n), true);
    stores.commit();
  }
  const auto took = std::chrono::steady_clock::now() - start;
  testing::internal::GetCapturedStderr();
  EXPECT_LT(took, milliseconds(1000));
  EXPECT_EQ(stores.pendingWrites(), 20u);
  holder.reset();
  stores.commit();
  EXPECT_EQ(stores.pendingWrites(), 0u);
}

// The file is found damaged when a failed commit reconnects: it is kept aside, and the fresh file
// gets everything the game holds in memory, not only what was pending.
TEST_F(StoreFaultsTest, AFileDamagedDuringPlayIsRewrittenWhole) {
  {
    SqliteStores stores(dir.string());
    stores.setRetryInterval(milliseconds(0));
    stores.open("g1").write("h1", true);
    stores.commit();
    stores.refuseWrites(true);
    testing::internal::CaptureStderr();
    stores.open("g1").write("h2", true);
    stores.commit();  // fails and lets the connection go
    std::ofstream(db(), std::ios::trunc) << "overwritten by something else entirely";
    fs::remove(db().string() + "-wal");
    fs::remove(db().string() + "-shm");
    stores.refuseWrites(false);
    stores.commit();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("kept it as"), std::string::npos) << err;
    EXPECT_EQ(stores.pendingWrites(), 0u);
  }
  EXPECT_EQ(keptAside(), 1u);
  SqliteStores after(dir.string());
  EXPECT_EQ(after.open("g1").read("h1"), StoreValue(true));
  EXPECT_EQ(after.open("g1").read("h2"), StoreValue(true));
}

TEST_F(StoreFaultsTest, DamagedFilesInTheSameSecondAreEachKept) {
  for (const char* bytes : {"first damaged file", "second damaged file"}) {
    std::ofstream(db()) << bytes;
    testing::internal::CaptureStderr();
    SqliteStores stores(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("not a database"), std::string::npos) << err;
  }
  std::set<std::string> kept;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".damaged-") != std::string::npos)
      kept.insert(slurp(e.path()));
  EXPECT_EQ(kept, (std::set<std::string>{"first damaged file", "second damaged file"}));
}

}  // namespace
}  // namespace et

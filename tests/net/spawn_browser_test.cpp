// The browser opener starts a stand-in program that records its arguments.
#include "platform/net/spawn_browser.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace et::net {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory with a shell script as the opener. The script writes down what
// it was started with, and recorded() waits for that and reads it.
class SpawnBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs in parallel apart; leftovers of an earlier run under the
    // same name are removed first.
    dir = fs::temp_directory_path() /
          ("et-browser-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    program = (dir / "opener").string();
    // A file of ours, open across exec unless the opener closes what it does not need.
    canary = ::open("/dev/null", O_RDONLY);
    // Writes the number of arguments, then each one in brackets, then "inherited" if the canary's
    // descriptor is open in the script too. It writes to args.tmp and renames it at the end, so
    // args is complete as soon as it exists.
    std::ofstream(program) << "#!/bin/sh\n"
                           << "printf '%s\\n' \"$#\" > '" << (dir / "args.tmp").string() << "'\n"
                           << "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done >> '"
                           << (dir / "args.tmp").string() << "'\n"
                           << "[ -e /proc/$$/fd/" << canary << " ] && echo inherited >> '"
                           << (dir / "args.tmp").string() << "'\n"
                           << "mv '" << (dir / "args.tmp").string() << "' '"
                           << (dir / "args").string() << "'\n";
    // The script must be executable to be started directly.
    fs::permissions(program, fs::perms::owner_all);
  }
  void TearDown() override {
    ::close(canary);
    fs::remove_all(dir);
  }

  // What the stand-in was started with, once it has finished; empty if it never ran.
  std::string recorded(double waitMs = 5000) {
    // The opener runs as a process of its own and may finish after open() returns, so its file is
    // polled for every 5 ms until the time is up.
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(waitMs));
    while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(dir / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir;
  std::string program;
  int canary = -1;
};

TEST_F(SpawnBrowserTest, TheAddressIsTheOpenersOnlyArgumentAndNoShellReadsIt) {
  SpawnBrowser browser(program);
  // The address is full of shell syntax: command substitutions, quotes, a pipe and a redirect.
  // ${IFS} would give a shell its blank without putting one in the address.
  const std::string url = "https://h.example/?q=$(touch${IFS}" + (dir / "pwned").string() +
                          ");`touch${IFS}" + (dir / "pwned2").string() + "`&a='\"|b>c";
  EXPECT_TRUE(browser.open(url));
  // One argument, unchanged, and none of our files.
  EXPECT_EQ(recorded(), "1\n[" + url + "]\n");
  // These files would exist if a shell had run the commands inside the address.
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned2"));
  EXPECT_FALSE(fs::exists(dir / "c"));
}

TEST_F(SpawnBrowserTest, AnythingButHttpAndHttpsIsRefusedWithOneLine) {
  SpawnBrowser browser(program);
  // Besides other schemes this covers an empty address, one that starts like an option and one
  // with a line break.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x.example/",
                          "-https://x.example", "https://x.example/a\nb"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(browser.open(url)) << url;
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Exactly one line even for the address that contains a line break.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("only http and https"), std::string::npos) << err;
  }
  // That nothing started can only be shown by waiting, so the wait is short and made once for all
  // six addresses.
  EXPECT_EQ(recorded(300), "");
}

TEST_F(SpawnBrowserTest, AMissingOpenerFailsWithOneLine) {
  SpawnBrowser browser((dir / "no-such-opener").string());
  ::testing::internal::CaptureStderr();
  // The failure has to be known by the time open() returns, not just inside a child process.
  EXPECT_FALSE(browser.open("https://x.example/"));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("cannot start"), std::string::npos) << err;
}

}  // namespace
}  // namespace et::net

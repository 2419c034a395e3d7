/*
 * Replaces a file in a scratch directory and checks that readers see the old content until the new
 * is complete, that no extra file is left behind, and that a missing directory gives a failure
 * with a message.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace et {
namespace {
namespace fs = std::filesystem;

std::string contentOf(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(AtomicFileTest, TheTargetHasItsOldContentUntilCommitAndNoTemporaryStays) {
  const fs::path dir = fs::temp_directory_path() / ("et-atomic-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path target = dir / "shot.png";
  // The unnamed stream closes at the end of this statement, so `old` is in the file before the
  // first read.
  std::ofstream(target) << "old";
  {
    AtomicFile abandoned(target.string());
    EXPECT_TRUE(abandoned.write("half", 4));
    EXPECT_EQ(contentOf(target), "old");
  }
  std::string error;
  ASSERT_TRUE(writeFileAtomically(target.string(), "new", error)) << error;
  EXPECT_EQ(contentOf(target), "new");
  // Only shot.png may remain: neither the abandoned write nor the finished one adds an entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_FALSE(writeFileAtomically((dir / "no-such-dir" / "x").string(), "x", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace et

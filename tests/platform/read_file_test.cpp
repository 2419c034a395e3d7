/*
 * Checks that the reader accepts a small regular file and turns away a file over the cap, a pipe,
 * an endless device, a folder and a missing path, each with its exact message.
 */
#include "platform/files/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace et {
namespace {
namespace fs = std::filesystem;

// Each refusal comes at once: a pipe with no writer, a device that never ends, a folder.
TEST(ReadRegularFileTest, OnlyRegularFilesUpToTheirCapAreRead) {
  const fs::path dir = fs::temp_directory_path() / ("et-read-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, since mkfifo fails on a
  // path that already exists.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "small") << "hello";
  std::ofstream(dir / "big") << std::string(2000, 'x');
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string path;
    std::string error;  // empty: read
  };
  const Case cases[] = {
      {(dir / "small").string(), ""},
      {(dir / "big").string(), "larger than 1000 bytes"},
      {(dir / "pipe").string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.string(), "a folder, not a file"},
      {(dir / "missing").string(), "No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    // The cap of 1000 lies between the 5 bytes of "small" and the 2000 of "big".
    EXPECT_EQ(readRegularFile(c.path, 1000, out, error), c.error.empty()) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
    if (c.error.empty()) {
      EXPECT_EQ(out, "hello");
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace et

/*
 * Loads a whole file or all of standard input into a string under a byte limit. Both entry points
 * share one read loop; the file variant first opens the path and checks kind and size on the
 * descriptor. On failure the error string holds only the cause, and the caller adds the name.
 */
#include "platform/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace et {
namespace {

// Reads to the end, or until more than `maxBytes` have come.
bool readAll(int fd, std::size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    // Checked before appending, so out never holds more than maxBytes; input of exactly maxBytes
    // is accepted.
    if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
      error = "larger than " + std::to_string(maxBytes) + " bytes";
      return false;
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string& error) {
  // Non-blocking, so that opening a pipe with no writer returns at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  // Asking the descriptor, not the path, means the answer is about the very file that is read
  // below, even if the name is replaced meanwhile.
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    ok = false;
  } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes";
    ok = false;
  } else {
    out.reserve(static_cast<std::size_t>(st.st_size));
    ok = readAll(fd, maxBytes, out, error);  // it may have grown since
  }
  ::close(fd);
  return ok;
}

bool readStdin(std::size_t maxBytes, std::string& out, std::string& error) {
  return readAll(STDIN_FILENO, maxBytes, out, error);
}

}  // namespace et

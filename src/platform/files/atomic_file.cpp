/*
 * Content goes to a temporary file beside the target, and a rename swaps it in once it has been
 * flushed to disk. The first failure is kept in error_ and makes every later write() and commit()
 * return false, so a caller may chain the calls and look at the error once. The destructor closes
 * and removes whatever was not committed.
 */
#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace et {

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  // mkstemp makes a new file (never follows or reuses an existing name) with owner-only rights;
  // the picture is for the user, so it gets the usual rights before it is renamed.
  std::vector<char> name(path_.begin(), path_.end());
  // sizeof counts the closing zero, so name is a C string in which mkstemp can replace the X's in
  // place.
  const char suffix[] = ".tmp-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    fail("cannot create a file beside it", errno);
    return;
  }
  temp_ = name.data();
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives rights
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  if (::fchmod(fd_, 0666 & ~mask) != 0) fail("cannot set its rights", errno);
}

AtomicFile::~AtomicFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFile::fail(const char* what, int err) {
  if (!error_.empty()) return;
  error_ = "cannot write " + path_ + ": " + what + " (" + std::strerror(err) + ")";
}

bool AtomicFile::write(const void* data, std::size_t size) {
  if (!error_.empty() || fd_ < 0) return false;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so a full disk is reported instead.
      fail("writing failed", n < 0 ? errno : ENOSPC);
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool AtomicFile::commit() {
  if (error_.empty() && ::fsync(fd_) != 0) fail("writing failed", errno);
  if (fd_ >= 0 && ::close(fd_) != 0) fail("writing failed", errno);
  // Cleared even when close failed, so the destructor does not close the same number again.
  fd_ = -1;
  if (!error_.empty()) return false;
  if (::rename(temp_.c_str(), path_.c_str()) != 0) {
    fail("cannot put it in place", errno);
    return false;
  }
  committed_ = true;
  return true;
}

bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error) {
  AtomicFile f(path);
  if (f.write(data.data(), data.size()) && f.commit()) return true;
  error = f.error();
  return false;
}

}  // namespace et

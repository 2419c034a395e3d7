#pragma once

#include <cstddef>
#include <string>

namespace et {

// A file that appears whole or not at all: written under a fresh temporary name in the same
// folder and renamed over the target by commit(). Until then the target keeps its old content;
// a failed or abandoned write leaves no temporary behind.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();  // removes the temporary unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // False once any write has failed; later writes do nothing.
  bool write(const void* data, std::size_t size);
  // Makes the content durable and puts it in place; false with error() set otherwise.
  bool commit();
  // One line: the target and the cause.
  const std::string& error() const { return error_; }

 private:
  void fail(const char* what, int err);

  std::string path_;
  std::string temp_;
  int fd_ = -1;
  bool committed_ = false;
  std::string error_;
};

// The whole of `data` written to `path` as above.
bool writeFileAtomically(const std::string& path, const std::string& data, std::string& error);

}  // namespace et

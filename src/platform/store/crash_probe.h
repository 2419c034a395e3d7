#pragma once

#include <cstdint>
#include <string>

namespace et {

// Fault injection and a commit log for the crash-durability tool, switched on by environment
// variables only (never in normal play):
//   ET_COMMIT_LOG=FILE   two lines per commit, flushed at once: "pending N DIGEST" before it
//                        (with " clear" when it clears a store), "committed N DIGEST" after it
//   ET_CRASH_AT=N        SIGKILL the process at commit N (1-based) ...
//   ET_CRASH_MODE=M      ... before it starts (before), with half its rows written (during), or
//                        after it is durable but before its log line (after)
class CrashProbe {
 public:
  static CrashProbe& instance();
  bool active() const { return active_; }

  // Around one commit; `digest` describes the whole content once the commit is done.
  void beforeCommit(std::uint64_t digest, bool clears = false);
  void midCommit();
  void afterCommit(std::uint64_t digest);

 private:
  CrashProbe();
  void log(const char* what, std::uint64_t digest, const char* tag = "");
  void crashIf(const char* mode);

  bool active_ = false;
  std::string logPath_;
  long crashAt_ = 0;
  std::string mode_;
  long commit_ = 0;
};

// FNV-1a over (store, key, type, value) rows in sorted order; the tool computes the same over the
// database's rows.
class ContentDigest {
 public:
  // The row types of a value.
  static constexpr int kBool = 0;
  static constexpr int kText = 1;
  void add(const std::string& store, const std::string& key, int type, const std::string& value);
  std::uint64_t value() const { return h_; }

 private:
  void mix(const std::string& s);
  std::uint64_t h_ = 1469598103934665603ULL;
};

}  // namespace et

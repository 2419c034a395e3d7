/*
 * Numbers the commits of the process and, as the environment asks, logs them or kills the process
 * at a chosen one. A backend calls beforeCommit(), midCommit() and afterCommit() in that order;
 * only the first advances the counter the others compare with. ContentDigest folds rows into one
 * hash, which depends on the order they are added.
 */
#include "platform/store/crash_probe.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace et {

CrashProbe& CrashProbe::instance() {
  static CrashProbe probe;
  return probe;
}

CrashProbe::CrashProbe() {
  if (const char* p = std::getenv("ET_COMMIT_LOG"); p && *p) logPath_ = p;
  if (const char* c = std::getenv("ET_CRASH_AT"); c && *c) crashAt_ = std::strtol(c, nullptr, 10);
  if (const char* m = std::getenv("ET_CRASH_MODE"); m && *m) mode_ = m;
  active_ = !logPath_.empty() || crashAt_ > 0;
}

void CrashProbe::log(const char* what, std::uint64_t digest, const char* tag) {
  if (logPath_.empty()) return;
  if (std::FILE* f = std::fopen(logPath_.c_str(), "a")) {
    std::fprintf(f, "%s %ld %016llx%s\n", what, commit_, static_cast<unsigned long long>(digest),
                 tag);
    std::fflush(f);
    std::fclose(f);
  }
}

void CrashProbe::crashIf(const char* mode) {
  // The counter is at least 1 here, so the default crashAt_ of 0 matches no commit.
  if (crashAt_ == commit_ && mode_ == mode) std::raise(SIGKILL);
}

void CrashProbe::beforeCommit(std::uint64_t digest, bool clears) {
  ++commit_;
  // Killing precedes logging, so a commit killed in this mode leaves no "pending" line.
  crashIf("before");
  log("pending", digest, clears ? " clear" : "");
}

void CrashProbe::midCommit() {
  crashIf("during");
}

void CrashProbe::afterCommit(std::uint64_t digest) {
  crashIf("after");
  log("committed", digest);
}

void ContentDigest::mix(const std::string& s) {
  for (unsigned char c : s) {
    h_ ^= c;
    h_ *= 1099511628211ULL;
  }
  h_ ^= 0xff;  // separator, so "ab"+"c" differs from "a"+"bc"
  h_ *= 1099511628211ULL;
}

void ContentDigest::add(const std::string& store, const std::string& key, int type,
                        const std::string& value) {
  mix(store);
  mix(key);
  mix(std::to_string(type));
  mix(value);
}

}  // namespace et

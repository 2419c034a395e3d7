/*
 * Routes debug-check messages to one replaceable sink, or to stderr while that sink is empty.
 */
#include "platform/debug_check.h"

#include <cstdio>

namespace et {
namespace {
// Built on first use, so it is ready even during static initialisation.
DebugSink& sink() {
  static DebugSink s;
  return s;
}
}  // namespace

void setDebugSink(DebugSink s) {
  sink() = std::move(s);
}

void debugCheckFailed(const std::string& message) {
  if (sink()) {
    sink()(message);
    return;
  }
  std::fprintf(stderr, "debug check: %s\n", message.c_str());
}

}  // namespace et

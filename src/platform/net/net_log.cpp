/*
 * Passes each line to one process-wide sink, or to stderr while that sink holds no function.
 */
#include "platform/net/net_log.h"

#include <cstdio>

namespace et::net {
namespace {
NetLogSink& sink() {
  static NetLogSink s;
  return s;
}
}  // namespace

void setNetLogSink(NetLogSink s) {
  sink() = std::move(s);
}

void netLog(const std::string& line) {
  if (sink())
    sink()(line);
  else
    std::fprintf(stderr, "escape-trio: %s\n", line.c_str());
}

}  // namespace et::net

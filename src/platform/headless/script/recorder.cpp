/*
 * Writes pointer input as script lines, with a wait before an event once at least a whole
 * millisecond has passed since the time already written. toFile opens a file and starts it with a
 * comment line that the script parser skips; the public constructor writes to a stream the caller
 * must keep alive.
 */
#include "platform/headless/script/recorder.h"

#include <cmath>
#include <cstdio>

namespace et::script {

InputRecorder::InputRecorder(std::ostream& out, std::int64_t startUs)
    : out_(out), writtenUs_(startUs) {}

// file_ is declared before out_, so it already holds the stream when out_ binds to it.
InputRecorder::InputRecorder(std::unique_ptr<std::ofstream> file, std::int64_t startUs)
    : file_(std::move(file)), out_(*file_), writtenUs_(startUs) {}

std::unique_ptr<InputRecorder> InputRecorder::toFile(const std::string& path, std::int64_t startUs,
                                                     std::string& error) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*file) {
    error = "cannot write recording " + path;
    return nullptr;
  }
  std::unique_ptr<InputRecorder> rec(new InputRecorder(std::move(file), startUs));
  rec->out_ << "# escape-trio input recording\n" << std::flush;
  return rec;
}

std::string InputRecorder::formatNumber(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A value such as -0.001 prints as -0.00 and is trimmed to -0 by now.
  if (s == "-0") s = "0";
  return s;
}

void InputRecorder::line(const char* what, const Point* p, std::int64_t tUs) {
  // Waits are whole milliseconds; counting from what was written keeps rounding from drifting.
  const std::int64_t gapMs = (tUs - writtenUs_) / 1000;
  // Starting from 0, events at 1700 and 3400 us give waits of 1 and 2: the leftover 700 us is
  // carried over.
  if (gapMs > 0) {
    out_ << "wait " << gapMs << '\n';
    writtenUs_ += gapMs * 1000;
  }
  if (what) {
    out_ << what;
    if (p) out_ << ' ' << formatNumber(p->x) << ' ' << formatNumber(p->y);
    out_ << '\n';
  }
  out_ << std::flush;
}

}  // namespace et::script

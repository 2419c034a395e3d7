#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/geometry.h"

namespace et::script {

// Writes a player's input as a script that replays it: press/release/move/leave lines with
// "wait MS" for the time between them. Every line is flushed at once, so a crash keeps it.
class InputRecorder {
 public:
  // `startUs` is the time the replay starts from (the first wait counts from it).
  InputRecorder(std::ostream& out, std::int64_t startUs);
  // Opens `path` for writing; null with `error` when it cannot.
  static std::unique_ptr<InputRecorder> toFile(const std::string& path, std::int64_t startUs,
                                               std::string& error);

  void press(Point p, std::int64_t tUs) { line("press", &p, tUs); }
  void release(Point p, std::int64_t tUs) { line("release", &p, tUs); }
  void move(Point p, std::int64_t tUs) { line("move", &p, tUs); }
  void leave(std::int64_t tUs) { line("leave", nullptr, tUs); }
  // The session ended at `tUs`: a last wait, so a replay lasts as long as the session did.
  void finish(std::int64_t tUs) { line(nullptr, nullptr, tUs); }
  bool good() const { return out_.good(); }

  // Shortest text that reads back as the value to 0.01 (stage pixels need no more).
  static std::string formatNumber(double v);

 private:
  InputRecorder(std::unique_ptr<std::ofstream> file, std::int64_t startUs);
  void line(const char* what, const Point* p, std::int64_t tUs);

  std::unique_ptr<std::ofstream> file_;
  std::ostream& out_;
  std::int64_t writtenUs_;  // time covered by the waits written so far
};

}  // namespace et::script

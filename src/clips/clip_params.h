#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "platform/symbol.h"

namespace et::clips {

// Reads a placement's params against the clip's symbol. Every problem becomes one line in
// `errors`; a value that cannot be read falls back to the default given, so callers can go on.
class ParamReader {
 public:
  ParamReader(const Params& params, const Symbol& symbol, std::vector<std::string>& errors)
      : params_(params), symbol_(symbol), errors_(errors) {}

  const Symbol& symbol() const { return symbol_; }
  int lastFrame() const { return symbol_.totalFrames; }
  bool has(const std::string& key) const { return params_.count(key) != 0; }
  void fail(const std::string& problem) { errors_.push_back(problem); }
  bool failed() const { return !errors_.empty(); }

  std::string text(const std::string& key, const std::string& fallback = {});
  // A whole number in [lo, hi].
  int number(const std::string& key, int fallback, int lo, int hi);
  // A frame number of the symbol or one of its labels.
  int frame(const std::string& key, int fallback);
  // A comma-separated list of whole numbers in [lo, hi], at least one.
  std::vector<int> numbers(const std::string& key, int lo, int hi);
  // A flag of the game's record ("h39", "win3click", "clickNum2_Corrected", "Clue8_Saw").
  std::string flag(const std::string& key);
  // One of `options`; `fallback` when absent.
  std::string choice(const std::string& key, const std::vector<std::string>& options,
                     const std::string& fallback);
  // "frame=flag, frame=flag": frames by number or label.
  std::vector<std::pair<int, std::string>> frameFlags(const std::string& key);

  // Reports every param that no read asked for (a misspelt key would otherwise go unnoticed).
  void finish();

 private:
  const std::string* raw(const std::string& key);
  int frameValue(const std::string& key, const std::string& value);

  const Params& params_;
  const Symbol& symbol_;
  std::vector<std::string>& errors_;
  std::vector<std::string> read_;
};

}  // namespace et::clips

#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/precondition.h"

namespace et {

// Reads instance params; a malformed value is reported once and read as absent.
class ParamReader {
 public:
  ParamReader(const Params& params, std::string owner)
      : params_(params), owner_(std::move(owner)) {}
  bool has(const std::string& key) const { return params_.count(key) != 0; }
  std::string text(const std::string& key, const std::string& fallback = {}) const;
  int number(const std::string& key, int fallback) const;
  std::vector<int> numbers(const std::string& key) const;
  bool yes(const std::string& key) const;
  Precondition flags(const std::string& key) const;
  // A flag name (checked against the record's flags); empty if absent or unknown.
  std::string flagName(const std::string& key) const;
  const std::string& owner() const { return owner_; }

 private:
  const Params& params_;
  std::string owner_;
};

// True when all of `s` is a whole number, put in `out`.
bool parseWholeNumber(const std::string& s, int& out);

}  // namespace et

#pragma once

#include <string>
#include <vector>

#include "state/gamevar.h"

namespace et {

// A conjunction of flags of one game's record. Written in params as flag names separated by
// spaces, commas or '&'. An unknown name is reported when read and makes the condition never
// hold, so a typo in content shows up as a lock that cannot open rather than one that opens early.
class Precondition {
 public:
  Precondition() = default;
  static Precondition parse(const std::string& text, const std::string& owner = {});

  bool holds(const Gamevar& record) const;
  bool empty() const { return flags_.empty() && valid_; }
  bool valid() const { return valid_; }
  const std::vector<std::string>& flags() const { return flags_; }

 private:
  std::vector<std::string> flags_;
  bool valid_ = true;
};

// Words of a params value, split at spaces, commas and '&'.
std::vector<std::string> splitWords(const std::string& text);

}  // namespace et

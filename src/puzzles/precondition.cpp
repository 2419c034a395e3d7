/*
 * Turns a params text into a list of record flags and tests them together against a game's record.
 */
#include "puzzles/precondition.h"

#include "platform/debug_check.h"

namespace et {

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == ',' || c == '&' || c == '\t' || c == '\n') {
      if (!word.empty()) out.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before reuse. Runs of
      // separators give no empty words: "a, b" yields two.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) out.push_back(std::move(word));
  return out;
}

Precondition Precondition::parse(const std::string& text, const std::string& owner) {
  Precondition p;
  for (std::string& w : splitWords(text)) {
    if (!Gamevar::isFlagName(w)) {
      debugCheckFailed(owner + ": unknown flag '" + w + "' in a precondition");
      p.valid_ = false;
      continue;
    }
    p.flags_.push_back(std::move(w));
  }
  return p;
}

bool Precondition::holds(const Gamevar& record) const {
  // Without flags a valid condition holds, so callers that need one must check empty().
  if (!valid_) return false;
  for (const std::string& f : flags_)
    if (!record.flag(f)) return false;
  return true;
}

}  // namespace et

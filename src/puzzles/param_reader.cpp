/*
 * Looks up params by key and converts them from text, so that callers get a usable value or a
 * fallback. An absent key is silent, while text that fails its number or flag check is reported
 * under the owner's name.
 */
#include "puzzles/param_reader.h"

#include <charconv>

#include "platform/debug_check.h"
#include "state/gamevar.h"

namespace et {

bool parseWholeNumber(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up: "12" and "-4" pass, "12px" and "+4" do not, nor does a value
  // too large for int.
  return ec == std::errc() && end == s.data() + s.size();
}

std::string ParamReader::text(const std::string& key, const std::string& fallback) const {
  auto it = params_.find(key);
  return it == params_.end() ? fallback : it->second;
}

int ParamReader::number(const std::string& key, int fallback) const {
  auto it = params_.find(key);
  if (it == params_.end()) return fallback;
  int v = 0;
  if (!parseWholeNumber(it->second, v)) {
    debugCheckFailed(owner_ + ": param '" + key + "' is not a whole number: '" + it->second + "'");
    return fallback;
  }
  return v;
}

std::vector<int> ParamReader::numbers(const std::string& key) const {
  std::vector<int> out;
  for (const std::string& w : splitWords(text(key))) {
    int v = 0;
    if (!parseWholeNumber(w, v)) {
      debugCheckFailed(owner_ + ": param '" + key + "' holds '" + w + "', not a whole number");
      // Only the bad word is dropped: "8 x 9" gives 8 and 9.
      continue;
    }
    out.push_back(v);
  }
  return out;
}

bool ParamReader::yes(const std::string& key) const {
  const std::string v = text(key);
  // Other spellings, such as "True", read as false without a report.
  return v == "true" || v == "1" || v == "yes";
}

Precondition ParamReader::flags(const std::string& key) const {
  return Precondition::parse(text(key), owner_);
}

std::string ParamReader::flagName(const std::string& key) const {
  const std::string v = text(key);
  if (v.empty()) return v;
  if (!Gamevar::isFlagName(v)) {
    debugCheckFailed(owner_ + ": param '" + key + "' names no flag: '" + v + "'");
    return {};
  }
  return v;
}

}  // namespace et

/*
 * Turns the text values of a placement's params into checked numbers, frames, flags and lists. The
 * typed readers fetch their text through raw(), which also notes the key as asked for, and
 * finish() later reports the params whose keys were not noted. A bad value adds a line to the
 * shared error list and yields a fallback or an empty result, so one pass can collect several
 * problems.
 */
#include "clips/clip_params.h"

#include <algorithm>
#include <charconv>

#include "state/gamevar.h"

namespace et::clips {
namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto comma = s.find(',', start);
    // An empty entry is kept, so the result has at least one element: "3, 5" gives "3" and "5",
    // while "3," gives "3" and an empty text that the callers then reject.
    out.push_back(trim(s.substr(start, comma == std::string::npos ? comma : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool wholeNumber(const std::string& s, int& out) {
  if (s.empty()) return false;
  // The end check refuses trailing text such as "12x", and ec catches a number too large for int.
  // A leading minus is read, a leading plus is not.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

const std::string* ParamReader::raw(const std::string& key) {
  // The key is noted even when the param is absent. A reader that skips an optional key therefore
  // makes finish() call it unknown whenever someone does supply it.
  if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.push_back(key);
  auto it = params_.find(key);
  return it == params_.end() ? nullptr : &it->second;
}

std::string ParamReader::text(const std::string& key, const std::string& fallback) {
  const std::string* v = raw(key);
  if (!v) return fallback;
  const std::string t = trim(*v);
  if (t.empty()) {
    fail("param '" + key + "' is empty");
    return fallback;
  }
  return t;
}

// The fallback is not held to lo and hi, so a caller can pass a value outside the range to
// recognise an absent or bad param.
int ParamReader::number(const std::string& key, int fallback, int lo, int hi) {
  const std::string* v = raw(key);
  if (!v) return fallback;
  int n = 0;
  if (!wholeNumber(trim(*v), n) || n < lo || n > hi) {
    fail("param '" + key + "': '" + *v + "' is not a whole number from " + std::to_string(lo) +
         " to " + std::to_string(hi));
    return fallback;
  }
  return n;
}

// Returns 0 on failure, which no frame uses since they count from 1. Text that reads as a number
// is never tried as a label: "12" on a symbol of 10 frames is an error.
int ParamReader::frameValue(const std::string& key, const std::string& value) {
  int n = 0;
  if (wholeNumber(value, n)) {
    if (n >= 1 && n <= symbol_.totalFrames) return n;
    fail("param '" + key + "': frame " + value + " is outside 1-" +
         std::to_string(symbol_.totalFrames) + " of symbol " + symbol_.name);
    return 0;
  }
  if (auto f = symbol_.frameOf(value)) return *f;
  fail("param '" + key + "': symbol " + symbol_.name + " has no frame labelled '" + value + "'");
  return 0;
}

int ParamReader::frame(const std::string& key, int fallback) {
  const std::string* v = raw(key);
  if (!v) return fallback;
  const int f = frameValue(key, trim(*v));
  return f ? f : fallback;
}

std::vector<int> ParamReader::numbers(const std::string& key, int lo, int hi) {
  std::vector<int> out;
  const std::string* v = raw(key);
  if (!v) return out;
  for (const std::string& part : splitList(*v)) {
    int n = 0;
    if (!wholeNumber(part, n) || n < lo || n > hi) {
      fail("param '" + key + "': '" + part + "' is not a whole number from " + std::to_string(lo) +
           " to " + std::to_string(hi));
      // One bad entry drops the whole list, so an empty result means either absent or faulty; the
      // error list tells which.
      return {};
    }
    if (std::find(out.begin(), out.end(), n) != out.end()) {
      fail("param '" + key + "': " + part + " is listed twice");
      return {};
    }
    out.push_back(n);
  }
  return out;
}

// An absent flag gives an empty text without an error; a caller that needs the flag has to ask
// has() as well.
std::string ParamReader::flag(const std::string& key) {
  const std::string* v = raw(key);
  if (!v) return {};
  const std::string t = trim(*v);
  if (!Gamevar::isFlagName(t)) {
    fail("param '" + key + "': '" + t + "' is no flag of the game record");
    return {};
  }
  return t;
}

std::string ParamReader::choice(const std::string& key, const std::vector<std::string>& options,
                                const std::string& fallback) {
  const std::string* v = raw(key);
  if (!v) return fallback;
  const std::string t = trim(*v);
  if (std::find(options.begin(), options.end(), t) != options.end()) return t;
  std::string list;
  for (const auto& o : options) list += (list.empty() ? "" : ", ") + o;
  fail("param '" + key + "': '" + t + "' is not one of " + list);
  return fallback;
}

std::vector<std::pair<int, std::string>> ParamReader::frameFlags(const std::string& key) {
  std::vector<std::pair<int, std::string>> out;
  const std::string* v = raw(key);
  if (!v) return out;
  for (const std::string& part : splitList(*v)) {
    const auto eq = part.find('=');
    if (eq == std::string::npos) {
      fail("param '" + key + "': '" + part + "' is not frame=flag");
      return {};
    }
    // The frame result is tested only after the flag name, so an entry wrong on both sides gets
    // both messages. "3=h39" becomes the pair 3 and h39.
    const int f = frameValue(key, trim(part.substr(0, eq)));
    const std::string name = trim(part.substr(eq + 1));
    if (!Gamevar::isFlagName(name)) {
      fail("param '" + key + "': '" + name + "' is no flag of the game record");
      return {};
    }
    if (!f) return {};
    out.emplace_back(f, name);
  }
  return out;
}

// Call this after the last read, or params still to be read are reported as unknown.
void ParamReader::finish() {
  for (const auto& [key, value] : params_)
    if (std::find(read_.begin(), read_.end(), key) == read_.end())
      fail("unknown param '" + key + "'");
}

}  // namespace et::clips

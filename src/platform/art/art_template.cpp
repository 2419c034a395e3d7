/*
 * Copies a JSON tree with its `$` references filled in from named arguments. substitute() walks
 * arrays and objects recursively and hands each string to substituteString(), which returns the
 * whole argument, the value of an arithmetic expression, or text with arguments spliced in. Faults
 * are appended to one shared list and the walk goes on, so a single pass can report several. The
 * budget is shared by reference through the whole recursion, and once it reaches zero the walk
 * unwinds and leaves a partial result.
 */
#include "platform/art/art_template.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>

namespace et::art {
namespace {

using nlohmann::json;

// The cast matters because std::isalpha is undefined for negative values, which bytes of UTF-8
// text become where char is signed.
bool identStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool identChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Recursive descent over one string; any character outside the grammar means "not an
// expression" (the string is then treated as text with references spliced in).
class Expression {
 public:
  Expression(const std::string& text, const std::map<std::string, json>& args)
      : s_(text), args_(args) {}

  // nullopt with an empty error: not an expression. nullopt with an error: a bad one.
  std::optional<json> evaluate(std::string& error) {
    std::optional<double> v = sum();
    skipSpace();
    // Leftover characters mean failure too: "2 3" parses as 2 and stops before the 3, giving
    // nullopt with an empty error.
    if (!v || pos_ != s_.size()) {
      error = error_;
      return std::nullopt;
    }
    if (!std::isfinite(*v)) {
      error = "the result is not a finite number";
      return std::nullopt;
    }
    // An integer comes back only if no fraction appeared on the way: "6 / 2" gives 3, but "3 / 2 *
    // 2" gives 3.0 because the 1.5 cleared allIntegers_. The bound keeps the value where a double
    // still holds whole numbers exactly and the cast cannot overflow.
    if (allIntegers_ && *v == std::floor(*v) && std::abs(*v) < 9.0e15)
      return json(static_cast<long long>(*v));
    return json(*v);
  }

 private:
  void skipSpace() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool eat(char c) {
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // The loop groups from the left, so "10 - 4 - 3" is 3; product() is called for each operand,
  // which makes * and / bind tighter.
  std::optional<double> sum() {
    std::optional<double> v = product();
    while (v) {
      if (eat('+')) {
        auto r = product();
        if (!r) return std::nullopt;
        *v += *r;
      } else if (eat('-')) {
        auto r = product();
        if (!r) return std::nullopt;
        *v -= *r;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> product() {
    std::optional<double> v = factor();
    while (v) {
      if (eat('*')) {
        auto r = factor();
        if (!r) return std::nullopt;
        *v *= *r;
      } else if (eat('/')) {
        auto r = factor();
        if (!r) return std::nullopt;
        if (*r == 0) {
          error_ = "division by zero";
          return std::nullopt;
        }
        *v /= *r;
        if (*v != std::floor(*v)) allIntegers_ = false;
      } else {
        break;
      }
    }
    return v;
  }
  std::optional<double> factor() {
    // Parentheses and unary minus both come back through here, so this bounds the recursion on
    // input such as a long run of "(". The early return leaves depth_ raised, which does no harm
    // as a nullopt ends the evaluation.
    if (++depth_ > 32) return std::nullopt;
    std::optional<double> v = primary();
    --depth_;
    return v;
  }
  std::optional<double> primary() {
    skipSpace();
    if (pos_ >= s_.size()) return std::nullopt;
    const char c = s_[pos_];
    if (c == '-') {
      ++pos_;
      // The minus takes one factor, not a sum: "-2 + 5" is 3, and "2 - -3" is 5.
      auto v = factor();
      if (v) *v = -*v;
      return v;
    }
    if (c == '(') {
      ++pos_;
      auto v = sum();
      if (!v || !eat(')')) return std::nullopt;
      return v;
    }
    if (c == '$') {
      ++pos_;
      const std::size_t start = pos_;
      if (pos_ >= s_.size() || !identStart(s_[pos_])) return std::nullopt;
      while (pos_ < s_.size() && identChar(s_[pos_])) ++pos_;
      const std::string name = s_.substr(start, pos_ - start);
      auto it = args_.find(name);
      if (it == args_.end()) {
        error_ = "unknown parameter '$" + name + "'";
        return std::nullopt;
      }
      if (!it->second.is_number()) {
        error_ = "parameter '$" + name + "' is not a number";
        return std::nullopt;
      }
      // An argument stored as 2.0 makes the result a floating-point number even when its value is
      // whole.
      if (!it->second.is_number_integer()) allIntegers_ = false;
      return it->second.get<double>();
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const std::size_t start = pos_;
      bool dot = false;
      // Only one dot is taken, so "1.2.3" reads as 1.2 and the remaining ".3" makes evaluate()
      // fail.
      while (pos_ < s_.size() &&
             (std::isdigit(static_cast<unsigned char>(s_[pos_])) || (s_[pos_] == '.' && !dot))) {
        if (s_[pos_] == '.') dot = true;
        ++pos_;
      }
      if (dot) allIntegers_ = false;
      const std::string digits = s_.substr(start, pos_ - start);
      if (digits == ".") return std::nullopt;
      return std::strtod(digits.c_str(), nullptr);
    }
    return std::nullopt;
  }

  // Both references are borrowed, so the text and the arguments must outlive the Expression.
  const std::string& s_;
  const std::map<std::string, json>& args_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  bool allIntegers_ = true;
  std::string error_;
};

// "$$" counts as a reference so that splice() gets to reduce it to "$"; "$5" or a "$" at the end
// does not, and such a string is copied unchanged. Writing `i + 1 < size` keeps the empty string
// from wrapping below zero.
bool hasReference(const std::string& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '$' && (identStart(s[i + 1]) || s[i + 1] == '{' || s[i + 1] == '$')) return true;
  return false;
}

// Only digits, operators, parentheses, spaces and $references: anything else is text.
bool looksLikeExpression(const std::string& s) {
  // "$a-$b" passes and is computed, never joined as text, while "cell_$i" and "${a}" fail on a
  // letter and a brace and go to splice().
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '$') {
      if (i + 1 >= s.size() || !identStart(s[i + 1])) return false;
      while (i + 1 < s.size() && identChar(s[i + 1])) ++i;
    } else if (!std::isdigit(static_cast<unsigned char>(c)) &&
               std::string_view(".+-*/() ").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// dump() would put quotes round a string, so strings are taken directly.
std::string asText(const json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// What a value costs against the budget.
std::size_t cost(const json& v) {
  // A 64-byte string costs 2 and [1, "ab"] costs 3. Iterating an object visits its values, so key
  // text is not counted.
  if (v.is_string()) return 1 + v.get_ref<const std::string&>().size() / 64;
  std::size_t n = 1;
  if (v.is_structured())
    for (const json& child : v) n += cost(child);
  return n;
}

// Spends `amount`; false (with one problem) when the budget is gone.
bool spend(std::size_t amount, std::size_t& budget, const std::string& path, Problems& problems) {
  // Staying silent here is what limits an exhausted budget to one problem, however many calls
  // follow.
  if (budget == 0) return false;
  // The comparison is strict because zero means exhausted: with 5 left, spending 5 already fails.
  if (amount < budget) {
    budget -= amount;
    return true;
  }
  budget = 0;
  problems.emplace_back(path, "templates expand to too much (arguments copied too many times)");
  return false;
}

// A bad reference returns the original string with a problem added; an exhausted budget returns
// null.
json splice(const std::string& s, const std::map<std::string, json>& args, const std::string& path,
            Problems& problems, std::size_t& budget) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '$' || i + 1 >= s.size()) {
      out += s[i];
      continue;
    }
    if (s[i + 1] == '$') {
      out += '$';
      ++i;
      continue;
    }
    std::size_t start = i + 1, end = start;
    bool braced = false;
    if (s[start] == '{') {
      braced = true;
      ++start;
      end = s.find('}', start);
      if (end == std::string::npos) {
        problems.emplace_back(path, "unclosed '${' in '" + s + "'");
        return s;
      }
    } else {
      while (end < s.size() && identChar(s[end])) ++end;
    }
    const std::string name = s.substr(start, end - start);
    // In "$5" the name is "5", not an identifier, so the "$" is kept and the scan resumes at the
    // 5.
    if (!isIdentifier(name)) {
      out += s[i];  // a lone '$', as in a price
      continue;
    }
    auto it = args.find(name);
    if (it == args.end()) {
      problems.emplace_back(path, "unknown parameter '$" + name + "'");
      return s;
    }
    if (it->second.is_object() || it->second.is_array() || it->second.is_null()) {
      problems.emplace_back(path, "parameter '$" + name + "' cannot be spliced into text");
      return s;
    }
    const std::string piece = asText(it->second);
    // Only inserted text is charged, and a piece under 64 bytes costs nothing.
    if (!spend(piece.size() / 64, budget, path, problems)) return json();
    out += piece;
    // Stops on the last character consumed, since the loop adds one: in "${a}x" i becomes 3, the
    // brace, and the "x" comes next.
    i = braced ? end : end - 1;
  }
  return out;
}

json substituteString(const std::string& s, const std::map<std::string, json>& args,
                      const std::string& path, Problems& problems, std::size_t& budget) {
  if (!hasReference(s)) return s;
  // Tested before the expression case so that the argument keeps its JSON type and may be text or
  // an object. The argument is returned as it is; references inside it are not expanded.
  if (s.size() > 1 && s[0] == '$' && isIdentifier(s.substr(1))) {
    auto it = args.find(s.substr(1));
    if (it == args.end()) {
      problems.emplace_back(path, "unknown parameter '" + s + "'");
      return s;
    }
    if (!spend(cost(it->second), budget, path, problems)) return json();
    return it->second;
  }
  // From here a failure is reported rather than treated as text, so "$a + 1" with a text argument
  // is a problem.
  if (looksLikeExpression(s)) {
    std::string error;
    Expression e(s, args);
    if (auto v = e.evaluate(error)) return *v;
    problems.emplace_back(path,
                          "cannot evaluate '" + s + "'" + (error.empty() ? "" : ": " + error));
    return s;
  }
  return splice(s, args, path, problems, budget);
}

}  // namespace

bool isIdentifier(const std::string& s) {
  if (s.empty() || !identStart(s[0])) return false;
  for (char c : s)
    if (!identChar(c)) return false;
  return true;
}

json substitute(const json& body, const std::map<std::string, json>& args, const std::string& path,
                Problems& problems, std::size_t& budget) {
  // Strings are charged 0 because substituteString() pays for what it copies in, but the call
  // still stops them once the budget is gone.
  if (!spend(body.is_string() ? 0 : 1, budget, path, problems)) return json();
  if (body.is_string())
    return substituteString(body.get<std::string>(), args, path, problems, budget);
  if (body.is_array()) {
    json out = json::array();
    std::size_t i = 0;
    for (const json& v : body) {
      out.push_back(substitute(v, args, path + "[" + std::to_string(i++) + "]", problems, budget));
      if (budget == 0) break;
    }
    return out;
  }
  if (body.is_object()) {
    json out = json::object();
    for (const auto& [key, value] : body.items()) {
      std::string k = key;
      if (k.size() > 1 && k[0] == '$' && isIdentifier(k.substr(1))) {
        auto it = args.find(k.substr(1));
        if (it == args.end() || !it->second.is_string()) {
          problems.emplace_back(path, "key '" + k + "' needs a text parameter");
          // The entry is dropped, value included, and the remaining keys are still processed.
          continue;
        }
        k = it->second.get<std::string>();
      }
      // The problem path uses the key as written, not the replaced one. If two keys end up with
      // the same text, the later one visited overwrites the earlier.
      out[k] = substitute(value, args, path + "/" + key, problems, budget);
      if (budget == 0) break;
    }
    return out;
  }
  return body;
}

}  // namespace et::art

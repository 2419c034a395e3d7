/*
 * Turns script text into checked commands and runs them against a driver and a host. Each line is
 * split into words, matched to a named spec in the command table, and its arguments are checked by
 * kind before a Command is made. Running looks each command up again by name and calls the spec's
 * function, stopping at the first failure that is not marked with "try". Pointer and path commands
 * go to the driver, while waiting and screenshots go to the host, which also hears after each
 * successful command.
 */
#include "platform/headless/script/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <system_error>

#include "platform/files/read_file.h"
#include "platform/headless/driver.h"
#include "platform/runtime.h"

namespace et::script {

namespace {

// Carriage return counts as space, so lines ending in CR LF parse like the others. Line feed is
// missing because parseScript() splits on it.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into text, so text must outlive them.
std::vector<std::string_view> splitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSpace(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Echoes user text in a message: printable, short, so a hostile line cannot flood the terminal.
std::string quotedText(std::string_view text) {
  // Limits the input bytes, not the output: an escaped byte takes four characters, as 0x1b becomes
  // \x1b, so the result can be longer than 40.
  constexpr std::size_t kMax = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  if (text.size() > kMax) out += "...";
  out += "'";
  return out;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::optional<double> toNumber(std::string_view word) {
  double v = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, v);
  // The end check refuses trailing text such as "12px", and the finite check refuses "inf" and
  // "nan", which from_chars itself accepts.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}
#else
// libc++ 14 (the web build's) has no from_chars for doubles: strtod, held to what from_chars
// takes (an optional minus, digits and a point, an exponent; no plus, spaces or hex).
std::optional<double> toNumber(std::string_view word) {
  if (word.empty() || word.size() > 64) return std::nullopt;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    // A minus may stand only at the start or right after the exponent letter: "1e-3" passes, "1-3"
    // does not.
    const bool sign = c == '-' && (i == 0 || word[i - 1] == 'e' || word[i - 1] == 'E');
    const bool plus = c == '+' && i > 0 && (word[i - 1] == 'e' || word[i - 1] == 'E');
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || sign ||
          plus))
      return std::nullopt;
  }
  if (word[0] == 'e' || word[0] == 'E') return std::nullopt;
  // strtod needs a closing zero, which a view into the script line does not have.
  const std::string text(word);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}
#endif

// Checks one argument; returns an empty string when it is fine.
std::string checkArg(ArgKind kind, std::string_view word, std::vector<double>& numbers) {
  switch (kind) {
    case ArgKind::Coordinate: {
      const auto v = toNumber(word);
      if (!v) return "not a number: " + quotedText(word);
      if (std::fabs(*v) > kMaxCoordinate) return "coordinate out of range: " + quotedText(word);
      numbers.push_back(*v);
      return {};
    }
    case ArgKind::Duration: {
      const auto v = toNumber(word);
      if (!v) return "not a number of milliseconds: " + quotedText(word);
      if (*v < 0) return "negative wait: " + quotedText(word);
      if (*v > kMaxWaitMs) return "wait longer than one hour: " + quotedText(word);
      numbers.push_back(*v);
      return {};
    }
    case ArgKind::Count: {
      const auto v = toNumber(word);
      // Compared by value, not by spelling: "3" and "3.0" pass, "2.5" does not.
      if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e9) {
        return "not a whole number: " + quotedText(word);
      }
      numbers.push_back(*v);
      return {};
    }
    case ArgKind::Path:
    case ArgKind::File: {
      constexpr std::size_t kMaxLength = 1024;
      if (word.size() > kMaxLength) return "name too long: " + quotedText(word);
      for (char ch : word) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are let through, so names in UTF-8 work.
        if (c < 0x20 || c == 0x7f) return "control character in " + quotedText(word);
      }
      return {};
    }
  }
  return "bad argument";
}

std::string joined(const std::vector<std::string_view>& words, std::size_t n) {
  std::string s;
  for (std::size_t i = 0; i < n && i < words.size(); ++i) {
    if (i) s += ' ';
    s += words[i];
  }
  return s;
}

std::string prefix(int line) {
  return "script:" + std::to_string(line) + ": ";
}

}  // namespace

const std::string& Command::arg(std::size_t i) const {
  // Static, so the reference returned for an index out of range stays valid after the call.
  static const std::string empty;
  return i < args.size() ? args[i] : empty;
}

bool CommandTable::add(CommandSpec spec) {
  const auto words = splitWords(spec.name);
  // The name must equal its own words joined by single spaces, since lookup() builds its keys that
  // way; "dump  frame" with two spaces could never be found.
  if (words.empty() || joined(words, words.size()) != spec.name || !spec.run) return false;
  // A name already in the table keeps its first spec; the newcomer is refused.
  if (specs_.count(spec.name) != 0) return false;
  longestName_ = std::max(longestName_, words.size());
  // Copied before spec is moved from, so the key does not depend on a string that the move may
  // empty.
  std::string name = spec.name;
  specs_.emplace(std::move(name), std::move(spec));
  return true;
}

const CommandSpec* CommandTable::lookup(const std::vector<std::string_view>& words,
                                        std::size_t& used) const {
  // Tries the longest name first, so "dump frame" would win over a plain "dump". used tells the
  // caller where the arguments begin, and is 0 when nothing matches.
  for (std::size_t n = std::min(longestName_, words.size()); n > 0; --n) {
    const auto it = specs_.find(joined(words, n));
    if (it != specs_.end()) {
      used = n;
      return &it->second;
    }
  }
  used = 0;
  return nullptr;
}

std::vector<std::string> CommandTable::names() const {
  std::vector<std::string> out;
  for (const auto& [name, spec] : specs_) out.push_back(name);
  return out;
}

std::optional<Command> parseLine(std::string_view text, int lineNo, const CommandTable& table,
                                 std::string& error) {
  // No command and an empty error together mean a blank or comment line; parseScript() tells that
  // from a bad line by the error alone, so old text must not linger.
  error.clear();
  auto words = splitWords(text);
  // Only a # that opens the line makes a comment; further along it is part of an ordinary
  // argument.
  if (words.empty() || words.front().front() == '#') return std::nullopt;
  const bool optional = words.front() == "try";
  if (optional) {
    // With the marker gone, lookup and argument counting work the same for both forms.
    words.erase(words.begin());
    if (words.empty()) {
      error = "try: expected a command after it";
      return std::nullopt;
    }
  }

  std::size_t used = 0;
  const CommandSpec* spec = table.lookup(words, used);
  if (!spec) {
    // A known first word ("dump") lists what may follow it.
    std::string known;
    for (const auto& name : table.names()) {
      if (name.rfind(std::string(words.front()) + " ", 0) == 0) {
        known += (known.empty() ? "" : ", ") + name;
      }
    }
    // When the first word begins known names, the second is quoted as well: with the standard
    // table, "dump sound" is reported as 'dump sound' (known: dump frame), but "foo bar" only as
    // 'foo'.
    error = "unknown command " + quotedText(joined(words, known.empty() ? 1 : 2));
    if (!known.empty()) error += " (known: " + known + ")";
    return std::nullopt;
  }
  const std::size_t given = words.size() - used;
  if (given != spec->args.size()) {
    // "drag a" gives "drag: expected 2 arguments (PATH TO-PATH), got 1"; a spec without usage text
    // leaves out the brackets.
    error = spec->name + ": expected " + std::to_string(spec->args.size()) + " argument" +
            (spec->args.size() == 1 ? "" : "s") + (spec->usage.empty() ? "" : " (") + spec->usage +
            (spec->usage.empty() ? "" : ")") + ", got " + std::to_string(given);
    return std::nullopt;
  }
  Command cmd;
  cmd.line = lineNo;
  cmd.name = spec->name;
  cmd.optional = optional;
  for (std::size_t i = 0; i < given; ++i) {
    const auto word = words[used + i];
    const std::string problem = checkArg(spec->args[i], word, cmd.numbers);
    if (!problem.empty()) {
      error = spec->name + ": " + problem;
      return std::nullopt;
    }
    cmd.args.emplace_back(word);
  }
  return cmd;
}

ParseResult parseScript(std::string_view text, const CommandTable& table) {
  ParseResult result;
  int lineNo = 0;
  std::size_t start = 0;
  // The comparison includes the end, so text after the last line feed is handled as a line even
  // when empty; an empty one yields neither command nor error.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counts blank and comment lines too, so the numbers in messages match the text.
    ++lineNo;
    std::string error;
    if (auto cmd = parseLine(text.substr(start, end - start), lineNo, table, error)) {
      result.commands.push_back(std::move(*cmd));
    } else if (!error.empty()) {
      // Parsing goes on after a bad line, so one run reports all of them.
      result.errors.push_back(prefix(lineNo) + error);
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return result;
}

bool runCommands(const std::vector<Command>& commands, const CommandTable& table,
                 ScriptContext& ctx, std::ostream& err) {
  // Set when a "try" command fails; commands that start with a coordinate are then passed over
  // until some other command than "wait" comes up. In "try press-on a", "wait 100", "release 5 5",
  // "click-on b", a failed first line skips the release, still waits, and resumes at click-on.
  bool skippingPointer = false;
  for (const Command& cmd : commands) {
    std::vector<std::string_view> words = splitWords(cmd.name);
    std::size_t used = 0;
    const CommandSpec* spec = table.lookup(words, used);
    const bool atCoordinates =
        spec && !spec->args.empty() && spec->args.front() == ArgKind::Coordinate;
    if (skippingPointer && atCoordinates) continue;
    if (spec && spec->name != "wait") skippingPointer = false;
    std::string error;
    bool ok = false;
    // The whole name must match. A command whose name has extra words would otherwise run as the
    // shorter one.
    if (!spec || used != words.size()) {
      error = "unknown command " + quotedText(cmd.name);
    } else if (cmd.args.size() != spec->args.size()) {
      // Checked again here, because commands can reach this function without going through
      // parseLine().
      error = cmd.name + ": wrong number of arguments";
    } else {
      ok = spec->run(ctx, cmd, error);
    }
    // The error text is dropped and afterCommand() is not called; the script simply goes on.
    if (!ok && cmd.optional) {
      skippingPointer = true;
      continue;
    }
    if (!ok) {
      err << prefix(cmd.line) << (error.empty() ? cmd.name + ": failed" : error) << '\n';
      return false;
    }
    ctx.host.afterCommand();
  }
  return true;
}

bool runScript(std::string_view text, const CommandTable& table, ScriptContext& ctx,
               std::ostream& err) {
  // The whole script is parsed before anything runs, so a mistake in the last line stops it before
  // the first command has any effect.
  const ParseResult parsed = parseScript(text, table);
  if (!parsed.ok()) {
    for (const auto& e : parsed.errors) err << e << '\n';
    return false;
  }
  return runCommands(parsed.commands, table, ctx, err);
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
  std::string why;
  // The path "-" stands for standard input; both sources have the same size limit.
  if (path == "-" ? readStdin(kMaxScriptBytes, text, why)
                  : readRegularFile(path, kMaxScriptBytes, text, why))
    return true;
  error = "cannot read script " + (path == "-" ? std::string("from standard input") : path) + ": " +
          why;
  return false;
}

// Time passes by running the runtime's clock forward, and this host reports no failure for it.
bool VirtualHost::wait(double ms, std::string&) {
  runtime_.clock().runFor(ms);
  return true;
}

bool VirtualHost::screenshot(const std::string& path, std::string& error) {
  // shooter_ may be empty. The command then fails like any other, so a script can put "try" before
  // it.
  if (!shooter_) {
    error = "screenshots are not available here";
    return false;
  }
  return shooter_(path, error);
}

// The standard commands.
CommandTable CommandTable::standard() {
  using K = ArgKind;
  // The results of add() are not looked at below, so every name must be unique: a repeated one
  // would be left out silently.
  CommandTable t;
  auto point = [](const Command& c, std::size_t i) { return Point{c.number(i), c.number(i + 1)}; };
  // Always returns false, so it can follow || in the commands below: it runs only when the driver
  // call failed, and copies the driver's reason.
  auto driverFail = [](ScriptContext& ctx, std::string& error) {
    error = ctx.driver.error().empty() ? "failed" : ctx.driver.error();
    return false;
  };

  // The commands that take a bare point succeed whatever lies there, so "try" makes no difference
  // to them when they run; only those given a path can fail for want of a target.
  t.add({"press",
         {K::Coordinate, K::Coordinate},
         "X Y",
         [point](ScriptContext& ctx, const Command& c, std::string&) {
           ctx.driver.press(point(c, 0));
           return true;
         }});
  t.add({"release",
         {K::Coordinate, K::Coordinate},
         "X Y",
         [point](ScriptContext& ctx, const Command& c, std::string&) {
           ctx.driver.release(point(c, 0));
           return true;
         }});
  t.add({"move",
         {K::Coordinate, K::Coordinate},
         "X Y",
         [point](ScriptContext& ctx, const Command& c, std::string&) {
           ctx.driver.move(point(c, 0));
           return true;
         }});
  t.add({"click",
         {K::Coordinate, K::Coordinate},
         "X Y",
         [point](ScriptContext& ctx, const Command& c, std::string&) {
           ctx.driver.click(point(c, 0));
           return true;
         }});
  t.add({"leave", {}, "", [](ScriptContext& ctx, const Command&, std::string&) {
           ctx.driver.leave();
           return true;
         }});
  t.add({"press-on",
         {K::Path},
         "PATH",
         [driverFail](ScriptContext& ctx, const Command& c, std::string& error) {
           return ctx.driver.pressOn(c.arg(0)) || driverFail(ctx, error);
         }});
  t.add({"click-on",
         {K::Path},
         "PATH",
         [driverFail](ScriptContext& ctx, const Command& c, std::string& error) {
           return ctx.driver.clickOn(c.arg(0)) || driverFail(ctx, error);
         }});
  t.add({"drag",
         {K::Path, K::Path},
         "PATH TO-PATH",
         [driverFail](ScriptContext& ctx, const Command& c, std::string& error) {
           return ctx.driver.dragTo(c.arg(0), c.arg(1)) || driverFail(ctx, error);
         }});
  // Goes to the host and not to the driver, so each kind of host decides how time passes.
  t.add({"wait", {K::Duration}, "MS", [](ScriptContext& ctx, const Command& c, std::string& error) {
           return ctx.host.wait(c.number(0), error);
         }});
  t.add({"screenshot",
         {K::File},
         "FILE",
         [](ScriptContext& ctx, const Command& c, std::string& error) {
           return ctx.host.screenshot(c.arg(0), error);
         }});
  // A name of two words: in "dump frame a/b" lookup() uses up both, and a/b becomes argument 0.
  t.add({"dump frame",
         {K::Path},
         "PATH",
         [](ScriptContext& ctx, const Command& c, std::string& error) {
           const auto info = ctx.driver.frameInfo(c.arg(0));
           if (!info) {
             error = "no object at " + quotedText(c.arg(0));
             return false;
           }
           // endl flushes, so a program reading the output through a pipe gets each line as soon
           // as it is written.
           ctx.out << HeadlessDriver::toJson(*info) << std::endl;
           return true;
         }});
  return t;
}

}  // namespace et::script

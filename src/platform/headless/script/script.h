#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace et {

class HeadlessDriver;
class Runtime;

namespace script {

// Largest coordinate and wait a script may give; keeps fuzzed input from running for ever.
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxWaitMs = 3600000;  // one hour

enum class ArgKind {
  Coordinate,  // finite number, |v| <= kMaxCoordinate
  Duration,    // milliseconds, 0 <= v <= kMaxWaitMs
  Count,       // whole number >= 0
  Path,        // instance path, e.g. "demo/playbtn"
  File,        // file name
};

// One parsed line: the command's (possibly multi-word) name and its arguments.
struct Command {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
  std::vector<double> numbers;  // values of the numeric arguments, in order
  // Written "try COMMAND": when it fails the script goes on, and the pointer commands at
  // coordinates right after it (which aimed at what it would have shown) are skipped too.
  bool optional = false;

  double number(std::size_t i) const { return i < numbers.size() ? numbers[i] : 0; }
  const std::string& arg(std::size_t i) const;
};

// Where commands that need the world outside the runtime go: real or virtual time, pictures.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Lets `ms` of time pass; false (with `error`) stops the script.
  virtual bool wait(double ms, std::string& error) = 0;
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
  // After every command: a window front end draws and handles its events here.
  virtual void afterCommand() {}
};

// What a command handler acts on.
struct ScriptContext {
  Runtime& runtime;
  HeadlessDriver& driver;
  ScriptHost& host;
  std::ostream& out;  // dumps go here, one line each
};

// Returns false and sets `error` (without the "script:LINE: " prefix) when the command fails.
using Handler = std::function<bool(ScriptContext&, const Command&, std::string& error)>;

struct CommandSpec {
  std::string name;  // one or more words, e.g. "dump frame"
  std::vector<ArgKind> args;
  std::string usage;  // argument names for messages, e.g. "X Y"
  Handler run;
};

// Command names to handlers. Later modules add their own (e.g. "dump store") with add().
class CommandTable {
 public:
  // The commands every front end understands.
  static CommandTable standard();

  // False when the name is empty, malformed or already taken.
  bool add(CommandSpec spec);
  // The longest registered name that `words` starts with; `used` says how many words it took.
  const CommandSpec* lookup(const std::vector<std::string_view>& words, std::size_t& used) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, CommandSpec> specs_;
  std::size_t longestName_ = 1;  // in words
};

// Parses one line. Returns nullopt for blank and comment lines, and for errors (with `error`
// set, unprefixed). Never throws.
std::optional<Command> parseLine(std::string_view text, int lineNo, const CommandTable& table,
                                 std::string& error);

struct ParseResult {
  std::vector<Command> commands;
  std::vector<std::string> errors;  // "script:LINE: what is wrong"
  bool ok() const { return errors.empty(); }
};
ParseResult parseScript(std::string_view text, const CommandTable& table);

// Runs commands in order until one fails; that failure goes to `err` as "script:LINE: ...".
bool runCommands(const std::vector<Command>& commands, const CommandTable& table,
                 ScriptContext& ctx, std::ostream& err);
// Parses all of `text` first: with any bad line, reports every one and runs nothing.
bool runScript(std::string_view text, const CommandTable& table, ScriptContext& ctx,
               std::ostream& err);

// Reads a script file ("-" for standard input); false with `error` when it cannot be read.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

// Host that runs on the runtime's virtual clock; screenshots go to the given function.
class VirtualHost : public ScriptHost {
 public:
  using Shooter = std::function<bool(const std::string& path, std::string& error)>;
  VirtualHost(Runtime& runtime, Shooter shooter)
      : runtime_(runtime), shooter_(std::move(shooter)) {}
  bool wait(double ms, std::string& error) override;
  bool screenshot(const std::string& path, std::string& error) override;

 private:
  Runtime& runtime_;
  Shooter shooter_;
};

}  // namespace script
}  // namespace et

/*
 * Turns saved state into one-line JSON for two script commands. Each command checks its game
 * number, asks for the current app context, and then writes either the in-memory record or the
 * contents of the game's store to the script output. A bad number or an absent app or store sets
 * the error text and returns false, with nothing written. Store text passes through a UTF-8 check
 * first, because the JSON library's dump throws on invalid bytes.
 */
#include "app/shell/dump_commands.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace et {
namespace {

bool gameNumber(const script::Command& c, int& game, std::string& error) {
  const double n = c.number(0);
  // The range is tested before the cast, which drops fractions: 2.5 gives game 2, while 3.5 and
  // 0.9 are refused.
  if (n < 1 || n > 3) {
    error = "game number must be 1, 2 or 3";
    return false;
  }
  game = static_cast<int>(n);
  return true;
}

// Length of the well-formed UTF-8 sequence at `i`, or 0 (overlong forms, surrogates and code
// points past U+10FFFF are not well-formed).
std::size_t utf8Length(const std::string& s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  // C0 and C1 could start only overlong forms, and 80 to BF are continuation bytes, so neither is
  // a valid lead byte.
  std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                  : c >= 0xE0 && c <= 0xEF ? 3
                  : c >= 0xF0 && c <= 0xF4 ? 4
                                           : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  // n is at least 2 here, so this byte exists. Its narrower range catches what the lead byte
  // cannot: ED A0 80 would be the surrogate D800 and gives 0.
  const unsigned char d = byte(i + 1);
  if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
      (c == 0xF4 && d > 0x8F))
    return 0;
  return n;
}

// Saved text is whatever bytes were written; JSON needs UTF-8. Bytes that are not part of a
// well-formed sequence are shown as \xNN, and `escaped` says so.
std::string printable(const std::string& s, bool& escaped) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (const std::size_t n = utf8Length(s, i)) {
      out.append(s, i, n);
      i += n;
      continue;
    }
    static const char kHex[] = "0123456789abcdef";
    // One bad byte is consumed at a time, so scanning resumes at the next: 41 FF 42 becomes
    // A\xffB.
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    escaped = true;
  }
  return out;
}

}  // namespace

std::string recordJson(const Gamevar& g) {
  nlohmann::ordered_json j;
  nlohmann::ordered_json flags = nlohmann::ordered_json::array();
  for (const std::string& name : Gamevar::flagNames())
    if (g.flag(name)) flags.push_back(name);
  j["flags"] = flags;
  j["innerwindow"] = g.innerwindow;
  j["innerwindow1"] = g.innerwindow1;
  j["gameover"] = g.gameover;
  j["timeCount"] = g.timeCount;
  j["palno"] = g.palno;
  j["effctsound"] = g.effctsound;
  // An unset handle is written as an empty path.
  j["stageIns"] = g.stageIns ? g.stageIns->path() : std::string();
  j["WalkThrough_url"] = g.WalkThrough_url;
  j["Game_android"] = g.Game_android;
  return j.dump();
}

std::string storeJson(const std::string& name, const KeyValueStore& store) {
  nlohmann::ordered_json j;
  j["store"] = name;
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  for (const auto& [key, value] : store.entries()) {
    nlohmann::ordered_json e;
    // Shared by key and value: printable only ever sets it, so one bad byte in either marks the
    // entry.
    bool escaped = false;
    e["key"] = printable(key, escaped);
    if (const bool* b = std::get_if<bool>(&value)) {
      e["type"] = "boolean";
      e["value"] = *b;
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      e["type"] = "text";
      e["value"] = printable(*s, escaped);
    } else {
      continue;
    }
    if (escaped) e["escaped"] = true;
    keys.push_back(e);
  }
  j["keys"] = keys;
  return j.dump();
}

void addDumpCommands(script::CommandTable& table, AppContext& ctx) {
  // The context is captured by reference and must outlive the commands in the table.
  addDumpCommands(table, [&ctx] { return &ctx; });
}

void addDumpCommands(script::CommandTable& table, std::function<AppContext*()> current) {
  table.add({"dump record",
             {script::ArgKind::Count},
             "N",
             [current](script::ScriptContext& sc, const script::Command& c, std::string& error) {
               int game = 0;
               if (!gameNumber(c, game, error)) return false;
               // Asked on each run, not at registration, so the command finds whichever app is
               // current then.
               AppContext* ctx = current();
               if (!ctx) {
                 error = "the app is not running";
                 return false;
               }
               sc.out << recordJson(ctx->records[game]) << '\n';
               return true;
             }});
  table.add({"dump store",
             {script::ArgKind::Count},
             "N",
             [current](script::ScriptContext& sc, const script::Command& c, std::string& error) {
               int game = 0;
               if (!gameNumber(c, game, error)) return false;
               AppContext* ctx = current();
               StoreProvider* stores = ctx ? ctx->rt.services().stores : nullptr;
               if (!stores) {
                 error = "no stores";
                 return false;
               }
               const std::string name = AppContext::storeName(game);
               sc.out << storeJson(name, stores->open(name)) << '\n';
               return true;
             }});
}

}  // namespace et

/*
 * Prints game records and stores as single-line JSON for script commands. A command checks its
 * game number, asks `current` for the context, and writes the JSON with a newline to the script's
 * output. On failure it sets the error text, writes nothing and returns false. Fields come out in
 * the order they are assigned, because ordered_json keeps insertion order.
 */
#include "app/shell/dump_commands.h"

#include <nlohmann/json.hpp>
#include <ostream>

namespace et {
namespace {

bool gameNumber(const script::Command& c, int& game, std::string& error) {
  const double n = c.number(0);
  // The range is tested before the cast, so 0.5 and 3.5 are refused instead of being cut to 0 and
  // 3. On failure `game` keeps its old value.
  if (n < 1 || n > 3) {
    error = "game number must be 1, 2 or 3";
    return false;
  }
  game = static_cast<int>(n);
  return true;
}

}  // namespace

std::string recordJson(const Gamevar& g) {
  nlohmann::ordered_json j;
  // Made an array explicitly, so a record with no flags set prints [] and not null.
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
  // An empty handle prints as an empty string, so the field is present in either case.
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
    e["key"] = key;
    if (const bool* b = std::get_if<bool>(&value)) {
      e["type"] = "boolean";
      e["value"] = *b;
    } else if (const std::string* s = std::get_if<std::string>(&value)) {
      e["type"] = "text";
      e["value"] = *s;
    } else {
      // A value that is neither boolean nor text is left out together with its key.
      continue;
    }
    keys.push_back(e);
  }
  j["keys"] = keys;
  return j.dump();
}

void addDumpCommands(script::CommandTable& table, AppContext& ctx) {
  // Only a reference is captured, so the context must live as long as the commands can be run.
  addDumpCommands(table, [&ctx] { return &ctx; });
}

void addDumpCommands(script::CommandTable& table, std::function<AppContext*()> current) {
  table.add({"dump record",
             {script::ArgKind::Count},
             "N",
             [current](script::ScriptContext& sc, const script::Command& c, std::string& error) {
               int game = 0;
               if (!gameNumber(c, game, error)) return false;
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
               // A missing app and a missing store provider end in the same error.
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

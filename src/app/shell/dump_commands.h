#pragma once

#include <functional>
#include <string>

#include "app/shell/app_context.h"
#include "platform/headless/script/script.h"

namespace et {

// JSON of a record: every field, and the names of the flags that are set.
std::string recordJson(const Gamevar& record);
// JSON of a store: every key with its value and type.
std::string storeJson(const std::string& name, const KeyValueStore& store);

// Adds "dump record N" and "dump store N" (N = 1, 2, 3) to the script commands. The commands
// are known before the app starts, so they reach its context through `current`.
void addDumpCommands(script::CommandTable& table, std::function<AppContext*()> current);
void addDumpCommands(script::CommandTable& table, AppContext& ctx);

}  // namespace et

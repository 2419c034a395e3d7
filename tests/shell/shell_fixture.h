#pragma once

#include <memory>

#include "app/shell/app_context.h"
#include "app/shell/app_root.h"
#include "app/shell/game_host.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"

namespace et::testing {

// The shell's screens built in code with every name the logic expects, each button a pressable
// square, so the tests exercise the behaviours through real pointer events.
void addShellSymbols(SymbolLibrary& lib);

struct ShellFixture {
  explicit ShellFixture(bool pushSupported = false, Settings settings = {});
  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameRecords records{rt.random()};
  AppContext ctx;
  HeadlessDriver driver{rt};
  Clip* root = nullptr;

  void skipIntro() { rt.clock().runFor(210 * 1000.0 / 24 + 50); }
  Clip* appRoot() const { return ctx.appRoot.get(); }
  GameHost* host(int n) const { return ctx.host(n); }
  MemoryStore& store(int n) {
    return static_cast<MemoryStore&>(doubles.stores.open(AppContext::storeName(n)));
  }
};

}  // namespace et::testing

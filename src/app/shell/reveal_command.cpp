#include "app/shell/reveal_command.h"

#include <vector>

#include "engine/escape_game.h"
#include "platform/headless/driver.h"

namespace et {
namespace {

// The scroll arrow named `name` anywhere under the engine; they sit wherever the art put them.
DisplayObject* arrow(EscapeGame& e, const char* name) {
  std::vector<DisplayObject*> stack{&e.clip()};
  while (!stack.empty()) {
    DisplayObject* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (const auto& c : o->children()) stack.push_back(c.get());
  }
  return nullptr;
}

// Which arrow brings the item one row nearer to the four rows in view; null when it is in view.
const char* arrowTowards(const DisplayObject& item, const InventoryPanel& p) {
  const double row = (item.y() - p.basey - p.baseh / 2) / p.baseh;
  return row > 3.5 ? "inup" : row < -0.5 ? "indown" : nullptr;
}

}  // namespace

void addRevealCommand(script::CommandTable& table) {
  table.add({"reveal",
             {script::ArgKind::Path},
             "PATH",
             [](script::ScriptContext& sc, const script::Command& c, std::string& error) {
               constexpr int kMostRows = 48;
               for (int step = 0; step <= kMostRows; ++step) {
                 DisplayObject* item = sc.driver.find(c.arg(0));
                 EscapeGame* e = item ? engineOf(*item) : nullptr;
                 if (!e || item->parent() != e->clip().child("inventary")) {
                   error = "no panel item at " + c.arg(0);
                   return false;
                 }
                 const char* name = arrowTowards(*item, e->panel());
                 if (!name) return true;
                 DisplayObject* button = arrow(*e, name);
                 const auto at = button ? sc.driver.reachablePoint(*button) : std::nullopt;
                 if (!at) break;
                 sc.driver.click(*at);
                 // The column slides; let it settle before looking again.
                 if (!sc.host.wait(300, error)) return false;
               }
               error = "the panel's arrows cannot bring " + c.arg(0) + " into view";
               return false;
             }});
}

}  // namespace et

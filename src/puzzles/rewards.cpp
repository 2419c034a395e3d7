/*
 * Turns the `obj` and `obj1` params into takeable objects. The record's taken flags tie it
 * together: arming hides what they mark, a click persists one, and allTaken reads them.
 */
#include "puzzles/rewards.h"

#include "engine/escape_game.h"
#include "platform/debug_check.h"

namespace et {

std::vector<Reward> rewardsFrom(const ParamReader& p) {
  std::vector<Reward> out;
  for (const char* child : {"obj", "obj1"}) {
    const int n = p.number(child, 0);
    if (n <= 0) continue;
    // The item number later indexes `t`, so a larger one is dropped here.
    if (n > Gamevar::kTaken) {
      debugCheckFailed(p.owner() + ": reward item " + std::to_string(n) + " has no taken flag");
      continue;
    }
    out.push_back({child, n});
  }
  return out;
}

bool allTaken(const Gamevar& record, const std::vector<Reward>& rewards) {
  for (const Reward& r : rewards)
    if (!record.t[static_cast<std::size_t>(r.item)]) return false;
  // An empty reward list counts as all taken.
  return true;
}

void armRewards(Clip& holder, const std::vector<Reward>& rewards,
                const std::function<void()>& afterTake) {
  EscapeGame* game = engineOf(holder);
  if (!game || !game->bound()) return;
  for (const Reward& r : rewards) {
    DisplayObject* obj = holder.child(r.child);
    if (!obj) {
      debugCheckFailed(holder.path() + ": no takeable '" + r.child + "' on frame " +
                       std::to_string(holder.currentFrame()));
      continue;
    }
    if (game->record().t[static_cast<std::size_t>(r.item)]) {
      obj->setVisible(false);
      continue;
    }
    obj->setVisible(true);
    obj->setHandCursor(true);
    obj->setCatchesBox(true);
    // Arming can run again on the same object; without this, one click would pay once per arming.
    obj->offAll(PointerType::Click);
    const Handle<Clip> h(&holder);
    obj->on(PointerType::Click, [h, n = r.item, afterTake](PointerEvent& e) {
      DisplayObject* o = e.currentTarget.get();
      Clip* c = h.get();
      EscapeGame* g = c ? engineOf(*c) : nullptr;
      if (!o || !g || !g->bound()) return;
      o->offAll(PointerType::Click);
      o->setVisible(false);
      // The flag goes first and afterTake last, so a callback that tests allTaken already counts
      // this take.
      g->persist(Gamevar::takenName(n));
      g->clickFunction(n);
      if (afterTake) afterTake();
    });
  }
}

}  // namespace et

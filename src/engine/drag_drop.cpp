/*
 * Carries an item from press to release and applies the rule its drop satisfies. downFun() takes
 * hold of the item; upFun() tries the single, group and window rules in turn, then sends the item
 * home. The two share clicked and globalMc, which say whether a press is under way and on what. A
 * rule that fires hides the item, records the use and moves its target clip on, at once or through
 * a delayed follow-up.
 */
#include <algorithm>

#include "engine/escape_game.h"
#include "platform/runtime.h"

namespace et {
namespace {

bool contains(const std::vector<int>& v, int n) {
  return std::find(v.begin(), v.end(), n) != v.end();
}

Clip* asClip(DisplayObject* o) {
  return o ? o->asClip() : nullptr;
}

std::string slotName(int n) {
  return "obj" + std::to_string(n);
}

}  // namespace

// A slot named "obj12" may have a sibling "ghost12", shown just while the slot is empty; the two
// are switched together here. A slot with any other kind of name only has its own visibility set.
void setSlotFilled(DisplayObject& slot, bool filled) {
  slot.setVisible(filled);
  const std::string& name = slot.name();
  if (name.rfind("obj", 0) != 0) return;
  if (DisplayObject* parent = slot.parent())
    if (DisplayObject* ghost = parent->child("ghost" + name.substr(3))) ghost->setVisible(!filled);
}

void EscapeGame::downFun(PointerEvent& e) {
  // One press at a time: until a release or a leave clears the flag, further presses are ignored.
  if (clicked) return;
  DisplayObject* it = e.currentTarget.get();
  if (!it) return;
  globalMc = Handle<DisplayObject>(it);
  clicked = true;
  if (DisplayObject* p = it->parent()) p->raiseToTop(it);
  const int n = itemNumber(it->name());
  if (openForInspection(*it, n) || openForPiece(*it, n)) return;
  if (bound()) {
    // Beside the item, on the scene's side of the panel's boxes.
    const Bounds b = it->globalBounds();
    // The line ends 10 pixels left of the item or of the first box, whichever reaches further
    // left: with the item at 705 and the box at 700, it ends at 690.
    double left = b.left;
    if (!panel_.boxArray.empty())
      if (DisplayObject* box = panel_.child(panel_.boxArray.front()))
        left = std::min(left, box->globalBounds().left);
    caption_.show(runtime(), clip(), data_->text.itemName(n),
                  {{left - 10, b.centre().y}, Caption::Side::LeftOf});
  }
  runtime().stage().startDrag(*it);
}

void EscapeGame::upFun(PointerEvent&) {
  if (!clicked) return;
  Stage& stage = runtime().stage();
  DisplayObject* it = globalMc.get();
  if (it && stage.dragging() == it) stage.stopDrag();
  clicked = false;
  if (!it) return;
  const int n = itemNumber(it->name());
  // The chain stops at the first rule that fires, so one drop uses an item once at most.
  const bool fired = trySingles(*it, n) || tryGroups(*it, n) || tryWindowRules(*it, n);
  // Must be worked out before the item is sent home below, since it depends on where the item was
  // dropped.
  const bool refused = !fired && n > 0 && dropLandsOnSomething(*it);
  // Used, the item is gone from where its name was shown.
  if (fired) caption_.hide();
  // Homes are indexed by item number, with entry 0 as a filler. The n > 0 test below also keeps
  // out a negative number, which would turn into a huge index here.
  const auto home = static_cast<std::size_t>(n);
  if (n > 0 && home < panel_.posXarray.size() && home < panel_.posYarray.size())
    it->setPosition(panel_.posXarray[home], panel_.posYarray[home]);
  settleUnderCovers(*it);
  if (refused) refuseDrop(*it);
}

void EscapeGame::settleUnderCovers(DisplayObject& it) {
  // Raised for the drag, the item passed over the panel's covers; back home it stays above the
  // other items and boxes but goes under the covers again, or it would show in rows that the
  // covers hide once the column scrolls.
  DisplayObject* p = it.parent();
  if (!p || p != panel_.object()) return;
  // Finds the highest child, other than the item, that is an item or a box; the item belongs
  // directly above it.
  std::size_t top = 0;
  bool any = false;
  for (std::size_t i = 0; i < p->numChildren(); ++i) {
    const DisplayObject* c = p->children()[i].get();
    if (c == &it) continue;
    const std::string& name = c->name();
    if (itemNumber(name) > 0 || name.rfind("box", 0) == 0) {
      top = i;
      any = true;
    }
  }
  if (!any) return;
  const std::size_t own = p->childIndex(&it);
  // Taking the item out shifts the children above it down by one. With top at 5, an item from
  // index 2 goes to 5, since the old 5 is now 4; an item from index 9 goes to 6.
  p->setChildIndex(&it, own < top ? top : top + 1);
}

void EscapeGame::upFun1(PointerEvent&) {
  if (!clicked) return;
  Stage& stage = runtime().stage();
  DisplayObject* it = globalMc.get();
  if (it && stage.dragging() == it) stage.stopDrag();
  clicked = false;
  // Left where it is, but not above the covers, where it would catch the arrows' presses.
  if (it) settleUnderCovers(*it);
}

// A target takes items only while on frame 1, so one that has moved on to frame 2 refuses further
// drops. The close-up and the window must be closed as well, and a missing target gives false.
bool EscapeGame::sceneRuleHolds(const std::string& scene, Clip* target) const {
  return clip().currentLabel() == scene && target && target->currentFrame() == 1 && !zoomsvar &&
         windowClosed();
}

void EscapeGame::useUp(DisplayObject& it) {
  it.setVisible(false);
  objremfn(it.name());
}

void EscapeGame::scheduleFollowUp(const FollowUp& followUp, Clip* target) {
  // The clips are the ones on screen now; if the scene is left before the step runs, their
  // handles are empty and it does nothing (a same-named clip elsewhere is never touched).
  std::vector<std::pair<Handle<Clip>, FollowStep::Action>> steps;
  // An empty clip name means the rule's own target. A name not found gives an empty handle, which
  // is skipped when the steps run.
  for (const FollowStep& s : followUp.steps) {
    Clip* c = s.clip.empty() ? target : asClip(clip().child(s.clip));
    steps.emplace_back(Handle<Clip>(c), s.action);
  }
  runtime().clock().delay(lifetime(), 250, [steps] {
    for (const auto& [h, action] : steps) {
      Clip* c = h.get();
      if (!c) continue;
      if (action == FollowStep::Action::PlayFrom2)
        c->gotoAndPlay(2);
      else
        c->gotoAndStop(2);
    }
  });
}

bool EscapeGame::trySingles(DisplayObject& it, int n) {
  for (const SingleRule& r : data_->singles) {
    if (r.item != n) continue;
    Clip* target = asClip(clip().child(r.target));
    if (!sceneRuleHolds(r.scene, target)) continue;
    DisplayObject* against = r.overlapChild.empty() ? target : target->child(r.overlapChild);
    // The used flag stops an item from firing its rule a second time.
    if (!against || !overlaps(it, *against) || record_->h[static_cast<std::size_t>(n)]) continue;
    useUp(it);
    if (!r.showChild.empty())
      if (DisplayObject* show = target->child(r.showChild)) show->setVisible(true);
    persist(Gamevar::usedName(n));
    target->gotoAndPlay(2);
    if (!r.revealHotspot.empty())
      if (DisplayObject* hotspot = clip().child(r.revealHotspot)) hotspot->setVisible(true);
    return true;
  }
  return false;
}

bool EscapeGame::tryGroups(DisplayObject& it, int n) {
  // True when every number has its used flag set. A number outside 1 to kUsed counts as not set,
  // so the array is not read out of range.
  auto allSet = [this](const std::vector<int>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(),
                       [this](int m) { return m >= 1 && m <= Gamevar::kUsed && record_->h[m]; });
  };
  for (const SlotGroup& g : data_->slotGroups) {
    if (!contains(g.items, n)) continue;
    Clip* target = asClip(clip().child(g.target));
    if (!sceneRuleHolds(g.scene, target)) continue;
    // Any item of the group fits any slot that is still hidden; the first one it overlaps takes
    // it.
    for (int m : g.slots) {
      DisplayObject* slot = target->child(slotName(m));
      if (!slot || slot->visible() || !overlaps(it, *slot)) continue;
      useUp(it);
      setSlotFilled(*slot, true);
      // The flag belongs to the slot, not the item: item 13 dropped on obj12 sets the flag for 12.
      // It must be set before allSet() below, or the last piece would not start the follow-up.
      persist(Gamevar::usedName(m));
      if (allSet(g.slots)) scheduleFollowUp(g.followUp, target);
      return true;
    }
  }
  for (const KeyedGroup& g : data_->keyedGroups) {
    if (!contains(g.items, n)) continue;
    Clip* target = asClip(clip().child(g.target));
    if (!sceneRuleHolds(g.scene, target)) continue;
    DisplayObject* own = target->child(slotName(n));
    // Either the item must land on its own slot, or anywhere on the target will do; in both cases
    // the slot with its number is the one shown.
    DisplayObject* against = g.overlapOwnSlot ? own : target;
    if (!against || !overlaps(it, *against)) continue;
    useUp(it);
    if (own) own->setVisible(true);
    persist(Gamevar::usedName(n));
    if (allSet(g.items)) scheduleFollowUp(g.followUp, target);
    return true;
  }
  return false;
}

bool EscapeGame::tryWindowRules(DisplayObject& it, int n) {
  Clip* w = window();
  if (!w) return false;
  for (const WindowRule& r : data_->windowRules) {
    if (!contains(r.items, n)) continue;
    // The rule belongs to one frame of the window, so the same item does nothing while another
    // frame is showing.
    if (!windowOpen() || w->currentFrame() != r.frame) continue;
    if (r.needsNoCloseUp && zoomsvar) continue;
    Clip* target = asClip(w->child(r.target));
    if (!target || !overlaps(it, *target)) continue;
    if (!r.keyed && record_->h[static_cast<std::size_t>(n)]) continue;
    useUp(it);
    persist(Gamevar::usedName(n));
    if (r.keyed) {
      if (DisplayObject* slot = target->child(slotName(n))) slot->setVisible(true);
      const bool complete = std::all_of(r.items.begin(), r.items.end(), [this](int m) {
        return m >= 1 && m <= Gamevar::kUsed && record_->h[m];
      });
      // The empty clip name makes the follow-up act on target itself, which stops at frame 2 a
      // quarter of a second after the last piece.
      if (complete) scheduleFollowUp({"", {{"", FollowStep::Action::StopAt2}}}, target);
    } else {
      target->gotoAndPlay(2);
    }
    return true;
  }
  return false;
}

}  // namespace et

/*
 * Reads a game's symbol tree and rule tables into a list of steps, each with the flags it needs,
 * the flags that must still be unset and the flags it gives, along with the passages between
 * scenes and the flags that mean the ending. The tree is walked first, because the table rules
 * look up start flags and passages recorded on that walk; the search for relevant flags comes
 * last, over the finished lists. The queries then take a player's record and a scene and work out
 * what can be reached, what is possible and what is worth doing next, changing neither model nor
 * record.
 */
#include "hints/progress_model.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>

#include "engine/scene_routes.h"
#include "puzzles/precondition.h"

namespace et::hints {

// The step ids made by the builder begin with these same words, so Trigger is "open" in both. A
// value outside the enum gives "?".
const char* kindName(StepKind k) {
  switch (k) {
    case StepKind::Take:
      return "take";
    case StepKind::Drop:
      return "drop";
    case StepKind::Solve:
      return "solve";
    case StepKind::Trigger:
      return "open";
    case StepKind::Look:
      return "look";
    case StepKind::Enter:
      return "enter";
    case StepKind::View:
      return "view";
  }
  return "?";
}

namespace {

bool isPuzzle(const std::string& linkage) {
  static const std::set<std::string> kinds{"CodePuzzle",      "SequencePuzzle",
                                           "SwapPuzzle",      "AdjacentSwapPuzzle",
                                           "CountLockPuzzle", "SwitchPanelPuzzle"};
  return kinds.count(linkage) != 0;
}

std::string param(const Params& p, const std::string& key, const std::string& fallback = {}) {
  return paramOf(p, key, fallback);
}

// `from_chars` leaves `v` alone when the text does not start with a number or the number does not
// fit, so the fallback survives. "12a" reads as 12.
int toInt(const std::string& s, int fallback = 0) {
  int v = fallback;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

int frameOf(const Symbol& s, const std::string& value, int fallback) {
  if (value.empty()) return fallback;
  if (auto f = s.frameOf(value)) return *f;
  return toInt(value, fallback);
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const auto& f : from)
    if (std::find(to.begin(), to.end(), f) == to.end()) to.push_back(f);
}

std::vector<std::string> usedFlags(const std::vector<int>& items) {
  std::vector<std::string> out;
  for (int n : items) out.push_back(Gamevar::usedName(n));
  return out;
}

std::vector<int> numbers(const std::string& text) {
  return numbersOf(text);
}

// "2=Clue10_Saw, 5=h3": the flags set on frames after the first (so by whatever starts it).
std::vector<std::string> laterFrameFlags(const Params& p) {
  std::vector<std::string> out;
  for (const auto& w : splitWords(param(p, "flags"))) {
    const auto eq = w.find('=');
    if (eq == std::string::npos) continue;
    if (w.substr(0, eq) != "1") out.push_back(w.substr(eq + 1));
  }
  return out;
}

// Where an object stands: its scene, the conditions under which it is shown, the close-up.
struct Where {
  std::string scene;
  std::string path;  // engine-relative, of the parent
  // Gathered on the way down the tree: a child inherits the conditions of what holds it and adds
  // those of the frames it is shown on.
  std::vector<std::string> needs, fresh;
  // Both stay 0 for objects in a scene. The frame can be set without an item, on the window frame
  // where pieces are combined.
  int windowItem = 0, windowFrame = 0;
  const Placement* parent = nullptr;  // the placement holding this one
  std::string parentPath;
  std::string parentLinkage;
  const Placement* grandParent = nullptr;
  std::string grandParentPath;
};

// A clip's two rests: closed (where its pressable stage is) and open, and what the open one
// needs. A clip without a gate has only one rest.
struct Rests {
  int closed = 1, open = 1;
  std::vector<std::string> gate;
  // Kept apart from `gate`, because the gate may turn out empty while the open frame still counts.
  bool gated = false;
  bool skipChildren = false;
};

class Builder {
 public:
  Builder(const GameData& d, const SymbolLibrary& lib, std::vector<Step>& steps,
          std::vector<Passage>& passages, std::vector<std::string>& goal, std::string& goalScene)
      : d_(d), lib_(lib), steps_(steps), passages_(passages), goal_(goal), goalScene_(goalScene) {}

  // A placement on stage in several scenes is visited once for each, so each scene gets its own
  // steps and conditions. The window belongs to no scene and is walked once, on its own.
  void walkEngine(const Symbol& engine) {
    engine_ = &engine;
    for (const auto& [label, frame] : engine.labels) {
      if (!isSceneRoute(label)) continue;
      for (const Placement& p : engine.placements) {
        if (!p.covers(frame) || p.name == "inventary" || p.name == "iner") continue;
        Where w;
        w.scene = label;
        visit(p, engine, w);
      }
    }
    for (const Placement& p : engine.placements)
      if (p.name == "iner") walkWindow(p);
  }

  void addEngineData() {
    // The key must be built just as `visit` stores it: scene, slash, path, with an empty scene for
    // the window, so "iner/box" is filed under "/iner/box". A target that is not filed gives no
    // flags.
    auto targetFlags = [&](const std::string& scene, const std::string& target) {
      auto it = startFlags_.find(scene + "/" + target);
      return it == startFlags_.end() ? std::vector<std::string>{} : it->second;
    };
    for (const SingleRule& r : d_.singles) {
      Step s =
          drop(r.item, r.scene, r.target + (r.overlapChild.empty() ? "" : "/" + r.overlapChild));
      s.fresh = {Gamevar::usedName(r.item)};
      s.gives = {Gamevar::usedName(r.item)};
      append(s.gives, targetFlags(r.scene, r.target));
      steps_.push_back(s);
    }
    for (const SlotGroup& g : d_.slotGroups)
      for (int item : g.items) {
        // Any item of the group fits any slot, so the step records a slot filled, not the item's
        // own used flag. The target's flags wait in `onComplete` until all the slots are taken.
        Step s = drop(item, g.scene, g.target);
        s.anyFree = usedFlags(g.slots);
        s.completes = s.anyFree;
        s.onComplete = targetFlags(g.scene, g.target);
        steps_.push_back(s);
      }
    for (const KeyedGroup& g : d_.keyedGroups)
      for (int item : g.items) {
        // Here each item has its own used flag, which is both the step's result and its share of
        // the completion: with items 3, 4 and 5, the last of the three drops brings the target's
        // flags.
        Step s =
            drop(item, g.scene, g.target + (g.overlapOwnSlot ? "/obj" + std::to_string(item) : ""));
        s.fresh = {Gamevar::usedName(item)};
        s.gives = {Gamevar::usedName(item)};
        s.completes = usedFlags(g.items);
        s.onComplete = targetFlags(g.scene, g.target);
        steps_.push_back(s);
      }
    for (const WindowRule& r : d_.windowRules) {
      for (std::size_t k = 0; k < r.items.size(); ++k) {
        const int item = r.items[k];
        Step s = drop(item, "", "iner/" + r.target);
        s.windowFrame = r.frame;
        s.fresh = {Gamevar::usedName(item)};
        s.gives = {Gamevar::usedName(item)};
        s.onComplete = targetFlags("", "iner/" + r.target);
        // A keyed rule waits for all its items. An unkeyed one is done with a single drop, so its
        // flags move to `gives`: with `completes` empty, `effect` would never get to `onComplete`.
        if (r.keyed) {
          s.completes = usedFlags(r.items);
          if (d_.combining.frame == r.frame && k < d_.combining.markers.size())
            s.marker = Gamevar::itemName(d_.combining.markers[k]);
        } else {
          s.windowItem = windowItemOf(r.frame);
          if (s.windowItem) s.needs.push_back(Gamevar::itemName(s.windowItem));
          append(s.gives, s.onComplete);
          s.onComplete.clear();
        }
        steps_.push_back(s);
      }
    }
    // Looking, entering and viewing put no clue flag in `fresh`, so these steps stay possible
    // after the clue is seen; `useful` is what drops them then.
    for (const auto& [item, insp] : d_.inspection) {
      if (!insp.clue) continue;
      Step s;
      s.kind = StepKind::Look;
      s.id = "look " + std::to_string(item);
      s.item = item;
      s.windowItem = item;
      s.windowFrame = insp.frame;
      s.needs = {Gamevar::itemName(item)};
      s.gives = {Gamevar::clueName(insp.clue)};
      steps_.push_back(s);
    }
    for (const auto& [scene, entry] : d_.scenes) {
      if (!entry.clue) continue;
      Step s;
      s.kind = StepKind::Enter;
      s.id = "enter " + scene;
      s.scene = scene;
      s.gives = {Gamevar::clueName(entry.clue)};
      steps_.push_back(s);
    }
    // A hotspot the scene hides on entry shows only once its flag is set.
    for (Passage& p : passages_) {
      auto it = d_.scenes.find(p.from);
      if (it != d_.scenes.end() && it->second.hideHotspot == p.via)
        p.needs.push_back(it->second.unlessFlag);
    }
  }

 private:
  Step drop(int item, const std::string& scene, const std::string& target) {
    Step s;
    s.kind = StepKind::Drop;
    s.id = "drop " + std::to_string(item);
    s.item = item;
    s.scene = scene;
    s.object = target;
    s.needs = {Gamevar::itemName(item)};
    return s;
  }

  // Gives 0 when no inspected item shows this frame, which callers read as "no item".
  int windowItemOf(int frame) const {
    for (const auto& [item, insp] : d_.inspection)
      if (insp.frame == frame) return item;
    return 0;
  }

  void walkWindow(const Placement& iner) {
    const Symbol* win = lib_.find(iner.symbol);
    if (!win) return;
    // Clue frames that the window itself sets (beyond the engine's inspection table).
    for (int f = 2; f <= win->totalFrames; ++f) {
      Where w;
      w.path = "iner";
      w.windowFrame = f;
      w.windowItem = windowItemOf(f);
      if (w.windowItem)
        w.needs.push_back(Gamevar::itemName(w.windowItem));
      else if (f != d_.combining.frame)
        continue;
      // A placement that spans several frames is taken on the first of them alone, or its steps
      // would be listed again for each: one on frames 3 to 5 counts at 3, one on frames 1 to 4 at
      // 2.
      for (const Placement& p : win->placements)
        if (p.covers(f) && !(p.covers(f - 1) && f > 2)) visit(p, *win, w);
    }
  }

  // Finds the frames a clip rests on and the flags that carry it from the closed one to the open
  // one. Linkages not named here keep the defaults: frame 1, no gate, children walked.
  Rests restsOf(const std::string& linkage, const Params& p, const Symbol& s,
                const Symbol& parent) {
    Rests r;
    const int last = s.totalFrames;
    if (linkage == "StateClip" || linkage == "SlotClip" || linkage == "TriggerClip") {
      const std::string protocol = param(p, "protocol", "animated");
      // The protocol may override this end frame, and an explicit `target` overrides both:
      // "two-frame" without a target opens at 2, whatever `end` says.
      int end = frameOf(s, param(p, "end"), last);
      if (protocol == "two-frame") end = 2;
      if (protocol == "frame-1-only") end = last;
      r.open = frameOf(s, param(p, "target"), end);
      r.gated = true;
      if (linkage == "SlotClip")
        r.gate = usedFlags(numbers(param(p, "slots")));
      else if (protocol == "ungated")
        r.gate = partnerGate(parent, p);
      else
        r.gate = {param(p, "gate")};
      // "ends" is looked up as a frame label. In a symbol without that label the inner result
      // stands, as the word is no number and `toInt` hands back its fallback.
      if (linkage == "StateClip" && protocol == "ungated")
        r.open = frameOf(s, "ends", frameOf(s, param(p, "end"), last));
    } else if (linkage == "PuzzleOpener" || linkage == "SelfContainedPopup") {
      // With slots, frame 1 belongs to the opener before they are filled, so its pressable rest is
      // frame 2.
      r.closed = p.count("slots") ? 2 : 1;
      r.open = frameOf(s, param(p, "end"), last);
      r.gated = true;
      r.gate = splitWords(param(p, "gate"));
    } else if (isPuzzle(linkage) && param(p, "form") == "self") {
      // This branch must come before the general puzzle test, which would skip the children of a
      // board that is its own close-up, and with them whatever shows after solving.
      r.open = frameOf(s, param(p, "reward"), last);
      r.gated = true;
      r.gate = {param(p, "solved")};
    } else if (linkage == "PopupClip" || isPuzzle(linkage) || linkage == "ClueViewer" ||
               linkage == "IntroOverlay") {
      r.skipChildren = true;
    }
    return r;
  }

  // The gate of an ungated clip is that of the sibling that restores it.
  std::vector<std::string> partnerGate(const Symbol& parent, const Params& own) {
    (void)own;
    // Relies on `currentName_`, which `visit` sets just before it asks for the rests; visits to
    // children overwrite it.
    for (const Placement& q : parent.placements)
      if (param(q.params, "partner") == currentName_) {
        if (q.params.count("slots")) return usedFlags(numbers(param(q.params, "slots")));
        return {param(q.params, "gate")};
      }
    return {};
  }

  void visit(const Placement& p, const Symbol& parent, const Where& w) {
    const Symbol* s = lib_.find(p.symbol);
    if (!s) return;
    const std::string linkage = p.className.empty() ? s->linkage : p.className;
    const std::string path = w.path.empty() ? p.name : w.path + "/" + p.name;
    if (p.name.empty() && linkage.empty()) {
      // An unnamed plain clip: its children are addressed through nobody; only its passages
      // and objects could matter, and the art names everything that does.
      return;
    }
    if ((isSceneRoute(p.name) || p.name == "downbtn") && w.windowFrame == 0) addPassage(p, w);

    currentName_ = p.name;
    const Rests r = restsOf(linkage, p.params, *s, parent);
    const std::vector<std::string> flags = laterFrameFlags(p.params);
    if (!flags.empty())
      startFlags_[(w.windowFrame ? std::string("") : w.scene) + "/" + path] = flags;

    auto base = [&](StepKind k, const std::string& id) {
      Step st;
      st.kind = k;
      st.id = id;
      st.scene = w.windowFrame ? "" : w.scene;
      st.needs = w.needs;
      st.fresh = w.fresh;
      st.windowItem = w.windowItem;
      st.windowFrame = w.windowFrame;
      return st;
    };
    // `fresh` has to test the taken flag, not the item flag: `effect` clears an item's flag when
    // the item is used, and testing that one would offer the same item again.
    auto take = [&](const std::string& child, const std::vector<std::string>& gate) {
      if (!p.params.count(child)) return;
      const int n = toInt(param(p.params, child));
      Step st = base(StepKind::Take, "take " + std::to_string(n));
      st.item = n;
      st.object = path + "/" + child;
      st.holder = linkage;
      append(st.needs, gate);
      st.fresh.push_back(Gamevar::takenName(n));
      st.gives = {Gamevar::takenName(n), Gamevar::itemName(n)};
      steps_.push_back(st);
    };

    if (linkage == "PickupClip") {
      take("obj", {});
      take("obj1", {});
    } else if (r.gated && !isPuzzle(linkage)) {
      // Puzzles are kept out of this branch because `addPuzzle` lists their rewards behind the
      // solved flag; taking them here too would list them twice.
      take("obj", r.gate);
      take("obj1", r.gate);
    }
    if (linkage == "TriggerClip") {
      Step st = base(StepKind::Trigger, "open " + param(p.params, "gate"));
      st.object = path + "/" + param(p.params, "hotspot", "m");
      st.fresh.push_back(param(p.params, "gate"));
      st.gives = {param(p.params, "gate")};
      append(st.gives, flags);
      steps_.push_back(st);
    }
    if (linkage == "ClueViewer") {
      Step st = base(StepKind::View, "view " + param(p.params, "sets"));
      st.object = path + "/" + param(p.params, "hotspot", "m");
      st.gives = {param(p.params, "sets")};
      st.params = p.params;
      steps_.push_back(st);
    }
    // Merging keeps the goal free of duplicates when the clip is met in several scenes. The scene
    // visited last is the one remembered.
    if (linkage == "GameEndClip") {
      append(goal_, splitWords(param(p.params, "done")));
      goalScene_ = w.scene;
    }
    if (isPuzzle(linkage)) addPuzzle(p, linkage, parent, path, w, base(StepKind::Solve, ""));

    // The children still of interest are the boards a popup shows on frame 2. `parent` and
    // `grandParent` move down a level with each visit, so that `addPuzzle` can find what opens the
    // board.
    if (r.skipChildren) {
      // Popups hold boards on their open frame.
      if (linkage == "PopupClip")
        for (const Placement& c : s->placements)
          if (c.covers(2)) {
            Where inner = w;
            inner.path = path;
            inner.grandParent = w.parent;
            inner.grandParentPath = w.parentPath;
            inner.parent = &p;
            inner.parentPath = path;
            inner.parentLinkage = linkage;
            const Symbol* cs = lib_.find(c.symbol);
            const std::string cl = c.className.empty() && cs ? cs->linkage : c.className;
            if (isPuzzle(cl)) visit(c, *s, inner);
          }
      return;
    }
    for (const Placement& c : s->placements) {
      Where inner = w;
      inner.path = path;
      inner.grandParent = w.parent;
      inner.grandParentPath = w.parentPath;
      inner.parent = &p;
      inner.parentPath = path;
      inner.parentLinkage = linkage;
      // Take closed frame 1, open frame 10 and gate g. A child on frames 5 to 10 needs g, one on 1
      // to 9 wants g unset, one on 1 to 10 gets no new condition, and one on 3 to 6 shows at
      // neither rest and is skipped.
      const bool closed = c.covers(r.closed), open = c.covers(r.open);
      if (r.gated && r.closed != r.open) {
        if (open && !closed)
          append(inner.needs, r.gate);
        else if (closed && !open)
          append(inner.fresh, r.gate);
        else if (!open && !closed) {
          // The close-up of a self-contained popup: its board stands on frame 2.
          if (!(linkage == "SelfContainedPopup" && c.covers(2))) continue;
        }
      } else if (!c.covers(1)) {
        continue;
      }
      visit(c, *s, inner);
    }
  }

  void addPassage(const Placement& p, const Where& w) {
    Passage ps;
    ps.from = w.scene;
    ps.via = w.path.empty() ? p.name : w.path + "/" + p.name;
    ps.needs = w.needs;
    ps.fresh = w.fresh;
    if (p.name == "downbtn") {
      // A scene with no way back gives null, and its button then makes no passage.
      const char* back = backOf(w.scene);
      if (!back) return;
      ps.to = back;
    } else {
      ps.to = p.name;
    }
    if (ps.to == ps.from) return;
    passages_.push_back(ps);
  }

  // Lists the solve step, then a take step for each reward. The paths of opener and exit depend on
  // how the board is hosted; a hosting that matches none of the branches leaves both empty.
  void addPuzzle(const Placement& p, const std::string& linkage, const Symbol& parent,
                 const std::string& path, const Where& w, Step st) {
    const Params& q = p.params;
    const std::string solved = param(q, "solved");
    st.id = "solve " + solved;
    st.linkage = linkage;
    st.params = q;
    append(st.needs, splitWords(param(q, "needs")));
    st.fresh.push_back(solved);
    st.gives = {solved};
    append(st.gives, laterFrameFlags(q));
    // These items go when the board is solved. If `usesUpWith` names a flag, `effect` removes them
    // just when that flag is held.
    for (int n : numbers(param(q, "usesUp"))) st.usesUp.push_back(Gamevar::itemName(n));
    st.usesUpWith = param(q, "usesUpWith");
    const std::string form = param(q, "form", "split");
    const std::string host = param(q, "host", "popup");
    auto openerOf = [&](const std::string& name, const Params& hostParams) {
      // An `opener` parameter wins. Otherwise a name that ends in 0 is opened by the same name
      // without it: "box0" by "box".
      std::string o = param(hostParams, "opener");
      if (o.empty() && !name.empty() && name.back() == '0') o = name.substr(0, name.size() - 1);
      return o;
    };
    // The path of a sibling of `of` under the same parent.
    auto sibling = [&](const std::string& of, const std::string& name) {
      // Changes the last part of the path: "room/box0" with "box" gives "room/box", and a path
      // without a slash gives "box".
      const auto slash = of.rfind('/');
      return slash == std::string::npos ? name : of.substr(0, slash + 1) + name;
    };
    st.object = path;
    if (form == "split") {
      const std::string opener = openerOf(p.name, q);
      st.opener = sibling(path, opener) + "/hits";
      st.exit = path + "/exitbtn";
      openerNeeds(parent, opener, st);
    } else if (form == "self") {
      st.opener = path + "/hits";
      st.exit = path + "/exitbtn";
    } else if (host == "popup" && w.parent) {
      const std::string opener = openerOf(w.parent->name, {});
      st.opener = sibling(w.parentPath, opener) + "/hits";
      // A popup inside the clip that calls it up (a final door holding its own close-up).
      if (w.grandParent && param(w.grandParent->params, "popup") == w.parent->name)
        st.opener = w.grandParentPath + "/" + param(w.grandParent->params, "opener", "hits");
      st.exit = w.parentPath + "/exitbtn";
      // The opener stands beside the host in the engine: its stage may need a slot gate.
      if (engine_) openerNeeds(*engine_, opener, st);
    } else if (host == "selfPopup" && w.parent) {
      st.opener = w.parentPath + "/hits";
      st.exit = w.parentPath + "/exitbtn";
    }
    // A puzzle whose close-up is a self-contained popup's: the popup's rewards are its own.
    steps_.push_back(st);
    // A reward asks for the conditions of its place and for the solved flag, but not for the
    // puzzle's own `needs`: solving may have used those items up, and the reward would then never
    // be possible.
    for (const char* child : {"obj", "obj1"}) {
      if (!q.count(child)) continue;
      const int n = toInt(param(q, child));
      Step t;
      t.kind = StepKind::Take;
      t.id = "take " + std::to_string(n);
      t.item = n;
      t.scene = st.scene;
      t.needs = w.needs;
      t.needs.push_back(solved);
      t.fresh = {Gamevar::takenName(n)};
      t.gives = {Gamevar::takenName(n), Gamevar::itemName(n)};
      t.object = path + "/" + child;
      t.windowItem = w.windowItem;
      t.windowFrame = w.windowFrame;
      steps_.push_back(t);
    }
  }

  // An opener with a slot gate shows its hotspot only once every slot is filled.
  void openerNeeds(const Symbol& parent, const std::string& opener, Step& st) {
    for (const Placement& o : parent.placements)
      if (o.name == opener && o.params.count("slots"))
        append(st.needs, usedFlags(numbers(param(o.params, "slots"))));
  }

  const GameData& d_;
  const SymbolLibrary& lib_;
  std::vector<Step>& steps_;
  std::vector<Passage>& passages_;
  std::vector<std::string>& goal_;
  std::string& goalScene_;
  const Symbol* engine_ = nullptr;
  std::string currentName_;
  std::map<std::string, std::vector<std::string>> startFlags_;  // "scene/path" -> flags
};

}  // namespace

ProgressModel ProgressModel::build(const GameData& data, const SymbolLibrary& library,
                                   const std::string& engine, std::vector<std::string>& errors) {
  ProgressModel m;
  m.game_ = data.game;
  const Symbol* e = library.find(engine);
  if (!e) {
    errors.push_back("no engine symbol '" + engine + "'");
    return m;
  }
  for (const auto& [label, frame] : e->labels)
    if (isSceneRoute(label)) m.scenes_.push_back(label);
  for (const Placement& p : e->placements) {
    const Symbol* s = library.find(p.symbol);
    if ((p.className.empty() && s ? s->linkage : p.className) == "IntroOverlay")
      m.overlayButtons_.push_back(p.name + "/" + param(p.params, "button", "con"));
  }
  // Frame order matters beyond looks: the scene in front is taken as the start when the chart
  // counts depths.
  std::sort(m.scenes_.begin(), m.scenes_.end(), [&](const std::string& a, const std::string& b) {
    return e->labels.at(a) < e->labels.at(b);
  });
  m.usedUp_ = data.usedUp;
  Builder b(data, library, m.steps_, m.passages_, m.goal_, m.goalScene_);
  b.walkEngine(*e);
  b.addEngineData();
  // Ids stay unique: a second step of the same name gets its scene.
  std::map<std::string, int> seen;
  // The count is kept under the plain id, so the first step stays "take 5" while a later one in
  // scene "room2" becomes "take 5 in room2".
  for (Step& s : m.steps_)
    if (seen[s.id]++) s.id += " in " + (s.scene.empty() ? std::string("window") : s.scene);
  if (m.goal_.empty()) errors.push_back(engine + ": no ending found");
  m.computeRelevant();
  return m;
}

std::vector<int> numbersOf(const std::string& text) {
  std::vector<int> out;
  for (const auto& w : splitWords(text)) out.push_back(toInt(w));
  return out;
}

std::string paramOf(const Params& p, const std::string& key, const std::string& fallback) {
  auto it = p.find(key);
  return it == p.end() ? fallback : it->second;
}

// Picks the first empty slot, the same choice `effect` makes when it marks one filled; the two
// must agree. The flag's first character is cut off, so with "h3" empty the target is the child
// "obj3". Without slots, or with all of them filled, it is the object itself.
std::string dropTarget(const Step& s, const Gamevar& rec) {
  for (const auto& f : s.anyFree)
    if (!ProgressModel::holds(rec, f)) return s.object + "/obj" + f.substr(1);
  return s.object;
}

const Step* ProgressModel::find(const std::string& id) const {
  for (const Step& s : steps_)
    if (s.id == id) return &s;
  return nullptr;
}

// "innerwindow1" is a field of the record and is read apart. A name that is no flag name counts as
// unset and is not passed to `flag`.
bool ProgressModel::holds(const Gamevar& rec, const std::string& flag) {
  if (flag == "innerwindow1") return rec.innerwindow1;
  return Gamevar::isFlagName(flag) && rec.flag(flag);
}

bool ProgressModel::finished(const Gamevar& rec) const {
  // Without this test an empty goal would count as reached from the start.
  if (goal_.empty()) return false;
  for (const auto& f : goal_)
    if (!holds(rec, f)) return false;
  return true;
}

bool ProgressModel::passable(const Passage& p, const Gamevar& rec) const {
  for (const auto& f : p.needs)
    if (!holds(rec, f)) return false;
  for (const auto& f : p.fresh)
    if (holds(rec, f)) return false;
  return true;
}

// Searches breadth first, entering a scene when it is first met, so its list is a way with the
// fewest passages. The start has an empty list, and a scene absent from the result cannot be
// reached in this state. The pointers lead into `passages_`.
std::map<std::string, std::vector<const Passage*>> ProgressModel::routes(
    const Gamevar& rec, const std::string& scene) const {
  std::map<std::string, std::vector<const Passage*>> out;
  out[scene] = {};
  std::deque<std::string> queue{scene};
  while (!queue.empty()) {
    const std::string at = queue.front();
    queue.pop_front();
    for (const Passage& p : passages_) {
      if (p.from != at || out.count(p.to) || !passable(p, rec)) continue;
      out[p.to] = out[at];
      out[p.to].push_back(&p);
      queue.push_back(p.to);
    }
  }
  return out;
}

bool ProgressModel::conditionsHold(const Step& s, const Gamevar& rec) const {
  for (const auto& f : s.needs)
    if (!holds(rec, f)) return false;
  for (const auto& f : s.fresh)
    if (holds(rec, f)) return false;
  // At least one slot must be empty. The emptiness test is needed because `all_of` is true for an
  // empty list and would bar each step without slots.
  if (!s.anyFree.empty() &&
      std::all_of(s.anyFree.begin(), s.anyFree.end(), [&](const auto& f) { return holds(rec, f); }))
    return false;
  return true;
}

// `available` makes the same test for the whole list with a single search of the scenes, so a
// change to one belongs in the other.
bool ProgressModel::possible(const Step& s, const Gamevar& rec, const std::string& scene) const {
  if (finished(rec) || !conditionsHold(s, rec)) return false;
  if (s.scene.empty()) return true;
  return routes(rec, scene).count(s.scene) != 0;
}

// Works out what the step would change, without changing it. The wanted flags are compared with
// the record at the end, so one that already stands as wanted is not reported, and one both set
// and cleared appears in neither list.
Effect ProgressModel::effect(const Step& s, const Gamevar& rec) const {
  std::set<std::string> set;
  std::set<std::string> cleared;
  for (const auto& f : s.gives) set.insert(f);
  for (const auto& f : s.anyFree)
    if (!holds(rec, f)) {
      set.insert(f);
      break;
    }
  bool removes = s.usesUpWith.empty() || holds(rec, s.usesUpWith);
  if (removes)
    for (const auto& f : s.usesUp) cleared.insert(f);
  // Closing a close-up on a used-up row's frame uses its item up once the row's item is taken.
  for (const UsedUpRow& row : usedUp_)
    if (s.windowFrame && row.frame == s.windowFrame &&
        (holds(rec, Gamevar::takenName(row.takenFlag)) ||
         set.count(Gamevar::takenName(row.takenFlag))))
      cleared.insert(Gamevar::itemName(row.item));
  // While `innerwindow1` is unset this is the first piece laid out; once it is set, each further
  // piece is used up.
  if (!s.marker.empty()) {
    if (!rec.innerwindow1) {
      set.insert(s.marker);  // the first piece is placed, still held
      set.insert("innerwindow1");
    } else
      cleared.insert(Gamevar::itemName(s.item));
  } else if (s.kind == StepKind::Drop) {
    cleared.insert(Gamevar::itemName(s.item));
  }
  // Must come after the lines that fill `set`, since this very drop may be the last one: with h1
  // held and h2 just added, slots h1 and h2 are complete.
  if (!s.completes.empty() && std::all_of(s.completes.begin(), s.completes.end(),
                                          [&](auto& f) { return set.count(f) || holds(rec, f); }))
    for (const auto& f : s.onComplete) set.insert(f);
  Effect e;
  for (const auto& f : set)
    if (!holds(rec, f) && !cleared.count(f)) e.set.push_back(f);
  for (const auto& f : cleared)
    if (holds(rec, f) && !set.count(f)) e.cleared.push_back(f);
  return e;
}

// Works backwards from the goal: a step that gives a relevant flag makes its own needs relevant,
// and so on until the set stops growing. Flags in `fresh` do not count. Copying from a set leaves
// `relevant_` sorted, which the binary search in `isRelevant` depends on.
void ProgressModel::computeRelevant() {
  std::set<std::string> r(goal_.begin(), goal_.end());
  for (bool grew = true; grew;) {
    grew = false;
    for (const Step& s : steps_) {
      bool gives = false;
      for (const auto* list : {&s.gives, &s.anyFree, &s.onComplete})
        for (const auto& f : *list) gives = gives || r.count(f);
      if (!gives) continue;
      for (const auto& f : s.needs) grew = r.insert(f).second || grew;
      for (const Passage& p : passages_)
        if (p.to == s.scene)
          for (const auto& f : p.needs) grew = r.insert(f).second || grew;
    }
    for (const Passage& p : passages_)
      for (const auto& f : p.needs) grew = r.insert(f).second || grew;
  }
  relevant_.assign(r.begin(), r.end());
}

bool ProgressModel::isRelevant(const std::string& flag) const {
  return std::binary_search(relevant_.begin(), relevant_.end(), flag);
}

// A step counts while one relevant flag it can give is still missing; for a slot group, an empty
// slot is enough.
bool ProgressModel::useful(const Step& s, const Gamevar& rec) const {
  for (const auto* list : {&s.gives, &s.anyFree, &s.onComplete})
    for (const auto& f : *list)
      if (isRelevant(f) && !holds(rec, f)) return true;
  return false;
}

std::vector<const Step*> ProgressModel::available(const Gamevar& rec,
                                                  const std::string& scene) const {
  std::vector<const Step*> out;
  if (finished(rec)) return out;
  const auto reach = routes(rec, scene);
  for (const Step& s : steps_)
    if (conditionsHold(s, rec) && (s.scene.empty() || reach.count(s.scene))) out.push_back(&s);
  return out;
}

const Step* ProgressModel::next(const Gamevar& rec, const std::string& scene) const {
  const auto reach = routes(rec, scene);
  const Step* best = nullptr;
  std::size_t bestCost = 0;
  for (const Step* s : available(rec, scene)) {
    if (!useful(*s, rec)) continue;
    if (s->kind == StepKind::Enter && s->scene == scene) continue;  // needs a walk out and in
    // A step in the current scene costs 0, one that can be done anywhere 1, and one two passages
    // away 3. On equal cost the earlier step in the model stays. `reach.at` finds its scene
    // because `available` lists no step outside these same routes.
    std::size_t cost =
        s->scene.empty() ? 1 : (s->scene == scene ? 0 : 1 + reach.at(s->scene).size());
    if (!best || cost < bestCost) {
      best = s;
      bestCost = cost;
    }
  }
  if (best) return best;
  // Standing in a scene whose entry shows a clue not yet seen: walk out and back in.
  for (const Step* s : available(rec, scene))
    if (useful(*s, rec)) return s;
  return nullptr;
}

}  // namespace et::hints

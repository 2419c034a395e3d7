#include "puzzles/puzzle_host.h"

#include <charconv>

#include "platform/debug_check.h"
#include "platform/runtime.h"

namespace et {
namespace {

bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

Clip* parentClip(const Clip& c) {
  return c.parent() ? c.parent()->asClip() : nullptr;
}

Clip* siblingClip(const Clip& c, const std::string& name) {
  if (!c.parent() || name.empty()) return nullptr;
  DisplayObject* o = c.parent()->child(name);
  return o ? o->asClip() : nullptr;
}

// A solved puzzle's opener plays from frame 2, unless it has already left its closed stage.
void startOpener(Clip& opener) {
  if (auto* s = dynamic_cast<PuzzleStarted*>(opener.behaviour())) {
    s->startFromPuzzle();
  } else if (opener.currentFrame() == 1) {
    opener.gotoAndPlay(2);
  }
}

// Closes a view the completion step found open; `zoomsvar` follows only if it was open, so a
// close-up the player opened meanwhile elsewhere keeps it.
void closeView(Clip& view, const Handle<Clip>& engineClip) {
  const bool wasOpen = view.currentFrame() != 1;
  view.gotoAndStop(1);
  if (!wasOpen) return;
  if (Clip* e = engineClip.get())
    if (auto* g = e->behaviourAs<EscapeGame>()) g->zoomsvar = false;
}

}  // namespace

// ---- ParamReader ----

std::string ParamReader::text(const std::string& key, const std::string& fallback) const {
  auto it = params_.find(key);
  return it == params_.end() ? fallback : it->second;
}

int ParamReader::number(const std::string& key, int fallback) const {
  auto it = params_.find(key);
  if (it == params_.end()) return fallback;
  int v = 0;
  if (!parseInt(it->second, v)) {
    debugCheckFailed(owner_ + ": param '" + key + "' is not a whole number: '" + it->second + "'");
    return fallback;
  }
  return v;
}

std::vector<int> ParamReader::numbers(const std::string& key) const {
  std::vector<int> out;
  for (const std::string& w : splitWords(text(key))) {
    int v = 0;
    if (!parseInt(w, v)) {
      debugCheckFailed(owner_ + ": param '" + key + "' holds '" + w + "', not a whole number");
      continue;
    }
    out.push_back(v);
  }
  return out;
}

bool ParamReader::yes(const std::string& key) const {
  const std::string v = text(key);
  return v == "true" || v == "1" || v == "yes";
}

Precondition ParamReader::flags(const std::string& key) const {
  return Precondition::parse(text(key), owner_);
}

std::string ParamReader::flagName(const std::string& key) const {
  const std::string v = text(key);
  if (v.empty()) return v;
  if (!Gamevar::isFlagName(v)) {
    debugCheckFailed(owner_ + ": param '" + key + "' names no flag: '" + v + "'");
    return {};
  }
  return v;
}

// ---- FrameStep ----

FrameStep FrameStep::parse(const std::string& text, const std::string& owner) {
  FrameStep s;
  const std::vector<std::string> w = splitWords(text);
  if (w.empty()) return s;
  if (w.size() != 2 || (w[0] != "playFrom" && w[0] != "stopAt")) {
    debugCheckFailed(owner + ": a step is 'playFrom N' or 'stopAt N', not '" + text + "'");
    return s;
  }
  s.kind = w[0] == "playFrom" ? Kind::PlayFrom : Kind::StopAt;
  if (!parseInt(w[1], s.frame)) {
    s.frame = 0;
    s.label = w[1];
  }
  return s;
}

void FrameStep::applyTo(Clip& clip) const {
  if (kind == Kind::PlayFrom) {
    label.empty() ? clip.gotoAndPlay(frame) : clip.gotoAndPlay(label);
  } else if (kind == Kind::StopAt) {
    label.empty() ? clip.gotoAndStop(frame) : clip.gotoAndStop(label);
  }
}

// ---- requirements table ----

std::map<std::string, RequirementFn>& puzzleRequirements() {
  static std::map<std::string, RequirementFn> table;
  return table;
}

void addPuzzleKind(BehaviourRegistry& registry, const std::string& linkage,
                   BehaviourFactory factory, RequirementFn requirements) {
  registry.add(linkage, std::move(factory));
  puzzleRequirements()[linkage] = std::move(requirements);
}

// ---- rewards ----

std::vector<Reward> rewardsFrom(const ParamReader& p) {
  std::vector<Reward> out;
  for (const char* child : {"obj", "obj1"}) {
    const int n = p.number(child, 0);
    if (n <= 0) continue;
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
    obj->offAll(PointerType::Click);
    const Handle<Clip> h(&holder);
    obj->on(PointerType::Click, [h, n = r.item, afterTake](PointerEvent& e) {
      DisplayObject* o = e.currentTarget.get();
      Clip* c = h.get();
      EscapeGame* g = c ? engineOf(*c) : nullptr;
      if (!o || !g || !g->bound()) return;
      o->offAll(PointerType::Click);
      o->setVisible(false);
      g->persist(Gamevar::takenName(n));
      g->clickFunction(n);
      if (afterTake) afterTake();
    });
  }
}

// ---- FrameScripts ----

void FrameScripts::add(int frame, std::function<void()> fn) {
  const int last = clip_.totalFrames();
  if (frame < 1 || frame > last) {
    debugCheckFailed(owner_ + ": frame " + std::to_string(frame) + " is beyond its " +
                     std::to_string(last) + " frames");
    return;
  }
  clip_.addFrameScript(frame, std::move(fn));
}

void FrameScripts::lockBetween(int lock, int unlock, std::function<Gamevar*()> record) {
  if (lock)
    add(lock, [record] {
      if (Gamevar* r = record()) r->enablefalse();
    });
  if (unlock)
    add(unlock, [record] {
      if (Gamevar* r = record()) r->enabletrue();
    });
}

// ---- Arming ----

void Arming::arm(DisplayObject& obj, PointerType type, std::function<void()> fn) {
  disarm(obj);
  obj.setHandCursor(true);
  const ListenerId id = obj.on(type, [fn = std::move(fn)](PointerEvent&) { fn(); });
  armed_.emplace_back(Handle<DisplayObject>(&obj), id);
}

void Arming::disarmChild(DisplayObject& holder, const std::string& name) {
  if (DisplayObject* c = holder.child(name)) {
    disarm(*c);
    c->setHandCursor(false);
  }
}

void Arming::disarm(DisplayObject& obj) {
  const Handle<DisplayObject> h(&obj);
  for (auto it = armed_.begin(); it != armed_.end();) {
    if (!it->first) {
      it = armed_.erase(it);
    } else if (it->first == h) {
      obj.off(it->second);
      it = armed_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- HostConfig ----

HostConfig HostConfig::fromParams(const Params& params, const std::string& owner) {
  const ParamReader p(params, owner);
  HostConfig c;
  c.solvedFlag = p.flagName("solved");
  if (c.solvedFlag.empty() && !p.has("solved"))
    debugCheckFailed(owner + ": param 'solved' (the solved flag) is missing");
  c.needs = p.flags("needs");
  c.usesUp = p.numbers("usesUp");
  c.usesUpWith = p.flagName("usesUpWith");
  c.delayMs = p.number("delay", 250);
  const std::string form = p.text("form", "split");
  if (form == "self") {
    c.form = HostForm::SelfContained;
  } else if (form == "nested") {
    c.form = HostForm::Nested;
  } else if (form != "split") {
    debugCheckFailed(owner + ": form is split, self or nested, not '" + form + "'");
  }
  const std::string host = p.text("host", "popup");
  if (host == "selfPopup") {
    c.nestedIn = NestedIn::SelfPopup;
  } else if (host == "none") {
    c.nestedIn = NestedIn::None;
  } else if (host != "popup") {
    debugCheckFailed(owner + ": host is popup, selfPopup or none, not '" + host + "'");
  }
  c.opener = p.text("opener");
  c.done = FrameStep::parse(p.text("done"), owner);
  const bool selfish = c.form == HostForm::SelfContained ||
                       (c.form == HostForm::Nested && c.nestedIn == NestedIn::SelfPopup);
  if (!c.done && selfish) c.done = FrameStep{FrameStep::Kind::PlayFrom, 3, {}};
  c.keepZoom = p.yes("keepZoom");
  c.solvedFrame = p.text("solvedFrame");
  c.lockFrame = p.number("lock", 0);
  c.unlockFrame = p.number("unlock", 0);
  c.rewardFrame = p.number("reward", 0);
  c.rewards = rewardsFrom(p);
  c.takenGoesOn = p.yes("takenGoesOn");
  return c;
}

std::string openerNameFor(const std::string& viewName) {
  if (viewName.size() > 3 && viewName.back() == '0' && viewName.compare(0, 2, "pz") == 0)
    return viewName.substr(0, viewName.size() - 1);
  return {};
}

// ---- PuzzleHost ----

PuzzleHost::PuzzleHost(Behaviour& puzzle, const Params& params, const std::string& kind)
    : puzzle_(puzzle),
      owner_(kind + " '" + puzzle.clip().name() + "'"),
      config_(HostConfig::fromParams(params, owner_)) {
  Clip& c = clip();
  const int last = lastFrame();
  FrameScripts frames(c, owner_);
  auto script = [&frames](int frame, std::function<void()> fn) {
    frames.add(frame, std::move(fn));
  };
  if (!config_.solvedFrame.empty()) {
    int f = 0;
    if (!parseInt(config_.solvedFrame, f) && !c.symbol().frameOf(config_.solvedFrame))
      debugCheckFailed(owner_ + ": no frame labelled '" + config_.solvedFrame + "'");
  }
  if (config_.opener.empty() &&
      (config_.form == HostForm::Split ||
       (config_.form == HostForm::Nested && config_.nestedIn == NestedIn::Popup)))
    config_.opener = openerNameFor(config_.form == HostForm::Split ? c.name() : std::string());
  switch (config_.form) {
    case HostForm::Split:
      script(1, [this] { clip().stop(); });
      script(2, [this] { boardEntry(); });
      if (last > 2) script(last, [this] { solvedLook(); });
      break;
    case HostForm::SelfContained:
      script(1, [this] { closedLook(); });
      script(2, [this] { boardEntry(); });
      frames.lockBetween(config_.lockFrame, config_.unlockFrame, [this] { return record(); });
      script(rewardFrameNumber(), [this] { rewardFrame(); });
      if (rewardFrameNumber() != last) script(last, [this] { clip().stop(); });
      break;
    case HostForm::Nested:
      script(1, [this] { boardEntry(); });
      if (!config_.rewards.empty() && rewardFrameNumber() != 1)
        script(rewardFrameNumber(), [this] { rewardFrame(); });
      break;
  }
}

int PuzzleHost::rewardFrameNumber() const {
  return config_.rewardFrame > 0 ? config_.rewardFrame : lastFrame();
}

EscapeGame* PuzzleHost::engine() const {
  EscapeGame* g = engineOf(clip());
  if (g && g->bound()) return g;
  if (!reportedNoEngine_) {
    reportedNoEngine_ = true;
    debugCheckFailed(owner_ + ": not inside a running game engine");
  }
  return nullptr;
}

Gamevar* PuzzleHost::record() const {
  EscapeGame* g = engine();
  return g ? &g->record() : nullptr;
}

bool PuzzleHost::solved() const {
  const Gamevar* r = record();
  return r && !config_.solvedFlag.empty() && r->flag(config_.solvedFlag);
}

bool PuzzleHost::preconditionHolds() const {
  const Gamevar* r = record();
  return r && config_.needs.holds(*r);
}

DisplayObject* PuzzleHost::need(const std::string& child) const {
  DisplayObject* o = clip().child(child);
  if (!o)
    debugCheckFailed(owner_ + ": no child '" + child + "' on frame " +
                     std::to_string(clip().currentFrame()));
  return o;
}

void PuzzleHost::armPress(DisplayObject& obj, std::function<void()> fn) {
  arming_.arm(obj, PointerType::Press, std::move(fn));
}

void PuzzleHost::hitsfunc() {
  EscapeGame* g = engine();
  if (!g) return;
  g->zoomsvar = true;
  clip().gotoAndStop(2);
}

void PuzzleHost::exitbtnfunc() {
  if (EscapeGame* g = engine()) g->zoomsvar = false;
  clip().gotoAndStop(1);
}

void PuzzleHost::closedLook() {
  clip().stop();
  if (solved()) {
    clip().gotoAndStop(config_.rewards.empty() ? lastFrame() : rewardFrameNumber());
    return;
  }
  if (DisplayObject* hits = need("hits")) armPress(*hits, [this] { hitsfunc(); });
}

void PuzzleHost::disarmHits() {
  if (config_.form != HostForm::SelfContained) return;
  arming_.disarmChild(clip(), "hits");
}

void PuzzleHost::boardEntry() {
  Clip& c = clip();
  c.stop();
  disarmHits();
  const int entered = c.currentFrame();
  if (solved()) {
    int target = lastFrame();
    if (!config_.solvedFrame.empty()) {
      int f = 0;
      if (parseInt(config_.solvedFrame, f)) {
        target = f;
      } else if (auto l = c.symbol().frameOf(config_.solvedFrame)) {
        target = *l;
      }
    }
    if (target != entered) {
      c.gotoAndStop(target);
      return;
    }
  } else if (armBoard_) {
    armBoard_();
    // The board may have moved the playhead (or ended the clip's frame); then it owns the rest.
    if (c.currentFrame() != entered) return;
  }
  if (config_.form != HostForm::Nested)
    if (DisplayObject* exit = need("exitbtn")) armPress(*exit, [this] { exitbtnfunc(); });
}

void PuzzleHost::solvedLook() {
  clip().stop();
  // Leaving a solved view is always possible when its art offers the button there.
  if (DisplayObject* exit = clip().child("exitbtn")) armPress(*exit, [this] { exitbtnfunc(); });
}

void PuzzleHost::rewardFrame() {
  Clip& c = clip();
  c.stop();
  disarmHits();
  const Gamevar* r = record();
  if (!r) return;
  if (config_.takenGoesOn && allTaken(*r, config_.rewards)) {
    for (const Reward& w : config_.rewards)
      if (DisplayObject* o = c.child(w.child)) o->setVisible(false);
    if (lastFrame() != c.currentFrame()) c.gotoAndStop(lastFrame());
    return;
  }
  const Handle<Clip> self(&c);
  std::function<void()> after;
  if (config_.takenGoesOn) {
    after = [self, rewards = config_.rewards] {
      Clip* h = self.get();
      EscapeGame* g = h ? engineOf(*h) : nullptr;
      if (h && g && g->bound() && allTaken(g->record(), rewards)) h->play();
    };
  }
  armRewards(c, config_.rewards, after);
}

bool PuzzleHost::trySucceed() {
  if (solved() || !preconditionHolds()) return false;
  succeed();
  return true;
}

void PuzzleHost::succeed() {
  EscapeGame* g = engine();
  if (!g || config_.solvedFlag.empty() || solved()) return;
  Gamevar& r = g->record();
  r.setFlag(config_.solvedFlag, true);
  // A board with no view of its own (in an item's close-up, or on a scene wall) never set the
  // close-up flag: clearing it would lift a scene popup's refusal of item rules.
  const bool ownView = !(config_.form == HostForm::Nested && config_.nestedIn == NestedIn::None);
  if (!config_.keepZoom && ownView) g->zoomsvar = false;
  if (config_.usesUpWith.empty() || r.flag(config_.usesUpWith))
    for (int n : config_.usesUp) g->objremfn(Gamevar::itemName(n));
  g->store().write(config_.solvedFlag, true);
  scheduleCompletion();
}

void PuzzleHost::scheduleCompletion() {
  Clip& self = clip();
  EscapeGame* g = engine();
  const Handle<Clip> engineClip(g ? &g->clip() : nullptr);
  const FrameStep done = config_.done;
  Clip* anchor = &self;
  std::function<void()> step;

  const bool nested = config_.form == HostForm::Nested;
  if (nested && config_.nestedIn != NestedIn::None) {
    anchor = parentClip(self);
    if (!anchor) {
      debugCheckFailed(owner_ + ": a nested board needs a host clip");
      return;
    }
  }
  const Handle<Clip> target(anchor);

  if (nested && config_.nestedIn == NestedIn::None) {
    if (done)
      step = [target, done] {
        if (Clip* b = target.get()) done.applyTo(*b);
      };
  } else if (config_.form == HostForm::SelfContained ||
             (nested && config_.nestedIn == NestedIn::SelfPopup)) {
    step = [target, done, engineClip] {
      Clip* c = target.get();
      // A clip that has already gone on to its open state is not replayed.
      if (!c || c->currentFrame() > 2) return;
      const bool wasOpen = c->currentFrame() == 2;
      done.applyTo(*c);
      if (!wasOpen) return;
      if (Clip* e = engineClip.get())
        if (auto* eg = e->behaviourAs<EscapeGame>()) eg->zoomsvar = false;
    };
  } else if (done) {
    step = [target, done] {
      if (Clip* v = target.get()) done.applyTo(*v);
    };
  } else {
    std::string openerName = config_.opener;
    if (openerName.empty()) openerName = openerNameFor(anchor->name());
    Clip* opener = siblingClip(*anchor, openerName);
    // A close-up held inside its opener (game 3's final door carries its popup) has it above.
    if (Clip* up = parentClip(*anchor); !opener && up && up->name() == openerName) opener = up;
    if (!opener)
      debugCheckFailed(owner_ + ": no opener '" + openerName + "' beside '" + anchor->name() + "'");
    const Handle<Clip> openerH(opener);
    step = [target, openerH, engineClip] {
      if (Clip* o = openerH.get()) startOpener(*o);
      if (Clip* v = target.get()) closeView(*v, engineClip);
    };
  }
  if (!step) return;
  self.runtime().clock().delay(anchor->lifetime(), config_.delayMs, std::move(step));
}

std::vector<Requirement> PuzzleHost::requirements(const Params& params, const std::string& name) {
  using W = Requirement::Where;
  std::vector<Requirement> out;
  const HostConfig c = HostConfig::fromParams(params, name);
  auto label = [&](const std::string& frameOrLabel) {
    int f = 0;
    if (frameOrLabel.empty()) return;
    if (parseInt(frameOrLabel, f)) {
      out.push_back({W::Self, f, {}, {}});
    } else {
      out.push_back({W::Self, 0, frameOrLabel, {}});
    }
  };
  const int reward = c.rewardFrame > 0 ? c.rewardFrame : Requirement::kLastFrame;
  auto rewards = [&] {
    for (const Reward& r : c.rewards) out.push_back({W::Self, reward, {}, r.child});
  };
  auto doneFrame = [&] {
    if (!c.done) return;
    if (c.done.label.empty()) {
      out.push_back(
          {c.form == HostForm::Nested && c.nestedIn == NestedIn::SelfPopup ? W::Host : W::Self,
           c.done.frame,
           {},
           {}});
    }
  };
  switch (c.form) {
    case HostForm::Split: {
      out.push_back({W::Self, 2, {}, "exitbtn"});
      if (!c.done) {
        const std::string opener = c.opener.empty() ? openerNameFor(name) : c.opener;
        out.push_back({W::Sibling, 0, {}, opener});
      } else if (c.done.label.empty()) {
        out.push_back({W::Self, c.done.frame, {}, {}});
      }
      break;
    }
    case HostForm::SelfContained:
      out.push_back({W::Self, 1, {}, "hits"});
      out.push_back({W::Self, 2, {}, "exitbtn"});
      if (c.lockFrame) out.push_back({W::Self, c.lockFrame, {}, {}});
      if (c.unlockFrame) out.push_back({W::Self, c.unlockFrame, {}, {}});
      rewards();
      doneFrame();
      break;
    case HostForm::Nested:
      if (c.nestedIn == NestedIn::Popup && !c.opener.empty())
        out.push_back({W::HostSibling, 0, {}, c.opener});
      rewards();
      if (c.nestedIn != NestedIn::Popup) doneFrame();
      break;
  }
  label(c.solvedFrame);
  return out;
}

namespace {

bool placesChild(const Symbol& s, const std::string& name, int frame) {
  for (const Placement& p : s.placements)
    if (p.name == name && (frame == 0 || p.covers(frame))) return true;
  return false;
}

bool meets(const Symbol& s, const Requirement& r) {
  int frame = r.frame == Requirement::kLastFrame ? s.totalFrames : r.frame;
  if (!r.label.empty()) {
    auto f = s.frameOf(r.label);
    if (!f) return false;
    frame = *f;
  }
  if (frame < 0 || frame > s.totalFrames) return false;
  return r.child.empty() || placesChild(s, r.child, frame);
}

}  // namespace

std::vector<std::string> checkPuzzlePlacement(const std::string& linkage,
                                              const Placement& placement, const Symbol& symbol,
                                              const Symbol* parent, const Symbol* host) {
  std::vector<std::string> faults;
  auto it = puzzleRequirements().find(linkage);
  if (it == puzzleRequirements().end()) return faults;
  for (const Requirement& r : it->second(placement.params, placement.name)) {
    const Symbol* where = &symbol;
    if (r.where == Requirement::Where::Sibling || r.where == Requirement::Where::Host)
      where = parent;
    if (r.where == Requirement::Where::HostSibling) where = host;
    if (where && meets(*where, r)) continue;
    // A view may also sit inside its opener (an ending that carries its last close-up).
    if (r.where == Requirement::Where::Sibling && parent && host) {
      bool inside = false;
      for (const Placement& p : host->placements)
        if (p.name == r.child && p.symbol == parent->name) inside = true;
      if (inside) continue;
    }
    std::string what = r.child.empty() ? "" : "child '" + r.child + "'";
    if (!r.label.empty())
      what += (what.empty() ? "" : " on ") + std::string("label '") + r.label + "'";
    if (r.frame > 0) what += " on frame " + std::to_string(r.frame);
    if (r.frame == Requirement::kLastFrame) what += " on the last frame";
    faults.push_back(placement.name + " (" + linkage + "): needs " + what);
  }
  return faults;
}

}  // namespace et

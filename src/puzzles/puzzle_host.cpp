/*
 * Hosts a puzzle board: opens and closes its view, arms the board, records success and moves the
 * surrounding clips on afterwards. The constructor registers scripts by form, and these lead to
 * `boardEntry`, which either shows the solved frame or calls the puzzle's `armBoard_`. The puzzle
 * reports a solution through `trySucceed` or `succeed`, which set the flag, settle the items and
 * schedule one delayed step. That step plays the opener, moves a clip or closes the view,
 * depending on the form. The solved flag in the game's record is the shared state that decides
 * what each later entry shows.
 */
#include "puzzles/puzzle_host.h"

#include "platform/debug_check.h"
#include "platform/runtime.h"
#include "puzzles/frame_scripts.h"
#include "puzzles/param_reader.h"

namespace et {

namespace {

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
  // An opener with its own behaviour judges for itself, since its closed stage may be frame 2; a
  // plain clip is closed only on frame 1.
  if (auto* s = dynamic_cast<PuzzleStarted*>(opener.behaviour())) {
    s->startFromPuzzle();
  } else if (opener.currentFrame() == 1) {
    opener.gotoAndPlay(2);
  }
}

// Closes a view the completion step found open; `zoomsvar` follows only if it was open, so a
// close-up the player opened meanwhile elsewhere keeps it.
void closeView(Clip& view, const Handle<Clip>& engineClip) {
  // Read before the jump, which puts the view on frame 1 and would hide the answer.
  const bool wasOpen = view.currentFrame() != 1;
  view.gotoAndStop(1);
  if (!wasOpen) return;
  if (Clip* e = engineClip.get())
    if (auto* g = e->behaviourAs<EscapeGame>()) g->zoomsvar = false;
}

}  // namespace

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
    // Checked at setup so that a wrong label shows up before the puzzle is solved; `boardEntry`
    // then uses the last frame instead.
    if (!parseWholeNumber(config_.solvedFrame, f) && !c.symbol().frameOf(config_.solvedFrame))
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
      // In a two-frame view the board and the solved look share frame 2, and `boardEntry` serves
      // both.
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
      // Frame 1 already belongs to `boardEntry`, so a reward frame there gets no script of its
      // own.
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
  // The frame scripts and checks ask for the engine repeatedly, so its absence is reported once
  // per host.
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
  // No running game counts as a precondition that does not hold.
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
    // With rewards, a solved clip returns to the frame that offers them; without, it goes straight
    // to the last frame.
    clip().gotoAndStop(config_.rewards.empty() ? lastFrame() : rewardFrameNumber());
    return;
  }
  if (DisplayObject* hits = need("hits")) armPress(*hits, [this] { hitsfunc(); });
}

void PuzzleHost::disarmHits() {
  // `closedLook` is scripted for the self-contained form alone, so in the other forms a child
  // named `hits` is not the host's to disarm.
  if (config_.form != HostForm::SelfContained) return;
  arming_.disarmChild(clip(), "hits");
}

void PuzzleHost::boardEntry() {
  Clip& c = clip();
  c.stop();
  disarmHits();
  // Remembered so that the code below can tell whether the playhead has been moved.
  const int entered = c.currentFrame();
  if (solved()) {
    int target = lastFrame();
    if (!config_.solvedFrame.empty()) {
      int f = 0;
      if (parseWholeNumber(config_.solvedFrame, f)) {
        target = f;
      } else if (auto l = c.symbol().frameOf(config_.solvedFrame)) {
        target = *l;
      }
    }
    // When the solved frame is the one just entered there is no jump, and the code goes on to arm
    // the exit button.
    if (target != entered) {
      c.gotoAndStop(target);
      return;
    }
  } else if (armBoard_) {
    armBoard_();
    // The board may have moved the playhead (or ended the clip's frame); then it owns the rest.
    if (c.currentFrame() != entered) return;
  }
  // A nested board has no exit of its own to look for; leaving is its host's business.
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
  // With `takenGoesOn`, coming back after everything is taken hides the reward objects and goes to
  // the last frame, without waiting for another press.
  if (config_.takenGoesOn && allTaken(*r, config_.rewards)) {
    for (const Reward& w : config_.rewards)
      if (DisplayObject* o = c.child(w.child)) o->setVisible(false);
    if (lastFrame() != c.currentFrame()) c.gotoAndStop(lastFrame());
    return;
  }
  const Handle<Clip> self(&c);
  std::function<void()> after;
  if (config_.takenGoesOn) {
    // Holds a handle and a copy of the rewards rather than `this`, so it does not rely on the host
    // still existing. Taking the first of two rewards leaves the clip standing; it plays on when
    // both are taken.
    after = [self, rewards = config_.rewards] {
      Clip* h = self.get();
      EscapeGame* g = h ? engineOf(*h) : nullptr;
      if (h && g && g->bound() && allTaken(g->record(), rewards)) h->play();
    };
  }
  armRewards(c, config_.rewards, after);
}

bool PuzzleHost::trySucceed() {
  // An already solved puzzle is turned away silently, before the waiting message can be shown.
  if (solved()) return false;
  if (!preconditionHolds()) {
    if (EscapeGame* g = engine()) g->say(g->data().text.lockWaits);
    return false;
  }
  succeed();
  return true;
}

void PuzzleHost::succeed() {
  EscapeGame* g = engine();
  // Makes success happen once: a second call finds the flag set and schedules nothing more.
  if (!g || config_.solvedFlag.empty() || solved()) return;
  Gamevar& r = g->record();
  r.setFlag(config_.solvedFlag, true);
  // A board with no view of its own (in an item's close-up, or on a scene wall) never set the
  // close-up flag: clearing it would lift a scene popup's refusal of item rules.
  const bool ownView = !(config_.form == HostForm::Nested && config_.nestedIn == NestedIn::None);
  if (!config_.keepZoom && ownView) g->zoomsvar = false;
  // With `usesUp` "8 9" and no partner, items 8 and 9 go at once. If two puzzles name each other
  // as partners, the one solved second uses them up.
  if (config_.usesUpWith.empty() || r.flag(config_.usesUpWith))
    for (int n : config_.usesUp) g->objremfn(Gamevar::itemName(n));
  g->store().write(config_.solvedFlag, true);
  scheduleCompletion();
}

void PuzzleHost::scheduleCompletion() {
  Clip& self = clip();
  EscapeGame* g = engine();
  // The step runs after a delay, when clips may be gone, so it holds handles and tests each one
  // before use.
  const Handle<Clip> engineClip(g ? &g->clip() : nullptr);
  const FrameStep done = config_.done;
  Clip* anchor = &self;
  std::function<void()> step;

  const bool nested = config_.form == HostForm::Nested;
  if (nested && config_.nestedIn != NestedIn::None) {
    // A nested board in a popup acts on its host: the host is the clip that closes or moves on,
    // and its name leads to the opener.
    anchor = parentClip(self);
    if (!anchor) {
      debugCheckFailed(owner_ + ": a nested board needs a host clip");
      return;
    }
  }
  const Handle<Clip> target(anchor);

  if (nested && config_.nestedIn == NestedIn::None) {
    // Without a `done` such a board schedules nothing and simply stays as it is.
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
      // Taken before the step moves the playhead. If the player left during the delay the clip is
      // on frame 1: it still plays on, but `zoomsvar` is left alone because another close-up may
      // have set it.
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
    // For a nested board this uses the host's name, so a board in `pz40` looks for `pz4`.
    if (openerName.empty()) openerName = openerNameFor(anchor->name());
    Clip* opener = siblingClip(*anchor, openerName);
    // A close-up held inside its opener (game 3's final door carries its popup) has it above.
    if (Clip* up = parentClip(*anchor); !opener && up && up->name() == openerName) opener = up;
    if (!opener)
      debugCheckFailed(owner_ + ": no opener '" + openerName + "' beside '" + anchor->name() + "'");
    // The opener is looked up at success, not when the delay ends. If none is found the handle is
    // empty and the step still closes the view.
    const Handle<Clip> openerH(opener);
    step = [target, openerH, engineClip] {
      // The opener is started before the view is closed, both within the same step.
      if (Clip* o = openerH.get()) startOpener(*o);
      if (Clip* v = target.get()) closeView(*v, engineClip);
    };
  }
  if (!step) return;
  // The delay is tied to the lifetime of the clip the step acts on, which for a popup board is the
  // host and not the board.
  self.runtime().clock().delay(anchor->lifetime(), config_.delayMs, std::move(step));
}

// Follows the constructor and `scheduleCompletion` form by form, so a new frame script or child
// there needs a matching entry here. For a split `pz40` with only its solved flag given, it asks
// for `exitbtn` on frame 2 and a sibling `pz4`.
std::vector<Requirement> PuzzleHost::requirements(const Params& params, const std::string& name) {
  using W = Requirement::Where;
  std::vector<Requirement> out;
  const HostConfig c = HostConfig::fromParams(params, name);
  auto label = [&](const std::string& frameOrLabel) {
    int f = 0;
    if (frameOrLabel.empty()) return;
    if (parseWholeNumber(frameOrLabel, f)) {
      out.push_back({W::Self, f, {}, {}});
    } else {
      // Frame 0 is a placeholder here, since the check takes the frame from the label.
      out.push_back({W::Self, 0, frameOrLabel, {}});
    }
  };
  const int reward = c.rewardFrame > 0 ? c.rewardFrame : Requirement::kLastFrame;
  auto rewards = [&] {
    for (const Reward& r : c.rewards) out.push_back({W::Self, reward, {}, r.child});
  };
  auto doneFrame = [&] {
    if (!c.done) return;
    // The frame is asked of the clip that will move: the default "playFrom 3" of a selfPopup board
    // needs frame 3 on the host, not on the board.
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
      // An opener left unnamed depends on the host's name, which is not among the arguments, so
      // only a named one is asked for.
      if (c.nestedIn == NestedIn::Popup && !c.opener.empty())
        out.push_back({W::HostSibling, 0, {}, c.opener});
      rewards();
      if (c.nestedIn != NestedIn::Popup) doneFrame();
      break;
  }
  label(c.solvedFrame);
  return out;
}

}  // namespace et

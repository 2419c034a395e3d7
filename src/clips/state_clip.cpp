/*
 * Runs scene clips that rest closed on frame 1, animate once and rest on an end frame.
 * makeStateClip reads the params; if they hold no errors it builds a StateClip, whose constructor
 * ties each step to a frame. Frame 1 stops and tests the gate: if it holds, the clip jumps to its
 * target, otherwise it waits, a trigger by listening on its hotspot. A clip that plays through may
 * lock and unlock input on the way and lands in endFrame(), which may arm the pickups.
 */
#include "clips/state_clip.h"

namespace et::clips {
namespace {

const char* kindName(StateConfig::Kind kind) {
  switch (kind) {
    case StateConfig::Kind::State:
      return "StateClip";
    case StateConfig::Kind::Slot:
      return "SlotClip";
    case StateConfig::Kind::Trigger:
      return "TriggerClip";
  }
  return "StateClip";
}

// Marks a param as read and reports that this protocol takes none.
void refuse(ParamReader& in, const std::string& key, const std::string& why) {
  if (!in.has(key)) return;
  in.text(key);
  in.fail("param '" + key + "': " + why);
}

std::vector<std::string> splitNames(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  // The added comma flushes the last name. "a, b" gives a and b; empty pieces are dropped, and so
  // is every space, even one inside a name.
  for (char ch : s + ",") {
    if (ch == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (ch != ' ') {
      cur += ch;
    }
  }
  return out;
}

}  // namespace

StateConfig readStateConfig(StateConfig::Kind kind, const Params& params, const Symbol& symbol,
                            std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  StateConfig c;
  c.kind = kind;
  const int last = symbol.totalFrames;

  const std::string p =
      in.choice("protocol", {"animated", "two-frame", "frame-1-only", "ungated"}, "animated");
  if (p == "two-frame") c.protocol = Protocol::TwoFrame;
  if (p == "frame-1-only") c.protocol = Protocol::FrameOneOnly;
  if (p == "ungated") c.protocol = Protocol::Ungated;

  if (kind == StateConfig::Kind::Slot) {
    refuse(in, "gate", "a slot clip is gated by 'slots'");
    c.slots = in.numbers("slots", 1, Gamevar::kUsed);
    if (!in.has("slots")) in.fail("needs param 'slots'");
  } else if (c.protocol == Protocol::Ungated) {
    refuse(in, "gate", "an ungated clip has no gate");
  } else {
    c.gate = in.flag("gate");
    if (!in.has("gate"))
      in.fail(kind == StateConfig::Kind::Trigger ? "needs param 'gate'"
                                                 : "needs param 'gate' (or protocol 'ungated')");
  }
  if (c.protocol == Protocol::Ungated && kind != StateConfig::Kind::State)
    in.fail("only a StateClip can be ungated");
  if (last < 2) in.fail("needs at least 2 frames, has 1");

  switch (c.protocol) {
    case Protocol::TwoFrame:
      for (const char* key : {"end", "lock", "unlock"})
        refuse(in, key, "a two-frame clip ends on frame 2 without a lock");
      c.end = 2;
      break;
    case Protocol::FrameOneOnly:
      for (const char* key : {"end", "lock", "unlock"})
        refuse(in, key, "a frame-1-only clip has no step after frame 1");
      // No end step is registered for this protocol; the value serves as the default for `target`
      // below.
      c.end = last;
      break;
    case Protocol::Animated:
    case Protocol::Ungated: {
      c.end = in.frame("end", last);
      // Leaves `lock` and `unlock` at 0, which the constructor takes as no lock.
      if (in.has("lock") && in.text("lock") == "none") {
        refuse(in, "unlock", "there is no lock ('lock' is none)");
      } else {
        // With end 5 the defaults are 2 and 4, which rise. With end 3 both become 2 and the check
        // fails; no pair fits there, so a clip ending on frame 3 or earlier has to say lock
        // 'none'.
        c.lock = in.frame("lock", 2);
        c.unlock = in.frame("unlock", c.end - 1);
        if (!(2 <= c.lock && c.lock < c.unlock && c.unlock < c.end))
          in.fail("frames must rise: 2 <= lock (" + std::to_string(c.lock) + ") < unlock (" +
                  std::to_string(c.unlock) + ") < end (" + std::to_string(c.end) + ")");
      }
      // Matters most with lock 'none', where the rising check above is skipped.
      if (c.end < 2) in.fail("the end frame must come after frame 1");
      break;
    }
  }

  if (c.protocol == Protocol::Ungated) {
    refuse(in, "target", "an ungated clip never jumps from frame 1");
    c.target = c.end;
  } else {
    c.target = in.frame("target", c.end);
    if (c.target == 1) in.fail("param 'target': frame 1 is where the clip already stands");
  }

  // The end frame is the default arm frame; endFrame() then does the arming.
  c.pickups = readPickups(in, c.end);
  c.partner = in.text("partner");
  c.partnerLabel = in.text("partnerLabel", "ends");
  // Asks has() because the label is never empty when left out: it falls back to "ends".
  if (in.has("partnerLabel") && c.partner.empty()) in.fail("param 'partnerLabel' needs 'partner'");
  if (!c.partner.empty() && c.protocol == Protocol::Ungated)
    in.fail("param 'partner': an ungated clip never finds its gate holding");
  c.placed = in.text("placed");
  if (c.protocol == Protocol::FrameOneOnly) {
    if (!c.pickups.objects.empty()) in.fail("a frame-1-only clip holds no objects");
    if (!c.placed.empty()) in.fail("param 'placed': a frame-1-only clip has no end-frame step");
  }
  c.flags = in.frameFlags("flags");
  c.reveals = splitNames(in.text("reveals"));
  // The other kinds keep an empty hotspot, and that alone tells frameOne() and stateRequirements()
  // that there is nothing to click.
  if (kind == StateConfig::Kind::Trigger) c.hotspot = in.text("hotspot", "m");
  in.finish();
  return c;
}

std::vector<Requirement> stateRequirements(const StateConfig& c, const Symbol& symbol) {
  std::vector<Requirement> out;
  // Slot pieces are needed on frame 1 because gateHolds() fills or empties them there.
  for (int n : c.slots) out.push_back(Requirement::child("obj" + std::to_string(n), 1));
  if (!c.hotspot.empty()) out.push_back(Requirement::child(c.hotspot, 1));
  addPickupRequirements(c.pickups, symbol.totalFrames, out);
  if (!c.placed.empty()) out.push_back(Requirement::child(c.placed, c.end));
  // Reveals are only checked against the art; no step of StateClip shows or hides them.
  for (const auto& r : c.reveals) out.push_back(Requirement::child(r, c.end));
  if (!c.partner.empty()) out.push_back(Requirement::sibling(c.partner, c.partnerLabel));
  switch (c.protocol) {
    case Protocol::Animated:
    case Protocol::Ungated:
      // With end 5 frames 2 to 4 must be free of stops; with end 2 there is nothing between.
      if (c.end > 2) out.push_back(Requirement::noStops(2, c.end - 1));
      break;
    case Protocol::FrameOneOnly:
      // Includes the last frame: a stop there would keep the clip from coming round to frame 1,
      // where its only step waits.
      out.push_back(Requirement::noStops(2, symbol.totalFrames));
      break;
    case Protocol::TwoFrame:
      break;
  }
  return out;
}

// `pickups_` is built from `config_.pickups`, not from the moved-from argument, and this relies on
// `config_` being declared before it in the class.
StateClip::StateClip(Clip& clip, std::string kind, StateConfig config)
    : SceneClip(clip, std::move(kind)),
      config_(std::move(config)),
      pickups_(*this, config_.pickups) {
  // Flag frames first: a later script on the same frame may move the playhead.
  for (const auto& [frame, flag] : config_.flags)
    onFrame(frame, [this, flag = flag] { persist(flag); });
  // The stop comes first because withRecord may run its step a moment later, and only if the clip
  // still stands on frame 1.
  onFrame(1, [this] {
    this->clip().stop();
    withRecord(1, [this](Gamevar& r) { frameOne(r); });
  });
  if (config_.lock) {
    onFrame(config_.lock, [this] { lockInput(); });
    onFrame(config_.unlock, [this] { unlockInput(); });
  }
  if (config_.protocol != Protocol::FrameOneOnly) onFrame(config_.end, [this] { endFrame(); });
  // When the arm frame is the end frame, endFrame() arms instead; a second script here would run
  // the arm step twice.
  if (!config_.pickups.objects.empty() && config_.pickups.arm != config_.end)
    onFrame(config_.pickups.arm, [this] { pickups_.arm(); });
}

void StateClip::frameOne(Gamevar& record) {
  // Uses child() and not need(), since the requirements ask for this child only on the end frame
  // and it may be absent here.
  if (!config_.placed.empty())
    if (DisplayObject* p = clip().child(config_.placed)) p->setVisible(false);
  if (config_.protocol == Protocol::Ungated) return;
  if (gateHolds(record)) {
    if (!config_.partner.empty()) sendPartner();
    clip().gotoAndStop(config_.target);
    return;
  }
  // Reached only while the gate does not hold, so a trigger that was opened before gets no
  // listener on frame 1.
  if (!config_.hotspot.empty())
    if (DisplayObject* m = need(config_.hotspot)) hotspot_.arm(*m, [this] { openByClick(); });
}

// A named gate is one flag in the record. Without one, the slots decide, and the loop runs to the
// end even after an empty slot because it also sets the look of each piece. Slots 19, 20 and 21
// with two filled give 2 of 3, so the gate does not hold; with no slots at all it never holds.
bool StateClip::gateHolds(Gamevar& record) {
  if (!config_.gate.empty()) return record.flag(config_.gate);
  std::size_t placed = 0;
  for (int n : config_.slots) {
    DisplayObject* piece = need("obj" + std::to_string(n));
    const bool filled = record.h[static_cast<std::size_t>(n)];
    if (piece) setSlotFilled(*piece, filled);
    if (filled) ++placed;
  }
  return !config_.slots.empty() && placed == config_.slots.size();
}

void StateClip::sendPartner() {
  DisplayObject* parent = clip().parent();
  DisplayObject* other = parent ? parent->child(config_.partner) : nullptr;
  Clip* partner = other ? other->asClip() : nullptr;
  // No parent, no such sibling and a sibling that is not a clip all end here; the clip's own jump
  // still follows in frameOne().
  if (!partner) {
    report("no sibling clip '" + config_.partner + "' to send to '" + config_.partnerLabel + "'");
    return;
  }
  partner->gotoAndStop(config_.partnerLabel);
}

// Stores the gate flag before playing, so a later visit finds the gate holding on frame 1 and goes
// to the target even if the animation was cut short. Disarming keeps another click from restarting
// it from frame 2.
void StateClip::openByClick() {
  persist(config_.gate);
  hotspot_.disarm();
  clip().gotoAndPlay(2);
}

void StateClip::endFrame() {
  clip().stop();
  if (!config_.placed.empty())
    if (DisplayObject* p = need(config_.placed)) p->setVisible(true);
  if (config_.pickups.arm == config_.end) pickups_.arm();
}

// Any param error swaps in a StoppedClip that reports each problem, so a StateClip made here can
// rely on the checked frame order and never handles a bad config itself.
std::unique_ptr<Behaviour> makeStateClip(StateConfig::Kind kind, Clip& clip, const Params& params) {
  std::vector<std::string> errors;
  StateConfig config = readStateConfig(kind, params, clip.symbol(), errors);
  if (!errors.empty()) {
    auto fallback = std::make_unique<StoppedClip>(clip, kindName(kind));
    for (const auto& e : errors) fallback->report(e);
    return fallback;
  }
  return std::make_unique<StateClip>(clip, kindName(kind), std::move(config));
}

}  // namespace et::clips

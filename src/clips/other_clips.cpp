/*
 * Gives small scene clips their behaviour through handlers that the constructors register for
 * single frames. For the configurable clips, a read function first turns the placement's params
 * into a config and adds a line to the errors for each problem, and for two of them a requirements
 * function states what the symbol's timeline must offer. The clips that play between resting
 * frames lock input as they leave one and unlock it just before the next, so those stretches must
 * run through without a stop.
 */
#include "clips/other_clips.h"

namespace et::clips {

PickupConfig readPickupClipConfig(const Params& params, const Symbol& symbol,
                                  std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  // Reading the param before failing marks it as asked for, so finish does not report the same key
  // again as unknown.
  if (in.has("arm")) {
    in.text("arm");
    in.fail("param 'arm': a pickup clip arms on frame 1");
  }
  if (in.has("whenTaken")) {
    in.text("whenTaken");
    in.fail("param 'whenTaken': a pickup clip stays where it is");
  }
  PickupConfig c = readPickups(in, 1);
  // Set after readPickups, so these two values hold whatever it returned.
  c.arm = 1;
  c.whenTaken = PickupConfig::WhenTaken::Stay;
  if (c.objects.empty()) in.fail("needs param 'obj' or 'obj1'");
  in.finish();
  return c;
}

PickupClip::PickupClip(Clip& clip, PickupConfig config)
    : SceneClip(clip, "PickupClip"), pickups_(*this, std::move(config)) {
  onFrame(1, [this] {
    this->clip().stop();
    withRecord(1, [this](Gamevar&) { pickups_.arm(); });
  });
}

ClueViewerConfig readClueViewerConfig(const Params& params, const Symbol& symbol,
                                      std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  ClueViewerConfig c;
  c.hotspot = in.text("hotspot", "m");
  c.sets = in.flag("sets");
  if (!in.has("sets")) in.fail("needs param 'sets' (the flag its open frame sets)");
  c.last = symbol.totalFrames;
  // Without the param, the middle frame rounded down is the open one: 20 frames give 10. That
  // default needs at least 8 frames, since 7 give 3, which is below the limit of 4.
  c.open = in.frame("open", c.last / 2);
  // Lock 2 .. open-1 and open+1 .. last-1: each stretch needs a frame of its own.
  if (c.open < 4 || c.open + 3 > c.last)
    in.fail("the open frame " + std::to_string(c.open) + " leaves no room to lock around it in " +
            std::to_string(c.last) + " frames");
  in.finish();
  return c;
}

// The hotspot must exist on both resting frames because listen looks it up there. A stop inside
// either stretch would keep the clip from reaching its next resting frame.
std::vector<Requirement> clueViewerRequirements(const ClueViewerConfig& c) {
  return {Requirement::child(c.hotspot, 1), Requirement::child(c.hotspot, c.open),
          Requirement::noStops(2, c.open - 1), Requirement::noStops(c.open + 1, c.last - 1)};
}

// One round with 20 frames and open 10: a tap on frame 1 plays from 2, input is locked at 2 and
// unlocked at 9, and frame 10 stops and sets the flag. The next tap plays on, locked at 11 and
// unlocked at 19, and frame 20 returns to 1, whose handler arms the hotspot again.
ClueViewer::ClueViewer(Clip& clip, ClueViewerConfig config)
    : SceneClip(clip, "ClueViewer"), config_(std::move(config)) {
  onFrame(1, [this] {
    this->clip().stop();
    listen(true);
  });
  onFrame(2, [this] { lockInput(); });
  onFrame(config_.open - 1, [this] { unlockInput(); });
  onFrame(config_.open, [this] {
    this->clip().stop();
    persist(config_.sets);
    listen(false);
  });
  onFrame(config_.open + 1, [this] { lockInput(); });
  onFrame(config_.last - 1, [this] { unlockInput(); });
  onFrame(config_.last, [this] {
    this->clip().stop();
    this->clip().gotoAndStop(1);
  });
}

void ClueViewer::listen(bool fromStart) {
  DisplayObject* m = need(config_.hotspot);
  if (!m) return;
  // Disarming first makes each arming good for one tap. From the closed frame the clip jumps to 2;
  // from the open frame it just plays on.
  hotspot_.arm(*m, [this, fromStart] {
    hotspot_.disarm();
    if (fromStart)
      clip().gotoAndPlay(2);
    else
      clip().play();
  });
}

HotspotClip::HotspotClip(Clip& clip) : SceneClip(clip, "HotspotClip") {
  onFrame(1, [this] {
    this->clip().setHandCursor(true);
    // Transparent rather than setVisible(false), because the clip still has to take clicks.
    this->clip().setAlpha(0);
  });
}

InertClip::InertClip(Clip& clip, bool children) : SceneClip(clip, "InertClip") {
  clip.setMouseEnabled(false);
  if (children) clip.setMouseChildren(false);
}

PaletteClip::PaletteClip(Clip& clip) : SceneClip(clip, "PaletteClip") {
  onFrame(1, [this] {
    this->clip().stop();
    withRecord(1, [this](Gamevar& r) {
      // Frames count from 1, so with 5 frames a palno of 0 or 6 is reported and the clip stays
      // stopped where it is.
      if (r.palno < 1 || r.palno > this->clip().totalFrames()) {
        report("no frame for palno " + std::to_string(r.palno));
        return;
      }
      this->clip().gotoAndStop(r.palno);
    });
  });
}

IntroOverlayConfig readIntroOverlayConfig(const Params& params, const Symbol& symbol,
                                          std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  IntroOverlayConfig c;
  c.button = in.text("button", "con");
  c.last = symbol.totalFrames;
  // 0 stands for a missing wait and skips the room check below, so the missing param gives one
  // error, not two. With 10 frames the latest wait is 7: lock on 8, unlock on 9, removal on 10.
  c.wait = in.frame("wait", 0);
  if (!in.has("wait")) in.fail("needs param 'wait' (the frame that waits for the button)");
  // Locked from wait+1 to last-1: at least one frame between them.
  if (c.wait && c.wait + 3 > c.last)
    in.fail("the wait frame " + std::to_string(c.wait) + " leaves no room to play out in " +
            std::to_string(c.last) + " frames");
  in.finish();
  return c;
}

std::vector<Requirement> introOverlayRequirements(const IntroOverlayConfig& c) {
  std::vector<Requirement> out{Requirement::child(c.button, c.wait),
                               Requirement::noStops(c.wait + 1, c.last - 1)};
  // A wait on frame 1 has no frames before it, and the range would be 1 to 0.
  if (c.wait > 1) out.push_back(Requirement::noStops(1, c.wait - 1));
  return out;
}

IntroOverlay::IntroOverlay(Clip& clip, IntroOverlayConfig config)
    : SceneClip(clip, "IntroOverlay"), config_(std::move(config)) {
  // Only a new game shows the letter. The engine knows how the page was entered from its own
  // first frame on, which runs after this clip's: hidden on frame 1, decided on frame 2.
  onFrame(1, [this] { this->clip().setVisible(false); });
  onFrame(2, [this] {
    Clip& self = this->clip();
    EscapeGame* e = engineOf(self);
    // Stopping and unlocking come before destroyChild, which ends this clip, and the return keeps
    // setVisible away from it afterwards. Without a parent the clip just stays stopped and hidden.
    if (e && e->continued()) {
      self.stop();
      unlockInput();
      if (DisplayObject* holder = self.parent()) holder->destroyChild(&self);
      return;
    }
    self.setVisible(true);
  });
  // A tap while it types finishes the typing. On the click, after the button has heard it, so
  // the same tap never also puts the letter away.
  this->clip().on(PointerType::Click, [this](PointerEvent&) {
    Clip& self = this->clip();
    // Strictly before the wait frame: a click on that frame belongs to the button, and a later one
    // must not pull the clip back while it plays out.
    if (self.currentFrame() < config_.wait) self.gotoAndStop(config_.wait);
  });
  onFrame(config_.wait, [this] {
    this->clip().stop();
    unlockInput();
    if (DisplayObject* b = need(config_.button))
      button_.arm(*b, [this] {
        // Disarmed before playing on, so a second press cannot restart the way out.
        button_.disarm();
        this->clip().gotoAndPlay(config_.wait + 1);
      });
  });
  onFrame(config_.wait + 1, [this] { lockInput(); });
  onFrame(config_.last - 1, [this] { unlockInput(); });
  onFrame(config_.last, [this] {
    Clip& self = this->clip();
    self.stop();
    unlockInput();
    // Last: this destroys the clip and this behaviour with it.
    if (DisplayObject* holder = self.parent()) holder->destroyChild(&self);
  });
}

std::vector<std::pair<int, std::string>> readClueFramesConfig(const Params& params,
                                                              const Symbol& symbol,
                                                              std::vector<std::string>& errors) {
  ParamReader in(params, symbol, errors);
  auto flags = in.frameFlags("flags");
  // Only adds the error; the entry stays in the returned list.
  for (const auto& [frame, flag] : flags)
    if (frame == 1) in.fail("param 'flags': frame 1 is the closed frame and sets nothing");
  in.finish();
  return flags;
}

ClueFrames::ClueFrames(Clip& clip, std::vector<std::pair<int, std::string>> flags)
    : SceneClip(clip, "ClueFrames") {
  onFrame(1, [this] { this->clip().stop(); });
  // The init capture gives each handler its own copy of the flag name, which it needs because the
  // flags parameter is gone once the constructor returns.
  for (auto& [frame, flag] : flags) onFrame(frame, [this, flag = flag] { persist(flag); });
}

}  // namespace et::clips

/*
 * Runs the app's outer pages through frame handlers: start-up services on frame 1, cups and game
 * buttons on the selection page, and jumps between labels. AppRoot puts its clip in the shared
 * context, and the intro and menu button move the app through that handle. A press on a game
 * button becomes a jump to that game's label; completed records come back as scores and hint
 * counts. The mute button writes the app's stored choice and passes it to the live sound switch.
 */
#include "app/shell/app_root.h"

#include "app/shell/app_prefs.h"
#include "app/shell/game_host.h"
#include "app/shell/score.h"
#include "app/shell/switchable_sound.h"
#include "engine/game_engine.h"
#include "platform/text_field.h"

namespace et {

AppRoot::AppRoot(Clip& clip, AppContext& ctx) : Behaviour(clip), ctx_(ctx) {
  ctx_.appRoot = Handle<Clip>(&clip);
  onFrame(1, [this] { startup(); });
  onFrame("selectionpage", [this] { selectionPage(); });
  for (const char* page : {"gmae1", "gmae2", "gmae3"})
    onFrame(page, [this] { this->clip().stop(); });
  onFrame("cong", [this] { congratulations(); });
  onFrame("emp", [this] { this->clip().gotoAndStop("selectionpage"); });
}

void AppRoot::startup() {
  clip().stop();
  Services& s = ctx_.rt.services();
  if (s.device) s.device->keepAwake(true);
  // Both ids are copied before setupOneSignal runs, since it passes these members on rather than
  // reading the settings.
  GCM_PROJECT_NUMBER = ctx_.settings.gcmProjectNumber;
  ONESIGNAL_APP_ID = ctx_.settings.oneSignalAppId;
  if (s.push && s.push->supported()) setupOneSignal();
  if (s.device) {
    s.device->disableFocusAndContextMenu();
    s.device->stretchToFit();
  }
}

void AppRoot::setupOneSignal() {
  if (PushService* push = ctx_.rt.services().push)
    push->setupOneSignal(ONESIGNAL_APP_ID, GCM_PROJECT_NUMBER, true);
}

std::string AppRoot::hintsLine(int game) const {
  StoreProvider* stores = ctx_.rt.services().stores;
  const int n = stores ? AppPrefs(*stores).hintsAsked(game) : 0;
  return n == 0 ? "no hints" : n == 1 ? "1 hint" : std::to_string(n) + " hints";
}

void AppRoot::selectionPage() {
  clip().stop();
  if (DeviceServices* d = ctx_.rt.services().device) d->disableFocusAndContextMenu();
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    // Every cup starts hidden; the second loop shows it again only for a record marked gameover,
    // once its texts are filled.
    if (DisplayObject* cup = clip().child("cup" + num)) cup->setVisible(false);
    DisplayObject* button = clip().child("no" + num);
    if (!button) continue;
    // clickfunc reads this number back from the pressed button; a button without the behaviour, or
    // still at 0, is ignored there.
    if (Clip* c = button->asClip(); c && c->behaviourAs<GameButton>())
      c->behaviourAs<GameButton>()->nums = n;
    button->setHandCursor(true);
    button->on(PointerType::Press, [this](PointerEvent& e) { clickfunc(e); });
  }
  for (int n = 1; n <= 3; ++n) {
    const Gamevar& g = ctx_.records[n];
    if (!g.gameover) continue;
    const std::string num = std::to_string(n);
    score(n) = std::to_string(scoreFor(g.timeCount));
    DisplayObject* cup = clip().child("cup" + num);
    if (!cup) continue;
    if (DisplayObject* text = cup->child("scrtx")) setText(*text, score(n));
    if (DisplayObject* text = cup->child("hinttx")) setText(*text, hintsLine(n));
    cup->setVisible(true);
  }
}

void AppRoot::clickfunc(PointerEvent& e) {
  DisplayObject* button = e.currentTarget.get();
  Clip* c = button ? button->asClip() : nullptr;
  GameButton* b = c ? c->behaviourAs<GameButton>() : nullptr;
  if (!b || b->nums < 1 || b->nums > 3) return;
  if (ctx_.prepareGame) ctx_.prepareGame(b->nums);
  clip().gotoAndStop("gmae" + std::to_string(b->nums));
}

void AppRoot::congratulations() {
  clip().stop();
  clip().setMouseEnabled(true);
  clip().setMouseChildren(true);
  if (SoundService* s = ctx_.rt.services().sound) s->stopAll();
}

IntroClip::IntroClip(Clip& clip, AppContext& ctx) : Behaviour(clip) {
  // A clip shorter than 210 frames gets no handler, so it never moves the app on by itself.
  if (clip.totalFrames() < 210) return;
  onFrame(210, [this, &ctx] {
    this->clip().stop();
    if (Clip* root = ctx.appRoot.get()) root->gotoAndStop("selectionpage");
  });
}

MenuButton::MenuButton(Clip& clip, AppContext& ctx) : Behaviour(clip), ctx_(ctx) {
  clip.setHandCursor(true);
  on(PointerType::Press, [this](PointerEvent& e) { menufunc(e); });
}

void MenuButton::menufunc(PointerEvent&) {
  Clip* root = ctx_.appRoot.get();
  if (!root) return;
  // Finds the game page being left. Its engine is removed before the jump, and only while the host
  // shows "gamepage"; from a title or instructions page, or with no match, the jump alone happens.
  for (int n = 1; n <= 3; ++n) {
    if (root->currentLabel() != "gmae" + std::to_string(n)) continue;
    GameHost* host = ctx_.host(n);
    if (!host || host->clip().currentLabel() != "gamepage") break;
    if (DisplayObject* g = host->clip().child("gameMc"); g && g->asClip())
      if (auto* engine = g->asClip()->behaviourAs<GameEngine>()) engine->removel();
    break;
  }
  root->gotoAndStop("selectionpage");
}

MuteButton::MuteButton(Clip& clip, AppContext& ctx) : Behaviour(clip), ctx_(ctx) {
  clip.setHandCursor(true);
  onFrame(1, [this] {
    StoreProvider* stores = ctx_.rt.services().stores;
    // With no store to read, the button rests on frame 1, sound on.
    const bool muted = stores && AppPrefs(*stores).muted();
    this->clip().gotoAndStop(muted ? 2 : 1);
  });
  on(PointerType::Press, [this](PointerEvent&) { toggle(); });
}

void MuteButton::toggle() {
  StoreProvider* stores = ctx_.rt.services().stores;
  if (!stores) return;
  AppPrefs prefs(*stores);
  // The new state comes from the stored choice, not from the frame: stored false becomes true, is
  // saved, and shows frame 2.
  const bool muted = !prefs.muted();
  prefs.setMuted(muted);
  if (ctx_.sound) ctx_.sound->setMuted(muted);
  clip().gotoAndStop(muted ? 2 : 1);
}

}  // namespace et

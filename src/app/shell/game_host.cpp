/*
 * Moves a game from its title page through instructions to the game page, preparing its record on
 * the way. The title page opens the store, and its "saved" key decides whether Continue is
 * offered. A new game resets the record and clears the store; Continue loads the store into the
 * record instead. Both then go to "inst".
 */
#include "app/shell/game_host.h"

namespace et {

GameHost::GameHost(Clip& clip, AppContext& ctx, int game)
    : Behaviour(clip), ctx_(ctx), game_(game) {
  onFrame(1, [this] { titlePage(); });
  onFrame("inst", [this] { instructionsPage(); });
  onFrame("gamepage", [this] { this->clip().stop(); });
}

void GameHost::titlePage() {
  clip().stop();
  Gamevar& rec = record();
  rec.WalkThrough_url = ctx_.settings.walkthrough(game_);
  if (DisplayObject* img = clip().child("img")) img->setVisible(false);
  rec.drawPalno(ctx_.rt.random());
  if (DisplayObject* c = clip().child("continuebtn"))
    c->on(PointerType::Click, [this](PointerEvent& e) { playfn(e); });
  if (DisplayObject* p = clip().child("Playgame1"))
    p->on(PointerType::Click, [this](PointerEvent& e) { playfn2(e); });
  const std::string name = AppContext::storeName(game_);
  sharedA.emplace(ctx_.rt.services().stores->open(name), name);
  if (!sharedA->has("saved")) {
    rec.resets();
    sharedA->clear();
    if (DisplayObject* c = clip().child("continuebtn")) c->setVisible(false);
  }
}

void GameHost::playfn2(PointerEvent& e) {
  DisplayObject* c = clip().child("continuebtn");
  // The button's visibility stands for a saved run, as titlePage hides it without one; img is then
  // shown to confirm before anything is wiped.
  if (c && c->visible()) {
    if (DisplayObject* img = clip().child("img")) img->setVisible(true);
    return;
  }
  playfn1(e);
}

void GameHost::newGame() {
  record().resets();
  // AppRoot shows a game's cup while this is set, so a new game takes the cup away.
  record().gameover = false;
  if (sharedA) sharedA->clear();
}

void GameHost::playfn1(PointerEvent&) {
  continued_ = false;
  newGame();
  clip().gotoAndStop("inst");
}

void GameHost::playfn(PointerEvent&) {
  continued_ = true;
  sharedAfn();
  clip().gotoAndStop("inst");
}

void GameHost::sharedAfn() {
  if (sharedA) et::sharedAfn(*sharedA, record());
}

void GameHost::instructionsPage() {
  clip().stop();
  record().stageIns = Handle<DisplayObject>(&clip());
  if (DisplayObject* p = clip().child("Playgame2"))
    p->on(PointerType::Click, [this](PointerEvent& e) { Playgame2fun(e); });
}

void GameHost::Playgame2fun(PointerEvent&) {
  clip().gotoAndStop("gamepage");
}

NewGameConfirm::NewGameConfirm(Clip& clip) : Behaviour(clip) {
  onFrame(1, [this] {
    // The buttons call the host's own handlers, so playfn1 starts afresh without passing playfn2's
    // test again.
    GameHost* host = hostOf(this->clip());
    if (!host) return;
    if (DisplayObject* p = this->clip().child("Playgame1"))
      p->on(PointerType::Click, [host](PointerEvent& e) { host->playfn1(e); });
    if (DisplayObject* c = this->clip().child("continuebtn"))
      c->on(PointerType::Click, [host](PointerEvent& e) { host->playfn(e); });
  });
}

GameHost* hostOf(const DisplayObject& obj) {
  // The search starts at the parent, so a host's own clip does not find itself; the nearest host
  // above wins.
  for (DisplayObject* o = obj.parent(); o; o = o->parent())
    if (Clip* c = o->asClip())
      if (auto* h = c->behaviourAs<GameHost>()) return h;
  return nullptr;
}

}  // namespace et

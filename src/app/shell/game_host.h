#pragma once

#include <optional>

#include "app/shell/app_context.h"
#include "state/save_store.h"

namespace et {

// A game's front door: title page, new game or continue, instructions, game page.
class GameHost final : public Behaviour {
 public:
  GameHost(Clip& clip, AppContext& ctx, int game);

  int game() const { return game_; }
  Gamevar& record() const { return ctx_.records[game_]; }
  // The game's store, open from the first title page on.
  std::optional<SaveStore> sharedA;

  void playfn(PointerEvent& e);   // continue
  void playfn1(PointerEvent& e);  // new game, confirmed
  void playfn2(PointerEvent& e);  // title page play button
  void Playgame2fun(PointerEvent& e);
  void sharedAfn();
  // The last way in to the game page was Continue.
  bool continued() const { return continued_; }

 private:
  void titlePage();
  void instructionsPage();
  void newGame();

  AppContext& ctx_;
  int game_;
  bool continued_ = false;
};

// The new-game confirmation `img` of a title page; wires its buttons to the host itself.
class NewGameConfirm final : public Behaviour {
 public:
  explicit NewGameConfirm(Clip& clip);
};

// The host that holds `obj` somewhere inside it, or null.
GameHost* hostOf(const DisplayObject& obj);

}  // namespace et

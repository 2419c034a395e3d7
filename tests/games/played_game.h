#pragma once

#include <initializer_list>
#include <string>

#include "game_harness.h"

namespace et::testing {

// One game on its hub, driven through paths under its engine: a new game in `dir`, or the one
// saved there continued after a restart. A letter the game shows on start is put away first.
class PlayedGame {
 public:
  PlayedGame(int game, const std::string& dir, bool continued = false);
  // A run of the app led by script lines (a walkthrough up to some point) instead of the start.
  PlayedGame(int game, const std::string& dir, const std::vector<std::string>& lines);

  bool ok() { return ok_ && h_.engine(game_); }
  std::string error() const { return h_.error(); }
  EscapeGame& engine() { return *h_.engine(game_); }
  Gamevar& record() { return h_.ctx().records[game_]; }
  GameHarness& harness() { return h_; }
  // "AppRoot/gmaemc<N>/gameMc/"
  const std::string& base() const { return base_; }

  // Items as if found: each flies into the panel.
  void give(std::initializer_list<int> items);
  void goTo(const std::string& scene);
  void wait(int ms) { h_.rt.clock().runFor(ms); }
  std::string scene() { return engine().clip().currentLabel(); }

  DisplayObject* at(const std::string& path) { return h_.driver.find(base_ + path); }
  int frame(const std::string& path);
  bool shown(const std::string& path);
  bool held(int n) { return record().i[static_cast<std::size_t>(n)]; }
  bool inPanel(int n) { return held(n) && shown("inventary/i" + std::to_string(n)); }
  bool windowOn(int f) { return engine().windowOpen() && frame("iner") == f; }

  bool click(const std::string& path, int waitMs = 400);
  // Pointer down then up away from it, as the walkthroughs tap puzzle pieces.
  bool press(const std::string& path, int times = 1);
  // Drags item n onto `onto`, scrolling the panel to it first when it is out of view.
  bool drag(int n, const std::string& onto, int waitMs = 0);
  // Presses item n and lets go at `releaseAt`: an item with a close-up opens it.
  bool look(int n, const std::string& releaseAt = "340 460");
  bool closeWindow() { return click("iner/closeBtn", 300); }

 protected:
  int game_;
  std::string base_;
  GameHarness h_;
  bool ok_ = false;
};

}  // namespace et::testing

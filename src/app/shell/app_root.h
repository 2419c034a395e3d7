#pragma once

#include "app/shell/app_context.h"

namespace et {

// The outermost screen: start-up, selection page with cups, game pages, completion pages.
class AppRoot final : public Behaviour {
 public:
  AppRoot(Clip& clip, AppContext& ctx);

  std::string score1, score2, score3;
  std::string GCM_PROJECT_NUMBER;
  std::string ONESIGNAL_APP_ID;

  void setupOneSignal();
  void clickfunc(PointerEvent& e);

 private:
  void startup();
  void selectionPage();
  void congratulations();
  std::string& score(int game) { return game == 1 ? score1 : game == 2 ? score2 : score3; }
  // "3 hints" under a game's cup: the hints asked for in that game, from the app's store.
  std::string hintsLine(int game) const;

  AppContext& ctx_;
};

// A game button on the selection page; carries its game number.
class GameButton final : public Behaviour {
 public:
  using Behaviour::Behaviour;
  int nums = 0;
};

// Plays 210 frames on the start-up page, then sends the app to the selection page.
class IntroClip final : public Behaviour {
 public:
  IntroClip(Clip& clip, AppContext& ctx);
};

// Leaves any page for the selection page, shutting a running engine down first.
class MenuButton final : public Behaviour {
 public:
  MenuButton(Clip& clip, AppContext& ctx);
  void menufunc(PointerEvent& e);

 private:
  AppContext& ctx_;
};

// The sound on/off switch: frame 1 shows sound on, frame 2 off. The choice is the app's own,
// remembered across runs in its settings store, never in a game's.
class MuteButton final : public Behaviour {
 public:
  MuteButton(Clip& clip, AppContext& ctx);

 private:
  void toggle();
  AppContext& ctx_;
};

}  // namespace et

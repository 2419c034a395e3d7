#pragma once

#include <string>
#include <vector>

#include "app/shell/app_context.h"

namespace et {

class EscapeGame;

// A game's ending animation. From frame 2 on it locks input, wipes the run, marks the game
// completed, and on its last frame shuts the engine down and leaves for "cong" (all three games
// completed in this run) or "emp".
//
// Params: lock, reset, gameover (frame numbers); done (flags, comma-separated, that mean the last
// task is done); slots (item numbers whose obj<N> show their h<N> on frame 1); opener and popup
// (a button that, while the game is not done, opens the close-up holding the last puzzle).
class GameEndClip final : public Behaviour {
 public:
  // The last picture stays this long (or until a tap) before the app leaves the game page.
  static constexpr double kHoldMs = 4000;

  GameEndClip(Clip& clip, AppContext& ctx, const Params& params);
  ~GameEndClip() override;

  // What the art must provide for the given params.
  static std::vector<std::string> requiredChildren(const Params& params);

 private:
  void firstFrame();
  bool done() const;
  EscapeGame* engine() const;
  void lastFrame();
  void leave();

  AppContext& ctx_;
  int lock_ = 2, reset_ = 0, gameover_ = 0;
  std::vector<std::string> done_;
  std::vector<int> slots_;
  std::string opener_, popup_;
  ListenerId tap_ = 0;
  bool left_ = false;
};

}  // namespace et

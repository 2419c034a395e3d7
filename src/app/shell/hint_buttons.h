#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/shell/app_context.h"
#include "hints/hint_text.h"
#include "platform/behaviour.h"

namespace et {

class EscapeGame;
class GameHost;

// The game page's hint button: each press shows the next level of the hint for the step the
// progress model picks now (where, what, how), and counts one hint asked in the app's own store.
// It only reads the game: no flag of the record and no key of the game's store changes.
class HintButton final : public Behaviour {
 public:
  static constexpr double kShowMs = 9000;
  HintButton(Clip& clip, AppContext& ctx);

  void ask();
  // The line showing now, or empty.
  std::string showing() const;

 private:
  AppContext& ctx_;
  std::unique_ptr<hints::ProgressModel> model_;
  std::string step_;
  int level_ = 0;
  Handle<DisplayObject> panel_;
  TimerId hide_ = 0;
};

// The game page's reveal button, and a long press on the scene where nothing is pressable:
// for a moment a soft glow rings everything in view that a press or a held item can act on.
class RevealButton final : public Behaviour {
 public:
  static constexpr double kGlowSeconds = 1.5;
  static constexpr double kLongPressMs = 600;
  RevealButton(Clip& clip, AppContext& ctx);
  ~RevealButton() override;

  void reveal();
  // Stage boxes of what the last reveal ringed.
  const std::vector<Bounds>& ringed() const { return ringed_; }

 private:
  void onStagePress(PointerEvent& e);
  std::unique_ptr<hints::ProgressModel> model_;
  std::vector<Bounds> ringed_;
  ListenerId press_ = 0, release_ = 0, leave_ = 0;
  TimerId longPress_ = 0;
};

// Hides the hint and reveal buttons of a game page, and any hint line or glow they show (an
// ending has the whole screen; the page is built afresh when the game is next played).
void hideHintButtons(DisplayObject& page);

// The engine of the game whose page holds `clip` (a child of its host), or null.
EscapeGame* pageEngine(Clip& clip, int* game = nullptr);

}  // namespace et

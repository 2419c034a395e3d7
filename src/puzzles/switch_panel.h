#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/puzzle_host.h"

namespace et {

// A view of buttons m1..m<n> and lamps n1..n<n> (frame 1 dark, frame 2 lit): each button lights
// its own lamp for good (a button with a second frame goes to it, thrown), and the panel is done
// when every lamp is lit. Split form, with one
// difference: success keeps the view open (and `zoomsvar` set) and, after the delay, shows the
// solved picture on the view's last frame, which keeps `exitbtn`. Params, beside the hosting
// ones (solved, needs, usesUp, usesUpWith, delay): buttons (n, default 3).
class SwitchPanelPuzzle final : public Behaviour {
 public:
  SwitchPanelPuzzle(Clip& clip, const Params& params);

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

  void pressfunc(int button);
  // The completion step: the solved picture, if the panel is still shown.
  void callfunc();

  int len() const { return len_; }
  int nums(int button) const { return button >= 1 && button <= len_ ? button : 0; }
  int litLamps() const;
  const PuzzleHost& host() const { return *host_; }

 private:
  void armButtons();
  void succeed();

  std::optional<PuzzleHost> host_;
  int len_ = 3;
};

}  // namespace et

#pragma once

#include <string>
#include <vector>

#include "puzzles/puzzle_host.h"

namespace et {

// A plain close-up `pz<K>0`: frame 1 shows nothing, frame 2 the close-up with `exitbtn` and,
// usually, a nested board. Exit (pointer down) clears `zoomsvar` and goes back to frame 1. No
// params.
class PopupClip final : public Behaviour {
 public:
  PopupClip(Clip& clip, const Params& params);
  void exitbtnfunc();
  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  Arming arming_;
};

// Opener and close-up in one clip. Frame 1: while the gate is false `hits` opens the clip on
// frame 2 (with `zoomsvar`); once it holds the clip shows its end frame. Frame 2 holds `exitbtn`
// and a nested board, whose completion step moves this clip on (its `done`, default playFrom 3).
//
// Params: gate (flags), lock and unlock (frames of the input lock), end (default the last frame),
// obj and obj1 (items offered on the end frame).
class SelfContainedPopup final : public Behaviour {
 public:
  SelfContainedPopup(Clip& clip, const Params& params);
  void hitsfunc();
  void exitbtnfunc();
  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  void closed();
  void open();
  void disarmHits();
  EscapeGame* engine() const;

  std::string owner_;
  Precondition gate_;
  int lock_ = 0, unlock_ = 0, end_ = 0;
  std::vector<Reward> rewards_;
  Arming arming_;
};

}  // namespace et

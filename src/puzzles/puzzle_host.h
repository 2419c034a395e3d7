#pragma once

// Hosting shared by every puzzle kind: where the board stands, how its view opens and closes
// (with the engine's close-up flag `zoomsvar`), the exit button, the precondition, paying out
// reward objects, using items up and the delayed completion step.
//
// How a puzzle kind plugs in:
//   1. Derive from Behaviour; in the constructor build `PuzzleHost host_{*this, params, name}`
//      and call `host_.setBoard([this] { armPieces(); })`. The host registers every frame
//      script of the form; the board callback runs on each entry to the open board while the
//      puzzle is unsolved (the host has already stopped the playhead and will arm `exitbtn`
//      after it). Arm pieces with `host_.armPress(child, fn)`.
//   2. On a move, return at once if `host_.solved()`; when the board reaches its goal call
//      `host_.trySucceed()` (it tests the precondition, and does nothing when it fails) or
//      `host_.succeed()` after testing it yourself.
//   3. Report the art the kind needs with a static `requirements(params, name)` that appends
//      its own pieces to `PuzzleHost::requirements(params, name)`, and register both with
//      `addPuzzleKind`.
//   The completion step holds handles only (never the board), so it is safe when the board is
//   gone (a nested board dies when its host closes) and touches nothing after the scene is left.
//
// The hosting params are described in puzzles/host_config.h.

#include <functional>
#include <string>
#include <vector>

#include "engine/escape_game.h"
#include "platform/behaviour.h"
#include "platform/clip.h"
#include "puzzles/arming.h"
#include "puzzles/host_config.h"
#include "puzzles/puzzle_requirements.h"

namespace et {

// An opener that a solved puzzle starts; openers without this behaviour are played from frame 2
// when they stand on frame 1.
class PuzzleStarted {
 public:
  virtual ~PuzzleStarted() = default;
  virtual void startFromPuzzle() = 0;
};

class PuzzleHost {
 public:
  // Registers the form's frame scripts on the puzzle's clip.
  PuzzleHost(Behaviour& puzzle, const Params& params, const std::string& kind);

  // Runs on each entry to the open board while unsolved, after the playhead has stopped.
  void setBoard(std::function<void()> armBoard) { armBoard_ = std::move(armBoard); }

  const HostConfig& config() const { return config_; }
  Clip& clip() const { return puzzle_.clip(); }
  // The engine holding the puzzle, or null (reported once) outside a bound engine.
  EscapeGame* engine() const;
  Gamevar* record() const;
  bool solved() const;
  bool preconditionHolds() const;

  // Self-contained form: opens the view.
  void hitsfunc();
  // Closes the view (or the self-contained clip).
  void exitbtnfunc();
  // Success: solved flag in the record, `zoomsvar` cleared, items used up, flag written to the
  // store, completion step scheduled. Does nothing when already solved.
  void succeed();
  // succeed() if the precondition holds; true when it did.
  bool trySucceed();

  // Arms a child for pointer-down with a hand cursor.
  void armPress(DisplayObject& obj, std::function<void()> fn);
  // The named child of the puzzle's clip, reported if missing.
  DisplayObject* need(const std::string& child) const;

  // What every hosted puzzle needs of its art, for the given params and instance name.
  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

 private:
  void closedLook();
  // A hotspot the art keeps beyond frame 1 must not open the view again.
  void disarmHits();
  void boardEntry();
  void solvedLook();
  void rewardFrame();
  void scheduleCompletion();
  int lastFrame() const { return clip().totalFrames(); }
  int rewardFrameNumber() const;

  Behaviour& puzzle_;
  std::string owner_;
  HostConfig config_;
  std::function<void()> armBoard_;
  Arming arming_;
  mutable bool reportedNoEngine_ = false;
};

}  // namespace et

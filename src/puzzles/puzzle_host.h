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
// Hosting params (all kinds):
//   solved       the solved flag (required), e.g. clickNum2_Corrected or win11click
//   needs        precondition: flags joined by spaces, commas or '&' (absent: none)
//   usesUp       item numbers used up on success, e.g. "8 9"
//   usesUpWith   a partner's solved flag: the items are used up only if it is set too
//   form         split (default) | self | nested
//   host         nested only: popup (default) | selfPopup | none
//   opener       the opener's name (split: sibling of the view; nested popup: sibling of the
//                host); default the view's or host's name without its final '0' (pz40 -> pz4)
//   delay        ms from success to the completion step (default 250)
//   done         the completion step, "playFrom N" or "stopAt N|label": on the clip itself (self,
//                split) or on the host (selfPopup) or the board (none). Default: self and
//                selfPopup "playFrom 3"; split and popup: the opener plays from 2 and the view
//                closes. Given for split, it replaces closing the view.
//   keepZoom     true: success leaves `zoomsvar` set (a view that stays open)
//   solvedFrame  frame number or label shown when the open board is entered already solved
//                (default the last frame)
//   lock, unlock self form: frames that take and release the input lock
//   reward       frame that offers the reward objects (default the last frame)
//   obj, obj1    item numbers of the reward objects `obj` and `obj1` (taken flag t<N>)
//   takenGoesOn  true: once every reward is taken the clip moves on to its last frame

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/escape_game.h"
#include "platform/behaviour.h"
#include "platform/clip.h"
#include "puzzles/precondition.h"

namespace et {

// Reads instance params; a malformed value is reported once and read as absent.
class ParamReader {
 public:
  ParamReader(const Params& params, std::string owner)
      : params_(params), owner_(std::move(owner)) {}
  bool has(const std::string& key) const { return params_.count(key) != 0; }
  std::string text(const std::string& key, const std::string& fallback = {}) const;
  int number(const std::string& key, int fallback) const;
  std::vector<int> numbers(const std::string& key) const;
  bool yes(const std::string& key) const;
  Precondition flags(const std::string& key) const;
  // A flag name (checked against the record's flags); empty if absent or unknown.
  std::string flagName(const std::string& key) const;
  const std::string& owner() const { return owner_; }

 private:
  const Params& params_;
  std::string owner_;
};

// A move of a clip's playhead, written "playFrom 3" or "stopAt 2" (a label also serves).
struct FrameStep {
  enum class Kind { None, PlayFrom, StopAt };
  Kind kind = Kind::None;
  int frame = 0;
  std::string label;
  static FrameStep parse(const std::string& text, const std::string& owner);
  explicit operator bool() const { return kind != Kind::None; }
  void applyTo(Clip& clip) const;
};

// What a behaviour needs of its art, for the art checker: a frame (or label) of the clip, and
// optionally a named child that must be placed on it. `where` says whose timeline holds it:
// the clip's own, its parent's (a sibling), its host's (a nested board's parent clip) or the
// host's parent's (a sibling of the host).
struct Requirement {
  enum class Where { Self, Sibling, Host, HostSibling };
  static constexpr int kLastFrame = -1;
  Where where = Where::Self;
  int frame = 0;      // > 0 a frame number, kLastFrame the last frame, 0 with `label` or any frame
  std::string label;  // a label the clip must have (frame 0)
  std::string child;  // instance name; empty: only the frame or label
};
// Takes the placement's params and instance name.
using RequirementFn =
    std::function<std::vector<Requirement>(const Params&, const std::string& name)>;

// Linkage name -> requirements, for every puzzle behaviour registered with addPuzzleKind.
std::map<std::string, RequirementFn>& puzzleRequirements();
void addPuzzleKind(BehaviourRegistry& registry, const std::string& linkage,
                   BehaviourFactory factory, RequirementFn requirements);

// What the art lacks for one placement of a puzzle behaviour (`symbol` is the placed symbol,
// `parent` the symbol that places it, `host` the one that places the parent; each may be null),
// one line each. Empty for a linkage that is no puzzle kind.
std::vector<std::string> checkPuzzlePlacement(const std::string& linkage,
                                              const Placement& placement, const Symbol& symbol,
                                              const Symbol* parent, const Symbol* host);

// A takeable object of a holder: child `obj` or `obj1` paying out item N (taken flag t<N>).
struct Reward {
  std::string child;
  int item = 0;
};
std::vector<Reward> rewardsFrom(const ParamReader& p);

// Arms the holder's takeable objects (hidden if taken, else clickable with a hand cursor); a
// click sets t<N> in record and store, hands N to the engine and hides the object.
// `afterTake` runs after each take.
void armRewards(Clip& holder, const std::vector<Reward>& rewards,
                const std::function<void()>& afterTake = {});
bool allTaken(const Gamevar& record, const std::vector<Reward>& rewards);

// Frame scripts of one clip, each checked against its frames: a frame beyond them is reported
// for `owner` and gets no script.
class FrameScripts {
 public:
  FrameScripts(Clip& clip, std::string owner) : clip_(clip), owner_(std::move(owner)) {}
  void add(int frame, std::function<void()> fn);
  // The input lock taken on frame `lock` and given back on `unlock` (0: none), while an opening
  // plays out; `record` finds the running game's record, or null.
  void lockBetween(int lock, int unlock, std::function<Gamevar*()> record);

 private:
  Clip& clip_;
  std::string owner_;
};

// Listeners on children that are re-armed on every entry of a frame: arming an object again
// replaces its earlier listener, so a child kept across frames never reacts twice.
class Arming {
 public:
  void arm(DisplayObject& obj, PointerType type, std::function<void()> fn);
  void disarm(DisplayObject& obj);
  // Disarms the holder's child `name` (if placed) and takes its hand cursor away: art may keep a
  // hotspot on a look where it must no longer answer.
  void disarmChild(DisplayObject& holder, const std::string& name);

 private:
  std::vector<std::pair<Handle<DisplayObject>, ListenerId>> armed_;
};

// An opener that a solved puzzle starts; openers without this behaviour are played from frame 2
// when they stand on frame 1.
class PuzzleStarted {
 public:
  virtual ~PuzzleStarted() = default;
  virtual void startFromPuzzle() = 0;
};

enum class HostForm { Split, SelfContained, Nested };
enum class NestedIn { Popup, SelfPopup, None };

struct HostConfig {
  HostForm form = HostForm::Split;
  NestedIn nestedIn = NestedIn::Popup;
  std::string solvedFlag;
  Precondition needs;
  std::vector<int> usesUp;
  std::string usesUpWith;
  double delayMs = 250;
  std::string opener;
  FrameStep done;
  bool keepZoom = false;
  std::string solvedFrame;
  int lockFrame = 0;
  int unlockFrame = 0;
  int rewardFrame = 0;
  std::vector<Reward> rewards;
  bool takenGoesOn = false;

  static HostConfig fromParams(const Params& params, const std::string& owner);
  // 2 for views and self-contained clips, 1 for nested boards.
  int boardFrame() const { return form == HostForm::Nested ? 1 : 2; }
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

// "pz40" -> "pz4": the opener that calls up a view or popup named by the pz<K>0 rule.
std::string openerNameFor(const std::string& viewName);

}  // namespace et

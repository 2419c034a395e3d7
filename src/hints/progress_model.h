#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game_data.h"
#include "platform/behaviour.h"
#include "platform/symbol.h"
#include "state/gamevar.h"

namespace et::hints {

// What a player can do in a game, read from its engine data and the params of its art's
// placements: every step with what it needs and what it gives. Nothing here knows a game.
enum class StepKind {
  Take,     // press a takeable object: t<N>, i<N>
  Drop,     // drag an item onto a target (scene or open close-up)
  Solve,    // open a close-up and solve its puzzle
  Trigger,  // tap an object open: its window flag
  Look,     // press an item in the panel: its close-up shows a clue
  Enter,    // walk into a scene that shows a clue on entry
  View,     // open and close a picture that records its clue when open
};

const char* kindName(StepKind k);

struct Step {
  StepKind kind = StepKind::Take;
  std::string id;      // stable and unique in its game: "take 39", "solve clickNum2_Corrected"
  std::string scene;   // where it is done; empty: anywhere (items in the panel)
  std::string object;  // engine-relative path pressed or dropped on ("doors1", "pz50/board")
  int item = 0;        // taken, dropped or looked at
  int windowItem = 0;  // the item whose close-up must be open for it; 0: none
  int windowFrame = 0;

  std::vector<std::string> needs;  // flags that must hold ("i39", "clickNum13_Corrected")
  std::vector<std::string> fresh;  // flags that must not hold yet
  // Slot groups: one of these must be free; the drop fills the first free one.
  std::vector<std::string> anyFree;
  std::vector<std::string> gives;   // flags set (with anyFree: the first free one, not listed)
  std::vector<std::string> usesUp;  // item flags cleared
  std::string usesUpWith;           // usesUp only once this flag holds too
  // Groups: when every flag of `completes` holds after the step, `onComplete` is set too (the
  // flags the completed target sets as it plays on).
  std::vector<std::string> completes;
  std::vector<std::string> onComplete;

  // Puzzles: the behaviour, its params, the hotspot that opens its close-up ("" when the board
  // stands in the scene), and the exit of the close-up ("" when none).
  std::string linkage;
  Params params;
  std::string opener;
  std::string exit;
  // Takes: the behaviour of the clip that holds the object ("PickupClip": it lies in the open).
  std::string holder;
  // Combine pieces: the marker set when the piece opens the combining view the first time.
  std::string marker;
};

// A way from one scene to another: a hotspot named like the scene, or the back button.
struct Passage {
  std::string from, to;
  std::string via;                 // engine-relative path of the hotspot
  std::vector<std::string> needs;  // flags that must hold for the hotspot to be there
  std::vector<std::string> fresh;  // flags that must not hold
};

// What a step does to the record when done from a state.
struct Effect {
  std::vector<std::string> set, cleared;
};

// A placement's param, or `fallback` when it has none.
std::string paramOf(const Params& p, const std::string& key, const std::string& fallback = {});

// The whole numbers of a params list ("19, 20 21").
std::vector<int> numbersOf(const std::string& text);

// Where a drop is let go: the target, or for a slot group its first free slot `obj<M>`.
std::string dropTarget(const Step& s, const Gamevar& rec);

class ProgressModel {
 public:
  // `engine` is the game's engine symbol ("game1"); `library` holds its art.
  static ProgressModel build(const GameData& data, const SymbolLibrary& library,
                             const std::string& engine, std::vector<std::string>& errors);

  int game() const { return game_; }
  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<Passage>& passages() const { return passages_; }
  const std::vector<std::string>& goal() const { return goal_; }
  // The scene whose ending clip plays once the goal holds (on entry, if it was not shown then).
  const std::string& goalScene() const { return goalScene_; }
  const std::vector<std::string>& scenes() const { return scenes_; }
  // Buttons of overlays that cover the game until pressed (a letter read at the start).
  const std::vector<std::string>& overlayButtons() const { return overlayButtons_; }
  const Step* find(const std::string& id) const;

  // The state questions, all on the record and the scene the player stands in.
  static bool holds(const Gamevar& rec, const std::string& flag);
  bool finished(const Gamevar& rec) const;
  bool passable(const Passage& p, const Gamevar& rec) const;
  // Scenes reachable from `scene`, with the passages of a shortest walk to each.
  std::map<std::string, std::vector<const Passage*>> routes(const Gamevar& rec,
                                                            const std::string& scene) const;
  bool conditionsHold(const Step& s, const Gamevar& rec) const;
  bool possible(const Step& s, const Gamevar& rec, const std::string& scene) const;
  Effect effect(const Step& s, const Gamevar& rec) const;

  // Flags that lie on some way to the ending.
  const std::vector<std::string>& relevant() const { return relevant_; }
  bool isRelevant(const std::string& flag) const;
  // The next useful step: possible now, giving something on a way to the ending that is not
  // there yet; the nearest first (this scene, then the panel, then the fewest walks). Null when
  // none is left (finished, or a dead end).
  const Step* next(const Gamevar& rec, const std::string& scene) const;
  // Steps possible now from this state (useful or not).
  std::vector<const Step*> available(const Gamevar& rec, const std::string& scene) const;
  // A step is useful when it gives a relevant flag not yet set.
  bool useful(const Step& s, const Gamevar& rec) const;

 private:
  void computeRelevant();

  int game_ = 0;
  std::vector<Step> steps_;
  std::vector<Passage> passages_;
  std::vector<std::string> goal_;
  std::string goalScene_;
  std::vector<std::string> scenes_;
  std::vector<std::string> relevant_;
  std::vector<UsedUpRow> usedUp_;
  std::vector<std::string> overlayButtons_;
};

}  // namespace et::hints

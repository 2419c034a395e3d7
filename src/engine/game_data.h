#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/game_text.h"

namespace et {

// What one game's engine needs to know about its content; everything else is art.

// A step run when a group completes: the named engine child plays on from frame 2, or goes to
// frame 2 and stops.
struct FollowStep {
  enum class Action { PlayFrom2, StopAt2 };
  std::string clip;
  Action action = Action::PlayFrom2;
};

struct FollowUp {
  std::string name;  // "hh", "hh1", … or empty for an unnamed step
  std::vector<FollowStep> steps;
};

// One item on one target; sets h<item>; the target plays on from frame 2.
struct SingleRule {
  int item = 0;
  std::string scene;
  std::string target;
  std::string overlapChild;   // child of the target to test against; empty: the target
  std::string showChild;      // child of the target shown by the drop; empty: none
  std::string revealHotspot;  // engine child shown at once by the drop (a passage); empty: none
};

// Any item of the set fills any free (hidden) slot obj<M>, tried in the listed order; sets h<M>.
struct SlotGroup {
  std::vector<int> items;
  std::string scene;
  std::string target;
  std::vector<int> slots;
  FollowUp followUp;
};

// Item N fits only slot obj<N>; sets h<N>.
struct KeyedGroup {
  std::vector<int> items;
  std::string scene;
  std::string target;
  bool overlapOwnSlot = false;  // else the whole target
  FollowUp followUp;
};

// A drop onto a child of the open inspection window standing on `frame`.
struct WindowRule {
  std::vector<int> items;
  int frame = 0;
  std::string target;           // child of the window
  bool keyed = false;           // keyed: shows obj<N>, sets h<N>; else sets h<item>, target plays
  bool needsNoCloseUp = false;  // zoomsvar must be false
  // Keyed rules: when every item's h flag is set, the target goes to frame 2 and stops 250 ms on.
};

struct SceneEntry {
  int clue = 0;             // Clue<N>_Saw set and persisted on entry; 0: none
  std::string hideHotspot;  // engine child hidden on entry unless `unlessFlag` is set
  std::string unlessFlag;
};

struct InspectionItem {
  int frame = 0;
  int clue = 0;  // clue flag set when the frame is shown; 0: none
};

struct Combining {
  std::vector<int> pieces;   // e.g. 8, 9
  std::vector<int> markers;  // e.g. 55, 56, one per piece
  int frame = 0;             // the window's combining frame
  std::string child;         // the combine child on that frame
};

struct UsedUpRow {
  int frame = 0;
  int takenFlag = 0;  // t<N>
  int item = 0;       // i<M> used up when t<N> is set
};

struct GameData {
  int game = 0;
  int itemCount = 0;
  std::string flightSymbol;  // one frame per item
  int startClue = 0;
  std::map<std::string, SceneEntry> scenes;  // by label "pg1".."pg7"
  std::map<int, InspectionItem> inspection;  // by item number
  Combining combining;                       // no pieces: none
  std::vector<UsedUpRow> usedUp;
  std::vector<SingleRule> singles;
  std::vector<SlotGroup> slotGroups;
  std::vector<KeyedGroup> keyedGroups;
  std::vector<WindowRule> windowRules;
  GameText text;
};

}  // namespace et

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/caption.h"
#include "engine/game_data.h"
#include "engine/game_engine.h"
#include "engine/inventory_panel.h"
#include "platform/clock.h"
#include "state/save_store.h"

namespace et {

// Where an engine finds its game: the record, the store its host opened, and the content (null
// while the game has none: the engine then only marks the run saved and counts its time).
struct EngineBinding {
  Gamevar* record = nullptr;
  SaveStore* store = nullptr;
  const GameData* data = nullptr;
  bool continued = false;  // the page was entered by Continue, not by a new game
};
using EngineLocator = std::function<EngineBinding(Clip&)>;

// The playing surface of one game (`gameMc`): scenes, routing, inventory, pickups, drops, the
// inspection window, the timer and the sounds.
class EscapeGame final : public GameEngine {
 public:
  EscapeGame(Clip& clip, EngineLocator locate);
  ~EscapeGame() override;

  // Fields other parts of a game read and write.
  std::string backFrame;
  bool zoomsvar = false;
  std::string lastobj;
  bool clicked = false;
  int inventaryitemcount = 0;
  TimerId id = 0;
  Handle<DisplayObject> globalMc;

  void startgame();
  void zoomFun(PointerEvent& e);
  void removel() override;

  // Timer and sounds.
  void interaction();
  void timerfun();
  void playsound(const std::string& name);

  // Pickup and removal.
  void clickFunction(int n);
  void objremfn(const std::string& itemName);

  // Drag and drop.
  void downFun(PointerEvent& e);
  void upFun(PointerEvent& e);
  void upFun1(PointerEvent& e);

  // Inspection window.
  bool windowOpen() const;
  bool windowClosed() const;
  void showCredits();
  void closeWindow();

  // Answers to tries that did nothing: a refused drop shakes the item and says no; a line
  // over the scene names an item or tells what an object wants.
  void refuseDrop(DisplayObject& item);
  Caption& caption() { return caption_; }
  // A line over the point last pressed: a puzzle's answer to a press that did nothing.
  void say(const std::string& line);

  // Sets a flag in the record and the store.
  void persist(const std::string& flag, bool value = true);

  Gamevar& record() const { return *record_; }
  SaveStore& store() const { return *store_; }
  const GameData& data() const { return *data_; }
  bool bound() const { return record_ && store_ && data_; }
  // Entered by Continue: what only a new game shows (game 1's letter) stays away.
  bool continued() const { return continued_; }
  // The record and store are known (from the engine's first frame on; a scene clip on that very
  // frame runs before it).
  bool ready() const { return record_ && store_; }
  InventoryPanel& panel() { return panel_; }
  Clip* window() const;
  DisplayObject* item(int n) const;

 private:
  void startup();
  void enterScene(const std::string& label);
  void goScene(const std::string& label, bool withSound);
  void secondLeg(int n, Handle<Clip> flight);
  void endFlight(int n, Handle<Clip> flight);
  // Drops; true when a rule fired.
  bool trySingles(DisplayObject& item, int n);
  bool tryGroups(DisplayObject& item, int n);
  bool tryWindowRules(DisplayObject& item, int n);
  bool sceneRuleHolds(const std::string& scene, Clip* target) const;
  void useUp(DisplayObject& item);
  // Whether a drop let go now lands on something of the scene or the open window (not on its
  // bare background or the panel).
  bool dropLandsOnSomething(DisplayObject& item);
  // The scene object (a child of this clip) that holds `obj`, or null.
  DisplayObject* sceneObjectOf(DisplayObject* obj) const;
  bool stillWantsItem(const std::string& object) const;
  void sayWhatItWants(PointerEvent& e);
  void pressBox(PointerEvent& e);
  void markWhatWantsItems();
  void settleUnderCovers(DisplayObject& item);
  void scheduleFollowUp(const FollowUp& followUp, Clip* target);
  // Inspection window openings; true when the press was handed to the window.
  bool openForInspection(DisplayObject& item, int n);
  bool openForPiece(DisplayObject& item, int n);
  void openWindowAt(int frame);
  int pieceMarker(int piece) const;

  EngineLocator locate_;
  Gamevar* record_ = nullptr;
  SaveStore* store_ = nullptr;
  const GameData* data_ = nullptr;
  InventoryPanel panel_;
  std::vector<std::pair<Handle<DisplayObject>, ListenerId>> listeners_;
  bool started_ = false;
  bool continued_ = false;
  Caption caption_{lifetime()};
};

// Shows or hides slot obj<N> as filled or empty; a sibling ghost<N> (the faint picture of
// what goes there) shows only while the slot is empty.
void setSlotFilled(DisplayObject& slot, bool filled);

// The item number of a name "i<N>", or 0.
int itemNumber(const std::string& name);

// The engine that holds `obj` (the nearest ancestor whose behaviour is an EscapeGame), or null
// while there is none or it does not know its record and store yet. Scene clips and puzzles
// reach their game's record and store through it.
EscapeGame* engineOf(const DisplayObject& obj);

}  // namespace et

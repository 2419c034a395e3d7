/*
 * Runs one game on its clip: it binds the saved record, prepares the item panel, wires the pointer
 * events and moves between scenes. Frame 1 calls startup(), which fetches the binding and sets a
 * short timer for startgame(), where the listeners are attached. After that a click reaches
 * zoomFun(), which changes scene, scrolls the panel or closes the window, while enterScene()
 * applies each scene's entry rules. Progress goes through persist(), which does nothing until a
 * game is bound.
 */
#include "engine/escape_game.h"

#include <charconv>

#include "engine/scene_routes.h"
#include "platform/runtime.h"

namespace et {

// Gives 12 for "i12" and 0 for a name that is not an item's. The whole rest of the name must be a
// number, so "inup", "iner" and "i3x" all give 0.
int itemNumber(const std::string& name) {
  if (name.size() < 2 || name[0] != 'i') return 0;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  return ec == std::errc() && end == name.data() + name.size() ? n : 0;
}

// Searches upwards from the parent, so obj itself is not considered. The nearest engine decides:
// if it is not ready the result is null, and engines further out are not tried.
EscapeGame* engineOf(const DisplayObject& obj) {
  for (DisplayObject* o = obj.parent(); o; o = o->parent())
    if (Clip* c = o->asClip())
      if (auto* e = c->behaviourAs<EscapeGame>()) return e->ready() ? e : nullptr;
  return nullptr;
}

EscapeGame::EscapeGame(Clip& clip, EngineLocator locate)
    : GameEngine(clip), locate_(std::move(locate)), panel_(*this) {
  onFrame(1, [this] { startup(); });
  // Only labels the symbol really has get a handler, so a game with fewer scenes needs no special
  // case.
  for (int s = 1; s <= 7; ++s) {
    const std::string label = "pg" + std::to_string(s);
    if (clip.symbol().frameOf(label)) onFrame(label, [this, label] { enterScene(label); });
  }
}

EscapeGame::~EscapeGame() {
  // Handlers on objects outside the engine (the stage) must not outlive it.
  for (auto& [obj, listener] : listeners_)
    if (DisplayObject* o = obj.get()) o->off(listener);
}

void EscapeGame::persist(const std::string& flag, bool value) {
  if (!bound()) return;
  setPersistent(*record_, *store_, flag, value);
}

Clip* EscapeGame::window() const {
  DisplayObject* w = clip().child("iner");
  return w ? w->asClip() : nullptr;
}

DisplayObject* EscapeGame::item(int n) const {
  return panel_.child("i" + std::to_string(n));
}

void EscapeGame::startup() {
  clip().stop();
  const EngineBinding b = locate_(clip());
  record_ = b.record;
  store_ = b.store;
  data_ = b.data;
  continued_ = b.continued;
  // Without a record and a store nothing further is set up, and the clip stays stopped.
  if (!record_ || !store_) return;
  record_->stageIns = Handle<DisplayObject>(&clip());
  if (!data_) {
    // A game page without content yet still counts as a saved run and counts its time.
    store_->write("saved", "saved");
    store_->flush();
    interaction();
    if (clip().symbol().frameOf("pg1")) clip().gotoAndStop("pg1");
    return;
  }
  zoomsvar = false;
  panel_.attach(clip().child("inventary"));
  panel_.setUp();
  // Runs after this function has finished, so the listeners are attached once the clue frames and
  // the first scene are in place.
  runtime().clock().delay(lifetime(), 10, [this] { startgame(); });
  store_->write("saved", "saved");
  store_->flush();
  // Clue frames of the inspection window record their clue whenever they are shown.
  if (Clip* w = window())
    for (const auto& [n, item] : data_->inspection)
      if (item.clue && item.frame <= w->totalFrames())
        w->addFrameScript(item.frame,
                          [this, clue = item.clue] { persist(Gamevar::clueName(clue)); });
  if (clip().symbol().frameOf("pg1")) clip().gotoAndStop("pg1");
  if (data_->startClue) persist(Gamevar::clueName(data_->startClue));
}

void EscapeGame::startgame() {
  backFrame.clear();
  lastobj.clear();
  clicked = false;
  record_->stageIns = Handle<DisplayObject>(&clip());
  inventaryitemcount = data_->itemCount;
  if (Clip* w = window()) {
    // Scaled to nothing, the window starts out of sight.
    w->setScaleX(0);
    w->setScaleY(0);
  }
  interaction();
  // hideinventary
  panel_.posXarray = {0};
  // Entry 0 is a filler so that the home of item n sits at index n, as upFun() expects.
  panel_.posYarray = {0};
  for (int n = 1; n <= inventaryitemcount; ++n) {
    DisplayObject* it = item(n);
    if (!it) continue;
    // Every item starts hidden; the loop over the record further down brings in those the player
    // holds.
    it->setVisible(false);
    it->setMouseChildren(false);
    it->setHandCursor(true);
    listeners_.emplace_back(Handle<DisplayObject>(it),
                            it->on(PointerType::Press, [this](PointerEvent& e) { downFun(e); }));
  }
  // An item is pressable over its whole box, not only where it is painted.
  if (DisplayObject* p = panel_.object()) {
    for (const auto& c : p->children())
      if (c->name().rfind("box", 0) == 0) c->setHandCursor(true);
    listeners_.emplace_back(Handle<DisplayObject>(p),
                            p->on(PointerType::Press, [this](PointerEvent& e) { pressBox(e); }));
  }
  Stage& stage = runtime().stage();
  // Listens on the stage, because a dragged item can be let go anywhere, not just over the panel.
  listeners_.emplace_back(Handle<DisplayObject>(&stage),
                          stage.on(PointerType::Release, [this](PointerEvent& e) { upFun(e); }));
  listeners_.emplace_back(Handle<DisplayObject>(&stage),
                          stage.on(PointerType::Leave, [this](PointerEvent& e) { upFun1(e); }));
  for (int k = 1; k <= inventaryitemcount; ++k)
    if (k <= Gamevar::kItems && record_->i[k]) panel_.sharedinvfn(k);
  panel_.recordHomes();
  listeners_.emplace_back(Handle<DisplayObject>(&stage),
                          stage.on(PointerType::Click, [this](PointerEvent& e) { zoomFun(e); }));
  started_ = true;
}

void EscapeGame::enterScene(const std::string& label) {
  // Set before the bound() test, so the way back works on a page without content too.
  if (const char* back = backOf(label)) backFrame = back;
  if (!bound()) return;
  markWhatWantsItems();
  auto it = data_->scenes.find(label);
  if (it == data_->scenes.end()) return;
  const SceneEntry& e = it->second;
  if (e.clue) persist(Gamevar::clueName(e.clue));
  // The hotspot is hidden only while its flag is unset. In game 3, pg5 hides pg6 on each entry
  // until h39 is set.
  if (!e.hideHotspot.empty() && !record_->flag(e.unlessFlag))
    if (DisplayObject* h = clip().child(e.hideHotspot)) h->setVisible(false);
}

// The sound plays before the label is checked, so a press is heard even if it leads nowhere. An
// empty label, such as a cleared backFrame, changes nothing.
void EscapeGame::goScene(const std::string& label, bool withSound) {
  if (withSound) playsound("arrowsnd");
  if (label.empty() || !clip().symbol().frameOf(label)) return;
  clip().gotoAndStop(label);
}

void EscapeGame::zoomFun(PointerEvent& e) {
  DisplayObject* t = e.namedTarget();
  // Without a named object under the click there is nothing to act on.
  if (!t) return;
  const std::string name = t->name();
  if (name == "downbtn") {
    goScene(backFrame, true);
  } else if (name == "inup") {
    panel_.inupfn();
  } else if (name == "indown") {
    panel_.indownfn();
  } else if (isSceneRoute(name)) {
    goScene(name, true);
  } else if (name == "credits") {
    showCredits();
  } else if (name == "closeBtn") {
    closeWindow();
  } else if (name == "main") {
    goScene(name, false);
  } else if (name.compare(0, 4, "zoom") == 0) {
    goScene(name, true);
  } else {
    // A name that is no control or route is taken as a thing in the scene, which may say what it
    // needs.
    sayWhatItWants(e);
  }
}

// Stops what the game has running: sounds, the seconds timer, the listeners and any drag. The
// listener list is emptied, so the destructor does not detach them again.
void EscapeGame::removel() {
  if (SoundService* s = runtime().services().sound) s->stopAll();
  runtime().clock().cancel(id);
  for (auto& [obj, listener] : listeners_)
    if (DisplayObject* o = obj.get()) o->off(listener);
  listeners_.clear();
  runtime().stage().stopDrag();
}

// Starts the count of seconds afresh at zero; timerfun() adds one each time the timer fires. The
// timer's id is kept so that removel() can cancel it.
void EscapeGame::interaction() {
  record_->timeCount = 0;
  id = runtime().clock().every(lifetime(), 1000, [this] { timerfun(); });
}

void EscapeGame::timerfun() {
  ++record_->timeCount;
}

void EscapeGame::playsound(const std::string& name) {
  // The record is missing until startup() has bound one, and its setting can turn effects off.
  if (!record_ || !record_->effctsound) return;
  if (SoundService* s = runtime().services().sound) s->play(name);
}

}  // namespace et

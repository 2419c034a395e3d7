/*
 * Runs the pickup of an item and its removal. clickFunction() adds the item to the panel and
 * starts a picture at the pointer, which grows on its way to the centre; the end of that tween
 * calls secondLeg(), which sends the picture to the item's place, and the end of the second tween
 * calls endFlight(), which shows the panel item and destroys the picture. The legs share nothing
 * but the item number and a Handle to the picture.
 */
#include "engine/escape_game.h"
#include "platform/runtime.h"

namespace et {
namespace {
constexpr double kFirstLeg = 0.5;
constexpr double kSecondLeg = 0.2;
constexpr Point kCentre{400, 240};
}  // namespace

void EscapeGame::clickFunction(int n) {
  if (!bound()) return;
  record_->enablefalse();
  // Item 7 is named "i7". A number outside 1 to kItems still goes to the panel but is not
  // persisted.
  const std::string name = "i" + std::to_string(n);
  panel_.appendCollected(name);
  if (n >= 1 && n <= Gamevar::kItems) persist(name, true);
  if (DisplayObject* it = item(n)) panel_.placeNewItem(*it);
  panel_.relayForPickup();

  Clip* flight = runtime().createChild(clip(), data_->flightSymbol);
  if (flight) {
    // A flying picture never takes the pointer.
    flight->setMouseEnabled(false);
    flight->setMouseChildren(false);
    flight->gotoAndStop(n);
    const Point at = clip().pointer();
    flight->setPosition(at.x, at.y);
    // The clip may be gone when a tween ends, so the callbacks carry a Handle and test get()
    // before use.
    Handle<Clip> h(flight);
    TweenTo to;
    to.x = kCentre.x;
    to.y = kCentre.y;
    to.scaleX = 2;
    to.scaleY = 2;
    runtime().tweens().to(
        *flight, kFirstLeg, to, [this, n, h] { secondLeg(n, h); }, Ease::QuadOut, &lifetime());
  }
  if (panel_.collectArr.size() >= static_cast<std::size_t>(panel_.limit))
    runtime().clock().delay(lifetime(), 210, [this] { panel_.invmovfn(); });
  runtime().clock().delay(lifetime(), 750, [this] { panel_.lovfn(); });
}

void EscapeGame::secondLeg(int n, Handle<Clip> flight) {
  Clip* f = flight.get();
  DisplayObject* panel = panel_.object();
  if (!f || !panel) return;
  Point end;
  if (panel_.collectArr.size() < 5) {
    if (DisplayObject* it = item(n)) end = {it->x(), it->y()};
  } else {
    // Reached only with five or more names, so index 3 exists.
    DisplayObject* third = panel_.child(panel_.collectArr[3]);
    end = {third ? third->x() : panel_.itemX(), panel_.itemY(3)};
  }
  // Panel coordinates to the screen, then into the space the flight clip moves in.
  const Point global = panel->localToGlobal(end);
  const Point local = f->parent() ? f->parent()->globalToLocal(global) : global;
  TweenTo to;
  to.x = local.x;
  to.y = local.y;
  to.rotation = 1440;
  to.scaleX = 1;
  to.scaleY = 1;
  runtime().tweens().to(
      *f, kSecondLeg, to, [this, n, flight] { endFlight(n, flight); }, Ease::QuadOut, &lifetime());
  playsound("itemcollect");
}

void EscapeGame::endFlight(int n, Handle<Clip> flight) {
  record_->enabletrue();
  if (DisplayObject* it = item(n)) {
    TweenTo to;
    to.visible = true;
    runtime().tweens().to(*it, 0.2, to, {}, Ease::QuadOut, &lifetime());
  }
  if (Clip* f = flight.get()) {
    f->setVisible(false);
    if (DisplayObject* parent = f->parent()) parent->destroyChild(f);
  }
}

void EscapeGame::objremfn(const std::string& itemName) {
  if (!bound()) return;
  const int n = itemNumber(itemName);
  if (n >= 1 && n <= Gamevar::kItems) persist(itemName, false);
  panel_.closeUp(itemName);
  runtime().clock().delay(lifetime(), 250, [this] { panel_.lovfn1(); });
}

}  // namespace et

/*
 * Keeps the boxes and the held items of the column in step: entry k of boxArray is the box behind
 * entry k of collectArr, and temboxArr queues the boxes not in use. Rows are computed from the
 * place and size of box1, which setUp measures, so it has to run before any layout. Pickups,
 * removals and scrolls change the lists, then set or tween the clips to their rows. Scrolls and
 * relays after a removal wait 250 ms, longer than the 0.2 s moves, before recording where the
 * items came to rest.
 */
#include "engine/inventory_panel.h"

#include "engine/escape_game.h"
#include "platform/runtime.h"

namespace et {
namespace {
constexpr int kBoxes = 48;
constexpr double kScrollUpLimit = 245;
constexpr double kRelayLimit = 250;
constexpr double kParkY = 700;
constexpr double kSlideOut = 200;
}  // namespace

namespace {

// An empty item box of the column ("box7").
bool isBox(const std::string& name) {
  // The length test comes first because a bare "box" has no character at index 3, so the digit
  // search would find nothing wrong and accept it.
  return name.size() > 3 && name.compare(0, 3, "box") == 0 &&
         name.find_first_not_of("0123456789", 3) == std::string::npos;
}

// The clips holding the scroll buttons, wherever the game's art puts them.
void hideScrollHolders(DisplayObject& o) {
  // Hides the parent of a button, not the button itself, and stops searching that parent once one
  // is found; other branches are still walked.
  for (const auto& c : o.children()) {
    if (c->name() == "inup" || c->name() == "indown") {
      o.setVisible(false);
      return;
    }
    hideScrollHolders(*c);
  }
}

}  // namespace

void InventoryPanel::emptyForEnding() {
  if (DisplayObject* p = panel_.get())
    for (const auto& c : p->children())
      if (itemNumber(c->name()) > 0 || isBox(c->name())) c->setVisible(false);
  hideScrollHolders(game_.clip());
  markFilledBoxes(0);
}

void InventoryPanel::markFilledBoxes(std::size_t held) {
  // With two items held and four boxes in use, boxes 0 and 1 lose their ghost and boxes 2 and 3
  // show it. Spares are marked empty too, so a box freed by a removal does not come back looking
  // filled.
  auto mark = [this](const std::string& box, bool filled) {
    if (DisplayObject* b = child(box))
      if (DisplayObject* ghost = b->child("ghost")) ghost->setVisible(!filled);
  };
  for (std::size_t k = 0; k < boxArray.size(); ++k) mark(boxArray[k], k < held);
  for (const auto& box : temboxArr) mark(box, false);
}

DisplayObject* InventoryPanel::child(const std::string& name) const {
  DisplayObject* p = panel_.get();
  return p ? p->child(name) : nullptr;
}

// An axis passed as nullopt is left out of the tween. A null object is ignored, so callers can
// hand over the result of child() unchecked.
void InventoryPanel::moveTo(DisplayObject* o, std::optional<double> x, std::optional<double> y) {
  if (!o) return;
  TweenTo to;
  to.x = x;
  to.y = y;
  game_.runtime().tweens().to(*o, kMove, to, {}, Ease::QuadOut, &game_.lifetime());
}

void InventoryPanel::setPos(DisplayObject* o, std::optional<double> x, std::optional<double> y) {
  if (!o) return;
  if (x) o->setX(*x);
  if (y) o->setY(*y);
}

void InventoryPanel::showLastBox() {
  if (!boxArray.empty())
    if (DisplayObject* b = child(boxArray.back())) b->setVisible(true);
}

// Takes the longest-waiting spare, so box5 is the first to join. It only moves the name between
// the lists; showing and placing the box is left to the caller.
void InventoryPanel::takeSpareBox() {
  if (temboxArr.empty()) return;
  boxArray.push_back(temboxArr.front());
  temboxArr.erase(temboxArr.begin());
}

// The offset shifts the whole column by rows: with six boxes and an offset of -2, the first stands
// two rows above basey and the last on row 3.
void InventoryPanel::boxesToRows(double offset, bool animate) {
  for (std::size_t j = 0; j < boxArray.size(); ++j) {
    const double y = rowY(static_cast<double>(j) + offset);
    if (animate)
      moveTo(child(boxArray[j]), basex, y);
    else
      setPos(child(boxArray[j]), basex, y);
  }
}

void InventoryPanel::setUp() {
  // Index 0 is a filler, so that an item's number is its index in both lists.
  posXarray = {0};
  posYarray = {0};
  boxArray.clear();
  temboxArr.clear();
  collectArr.clear();
  for (int n = 1; n <= kBoxes; ++n)
    (n <= 4 ? boxArray : temboxArr).push_back("box" + std::to_string(n));
  if (DisplayObject* box1 = child("box1")) {
    const Bounds b = box1->boundsInParent();
    basex = box1->x();
    basey = box1->y();
    basew = b.width();
    // The gap is part of baseh, making it the distance from one row to the next rather than the
    // height of a box.
    baseh = b.height() + paddin;
  }
  showLastBox();
  boxesToRows(0, true);
  markFilledBoxes();
}

void InventoryPanel::sharedinvfn(int n) {
  const std::string name = "i" + std::to_string(n);
  collectArr.push_back(name);
  DisplayObject* item = child(name);
  if (item) item->setVisible(true);
  // A fifth item outgrows the four starting boxes and brings in a spare; up to four, the boxes
  // suffice.
  if (collectArr.size() > boxArray.size()) takeSpareBox();
  setPos(item, itemX(), itemY(static_cast<double>(collectArr.size() - 1)));
  boxesToRows(0, false);
  markFilledBoxes();
}

void InventoryPanel::appendCollected(const std::string& item) {
  collectArr.push_back(item);
  if (collectArr.size() > boxArray.size()) takeSpareBox();
  markFilledBoxes();
}

void InventoryPanel::placeNewItem(DisplayObject& item) {
  // The row is that of the newest entry, so appendCollected must have run first; on an empty list
  // the unsigned subtraction would wrap.
  setPos(&item, itemX(), itemY(static_cast<double>(collectArr.size() - 1)));
}

void InventoryPanel::relayForPickup() {
  if (collectArr.size() <= static_cast<std::size_t>(limit)) {
    boxesToRows(0, true);
    return;
  }
  // Past the limit the column is shifted so that its newest row is the fourth: with six held, the
  // offset is 4 - 6 = -2 and index 5 lands on row 3.
  boxesToRows(4.0 - static_cast<double>(boxArray.size()), true);
  const double offset = 4.0 - static_cast<double>(collectArr.size());
  for (std::size_t j = 0; j < collectArr.size(); ++j)
    moveTo(child(collectArr[j]), itemX(), itemY(static_cast<double>(j) + offset));
}

void InventoryPanel::invmovfn() {
  const double offset = collectArr.size() <= static_cast<std::size_t>(limit)
                            ? 0.0
                            : 4.0 - static_cast<double>(collectArr.size());
  for (std::size_t j = 0; j < collectArr.size(); ++j)
    setPos(child(collectArr[j]), std::nullopt, itemY(static_cast<double>(j) + offset));
}

double InventoryPanel::settledY(const DisplayObject& o) const {
  return game_.runtime().tweens().settled(o, kPropY);
}

// A scroll pressed while the column still moves (a removal closing up) counts from where the
// rows are going, or it would stop between rows.
void InventoryPanel::inupfn() {
  DisplayObject* last = boxArray.empty() ? nullptr : child(boxArray.back());
  if (last && settledY(*last) > kScrollUpLimit) {
    for (const auto& b : boxArray)
      if (DisplayObject* o = child(b)) moveTo(o, basex, settledY(*o) - baseh);
    for (const auto& i : collectArr)
      if (DisplayObject* o = child(i)) moveTo(o, std::nullopt, settledY(*o) - baseh);
  }
  // Runs even when nothing moved, since lovfn follows in either case and calls enabletrue.
  game_.record().enablefalse();
  game_.runtime().clock().delay(game_.lifetime(), 250, [this] { lovfn(); });
}

void InventoryPanel::indownfn() {
  DisplayObject* first = boxArray.empty() ? nullptr : child(boxArray.front());
  // The slack of 20 keeps a column already at its top, give or take a little, from being scrolled
  // below it.
  if (first && settledY(*first) < basey - 20) {
    for (const auto& b : boxArray)
      if (DisplayObject* o = child(b)) moveTo(o, basex, settledY(*o) + baseh);
    for (const auto& i : collectArr)
      if (DisplayObject* o = child(i)) moveTo(o, std::nullopt, settledY(*o) + baseh);
  }
  game_.record().enablefalse();
  game_.runtime().clock().delay(game_.lifetime(), 250, [this] { lovfn(); });
}

void InventoryPanel::closeUp(const std::string& item) {
  // The list size stands for "not found", which skips the removal below but still lets the column
  // be topped up and relaid.
  std::size_t p = collectArr.size();
  for (std::size_t j = 0; j < collectArr.size(); ++j)
    if (collectArr[j] == item) p = j;
  if (p < collectArr.size() && p < boxArray.size()) {
    DisplayObject* it = child(item);
    DisplayObject* box = child(boxArray[p]);
    if (it) it->setVisible(false);
    // Taken before any tween starts: this is the height the next row closes up to.
    const double boxy = box ? box->y() : rowY(static_cast<double>(p));
    moveTo(it, std::nullopt, kParkY);
    if (box) moveTo(box, box->x() + kSlideOut, std::nullopt);
    // The freed box goes to the back of the queue, behind the spares already waiting.
    temboxArr.push_back(boxArray[p]);
    boxArray.erase(boxArray.begin() + static_cast<std::ptrdiff_t>(p));
    collectArr.erase(collectArr.begin() + static_cast<std::ptrdiff_t>(p));
    showLastBox();
    // After the erasures index p is the former next row. Removing index 1 of four sends old index
    // 2 to boxy and old index 3 to boxy + baseh.
    for (std::size_t k = p; k < boxArray.size(); ++k)
      moveTo(child(boxArray[k]), basex, boxy + baseh * static_cast<double>(k - p));
    for (std::size_t k = p; k < collectArr.size(); ++k)
      moveTo(child(collectArr[k]), itemX(), boxy + baseh * static_cast<double>(k - p) + baseh / 2);
  }
  if (boxArray.size() < 4) {
    // At least four boxes stay in use while spares last, even with fewer items held.
    while (boxArray.size() < 4 && !temboxArr.empty()) {
      DisplayObject* before = boxArray.empty() ? nullptr : child(boxArray.back());
      const double y = before ? before->y() + baseh : basey;
      takeSpareBox();
      moveTo(child(boxArray.back()), basex, y);
    }
    panarrangerev1();
  } else if (DisplayObject* last = child(boxArray.back()); last && last->y() < kRelayLimit) {
    panarrangerev1();
  }
  markFilledBoxes();
}

void InventoryPanel::panarrangerev1() {
  showLastBox();
  boxesToRows(4.0 - static_cast<double>(boxArray.size()), true);
  pancolarr1();
}

// Unlike the boxes, the items are shifted only when more than limit are held; up to then they fill
// from row 0.
void InventoryPanel::pancolarr1() {
  const double offset = collectArr.size() <= static_cast<std::size_t>(limit)
                            ? 0.0
                            : 4.0 - static_cast<double>(collectArr.size());
  for (std::size_t j = 0; j < collectArr.size(); ++j)
    moveTo(child(collectArr[j]), itemX(), itemY(static_cast<double>(j) + offset));
  game_.runtime().clock().delay(game_.lifetime(), 250, [this] { lovfn1(); });
}

void InventoryPanel::lovfn() {
  game_.record().enabletrue();
  recordHomes();
}

void InventoryPanel::lovfn1() {
  recordHomes();
}

// Reads current positions, so it belongs after the moves have ended. A missing clip still adds a
// 0, or the items after it would sit at the wrong index.
void InventoryPanel::recordHomes() {
  posXarray = {0};
  posYarray = {0};
  for (int n = 1; n <= game_.inventaryitemcount; ++n) {
    DisplayObject* item = child("i" + std::to_string(n));
    posXarray.push_back(item ? item->x() : 0);
    posYarray.push_back(item ? item->y() : 0);
  }
}

}  // namespace et

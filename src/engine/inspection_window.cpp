/*
 * Opens and closes the window that shows an item, the combining view or the credits. Its state is
 * its scale: zero is closed and kOpenScale is open, while its frame selects the content. Opening
 * hides the pressed item and notes its name in lastobj, so that closing can show it again. Pieces
 * to be combined follow a separate path guarded by innerwindow, for the current opening, and
 * innerwindow1, which is also stored and marks that the first opening has happened.
 */
#include <algorithm>

#include "engine/escape_game.h"
#include "platform/runtime.h"

namespace et {
namespace {
constexpr double kOpenScale = 1.01;
}  // namespace

bool EscapeGame::windowOpen() const {
  Clip* w = window();
  // An exact comparison, so any code that opens the window has to set this same constant.
  return w && w->scaleX() == kOpenScale && w->scaleY() == kOpenScale;
}

bool EscapeGame::windowClosed() const {
  Clip* w = window();
  // A game without a window counts as closed, which lets its scene rules work.
  return !w || (w->scaleX() == 0 && w->scaleY() == 0);
}

void EscapeGame::openWindowAt(int frame) {
  Clip* w = window();
  if (!w) return;
  w->gotoAndStop(frame);
  w->setScaleX(kOpenScale);
  w->setScaleY(kOpenScale);
}

// Pieces and markers pair up by position: with pieces 8, 9 and markers 55, 56, piece 9 gives 56.
// Zero means the item is not a piece.
int EscapeGame::pieceMarker(int piece) const {
  const Combining& c = data_->combining;
  for (std::size_t k = 0; k < c.pieces.size() && k < c.markers.size(); ++k)
    if (c.pieces[k] == piece) return c.markers[k];
  return 0;
}

bool EscapeGame::openForInspection(DisplayObject& it, int n) {
  auto found = data_->inspection.find(n);
  if (found == data_->inspection.end()) return false;
  // The press is swallowed while something is already shown, so this item is neither opened nor
  // dragged.
  if (windowOpen()) return true;
  it.setVisible(false);
  lastobj = it.name();
  openWindowAt(found->second.frame);
  return true;
}

// The first opening puts the pressed piece in; a later one only shows the view. While innerwindow
// is set the result is false, so another piece can be dragged onto the open window.
bool EscapeGame::openForPiece(DisplayObject& it, int n) {
  const Combining& c = data_->combining;
  const int marker = pieceMarker(n);
  if (!marker) return false;
  Gamevar& rec = *record_;
  if (!rec.innerwindow && !rec.innerwindow1) {
    rec.innerwindow = true;
    rec.innerwindow1 = true;
    store_->write("innerwindow1", true);
    if (windowOpen()) return true;
    openWindowAt(c.frame);
    it.setVisible(false);
    lastobj = it.name();
    // Saved in the same turn as the opening: a crash between the two would leave an opening
    // spent with no piece in.
    persist(Gamevar::usedName(n));
    persist(Gamevar::itemName(marker));
    // The combining frame's children are addressed a moment later, once they surely exist.
    runtime().clock().delay(lifetime(), 1, [this, n] {
      Clip* w = window();
      DisplayObject* child = w ? w->child(data_->combining.child) : nullptr;
      Clip* combine = child ? child->asClip() : nullptr;
      // Past frame 1 the combine child has moved on and its slots are left alone.
      if (!combine || combine->currentFrame() != 1) return;
      if (DisplayObject* slot = combine->child("obj" + std::to_string(n))) slot->setVisible(true);
    });
    return true;
  }
  if (!rec.innerwindow) {
    rec.innerwindow = true;
    if (windowOpen()) return true;
    // A piece whose marker is set already lies in the window, so its copy in the column is hidden
    // meanwhile.
    for (std::size_t k = 0; k < c.pieces.size() && k < c.markers.size(); ++k)
      if (rec.i[static_cast<std::size_t>(c.markers[k])])
        if (DisplayObject* piece = item(c.pieces[k])) piece->setVisible(false);
    lastobj = it.name();
    openWindowAt(c.frame);
    return true;
  }
  return false;
}

void EscapeGame::showCredits() {
  if (windowOpen()) return;
  Clip* w = window();
  if (!w || !w->symbol().frameOf("end")) return;
  w->gotoAndStop("end");
  // This name is no panel item; closeWindow checks for it and shows nothing again.
  lastobj = "credits";
  w->setScaleX(kOpenScale);
  w->setScaleY(kOpenScale);
}

void EscapeGame::closeWindow() {
  playsound("arrowsnd");
  record_->innerwindow = false;
  Clip* w = window();
  if (!w) return;
  // Read before the window returns to frame 1, since the frame decides what closing does.
  const int frame = w->currentFrame();
  auto showLast = [this] {
    if (lastobj == "credits") return;
    if (DisplayObject* last = panel_.child(lastobj)) last->setVisible(true);
  };
  const auto& rows = data_->usedUp;
  auto row = std::find_if(rows.begin(), rows.end(),
                          [frame](const UsedUpRow& r) { return r.frame == frame; });
  if (row != rows.end()) {
    // If the taken flag is set, the inspected item is used up and is removed rather than shown
    // again.
    if (row->takenFlag >= 1 && row->takenFlag <= Gamevar::kTaken && record_->t[row->takenFlag])
      objremfn(Gamevar::itemName(row->item));
    else
      showLast();
  } else {
    const Combining& c = data_->combining;
    if (!c.pieces.empty() && frame == c.frame) {
      // Only the first piece with its marker set is shown again here; showLast then handles the
      // pressed one.
      for (std::size_t k = 0; k < c.pieces.size() && k < c.markers.size(); ++k) {
        if (!record_->i[static_cast<std::size_t>(c.markers[k])]) continue;
        if (DisplayObject* piece = item(c.pieces[k])) piece->setVisible(true);
        break;
      }
    }
    showLast();
  }
  w->setScaleX(0);
  w->setScaleY(0);
  w->gotoAndStop(1);
}

}  // namespace et

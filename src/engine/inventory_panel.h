#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/display_object.h"
#include "platform/tween.h"

namespace et {

class EscapeGame;

// The inventory column `inventary`: boxes, held items, layouts, scrolling, home positions.
class InventoryPanel {
 public:
  static constexpr double kMove = 0.2;  // seconds of every panel move

  explicit InventoryPanel(EscapeGame& game) : game_(game) {}

  void attach(DisplayObject* panel) { panel_ = Handle<DisplayObject>(panel); }
  DisplayObject* object() const { return panel_.get(); }
  DisplayObject* child(const std::string& name) const;

  // Start-up frame script; then, from startgame, re-adding held items.
  void setUp();
  void sharedinvfn(int n);

  // Scrolling (router "inup" / "indown").
  void inupfn();
  void indownfn();

  // Pickup layouts.
  void appendCollected(const std::string& item);
  void placeNewItem(DisplayObject& item);
  void relayForPickup();
  void invmovfn();

  // Removal.
  void closeUp(const std::string& item);
  void panarrangerev1();
  void pancolarr1();

  void lovfn();
  void lovfn1();
  void recordHomes();
  // An ending has the screen: the held items, their boxes and the scroll buttons go; the
  // column's backing stays, a plain strip in the game's colours rather than bare stage.
  void emptyForEnding();

  // Geometry and lists.
  double basex = 0, basey = 0, basew = 0, baseh = 0;
  double paddin = 2;
  int limit = 4;
  std::vector<std::string> boxArray, temboxArr, collectArr;
  std::vector<double> posXarray, posYarray;

  double rowY(double r) const { return basey + baseh * r; }
  double itemX() const { return basex + basew / 2; }
  double itemY(double r) const { return rowY(r) + baseh / 2; }

 private:
  void moveTo(DisplayObject* o, std::optional<double> x, std::optional<double> y);
  void setPos(DisplayObject* o, std::optional<double> x, std::optional<double> y);
  void boxesToRows(double offset, bool animate);
  double settledY(const DisplayObject& o) const;
  void showLastBox();
  void takeSpareBox();
  // Box k holds item k: a box's "ghost" (its faint empty-slot mark) shows only while it is empty.
  void markFilledBoxes(std::size_t held);
  void markFilledBoxes() { markFilledBoxes(collectArr.size()); }

  EscapeGame& game_;
  Handle<DisplayObject> panel_;
};

}  // namespace et

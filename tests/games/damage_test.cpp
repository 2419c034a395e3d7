// Damage-only repainting over the real games' art: after each kind of change, repainting only
// the damaged rectangles of the previous picture gives exactly the picture a full repaint gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game_harness.h"
#include "platform/canvas/cairo/damage_frame.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/clip.h"
#include "platform/text_field.h"

namespace et {
namespace {

using testing::GameHarness;

// Repaints only what changed, like the window does, on a picture it keeps.
class DamagePainter {
 public:
  // Members are built in the order they are declared, so surface_ already exists when frame_ takes
  // its raw pointer. The size matches the 800 by 480 that compare() walks and that the tests pass
  // to paintSurface().
  explicit DamagePainter(Stage& stage)
      : stage_(stage),
        surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 480)),
        frame_(surface_.get(), makeCairoResources()) {}

  // Each call brings the kept picture up to date with the stage and returns the rectangles it
  // repainted, so what a call returns depends on the one before it. With `full` set, they cover
  // the whole picture.
  std::vector<PixelRect> present(bool full = false) { return frame_.update(stage_, full); }
  cairo_surface_t* picture() const { return surface_.get(); }
  TileStore& store() { return frame_.store(); }

 private:
  Stage& stage_;
  // Must stay above frame_, which draws into it: it is then created first and destroyed last.
  SurfacePtr surface_;
  DamageFrame frame_;
};

// Pixels that differ, and the first of them.
struct Difference {
  int count = 0;
  int x = -1, y = -1;
  int most = 0;  // largest difference in one channel
};
// Both pictures must be at least 800 by 480 with four bytes per pixel and the same row stride,
// since the stride of `a` is used for both. With no difference, count stays 0 and x and y stay -1.
Difference compare(cairo_surface_t* a, cairo_surface_t* b) {
  Difference d;
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) {
      std::uint32_t va = 0, vb = 0;
      // Copying the four bytes out reads a pixel as one integer without casting the byte pointer,
      // which would break aliasing rules.
      std::memcpy(&va, pa + y * stride + x * 4, 4);
      std::memcpy(&vb, pb + y * stride + x * 4, 4);
      // The top byte is masked off because RGB24 leaves it unused; it may differ between two
      // pictures that look the same.
      if ((va & 0xFFFFFF) == (vb & 0xFFFFFF)) continue;
      for (int sh = 0; sh < 24; sh += 8)
        d.most = std::max(
            d.most, std::abs(static_cast<int>(va >> sh & 255) - static_cast<int>(vb >> sh & 255)));
      // The old count is tested, so only the first differing pixel, top row first and left to
      // right, sets x and y, while `most` goes on growing over all of them.
      if (d.count++ == 0) {
        d.x = x;
        d.y = y;
      }
    }
  return d;
}

// Overlapping rectangles count twice, so the sum is an upper bound on the pixels covered. A full
// 800 by 480 repaint gives 384000.
long area(const std::vector<PixelRect>& rects) {
  long a = 0;
  for (const PixelRect& r : rects) a += static_cast<long>(r.w) * r.h;
  return a;
}

// Objects drawn on the current page, in painting order.
void drawnObjects(DisplayObject& o, std::vector<DisplayObject*>& out) {
  // Returning here drops the whole subtree, because children of a hidden or fully transparent
  // object are not seen either.
  if (!o.visible() || o.alpha() <= 0) return;
  if (!o.graphics().empty()) out.push_back(&o);
  for (const auto& c : o.children()) drawnObjects(*c, out);
}

// Takes the entry at half the list's size, so index 2 of either 4 or 5 objects, and null when
// nothing is drawn. The list is gathered afresh on each call, so after an object is hidden or
// removed the next change gets another one.
DisplayObject* middleObject(DisplayObject& root) {
  std::vector<DisplayObject*> all;
  drawnObjects(root, all);
  return all.empty() ? nullptr : all[all.size() / 2];
}

DisplayObject* firstText(DisplayObject& root) {
  std::vector<DisplayObject*> all;
  drawnObjects(root, all);
  for (DisplayObject* o : all)
    for (const Shape& s : o->graphics())
      if (s.kind == ShapeKind::Text && !s.text.empty()) return o;
  return nullptr;
}

// Searches depth first below `o`, never returning `o` itself, and skips hidden branches. A match
// needs a second frame to go to and at least one child on its current frame.
Clip* clipWithFrames(DisplayObject& o) {
  if (!o.visible()) return nullptr;
  for (const auto& c : o.children()) {
    if (Clip* clip = c->asClip(); clip && clip->totalFrames() > 1 && clip->parent() != nullptr &&
                                  c->visible() && !c->children().empty())
      return clip;
    if (Clip* deeper = clipWithFrames(*c)) return deeper;
  }
  return nullptr;
}

// Starts with the same steps as toGame(1), but waits longer after the last Playgame click and then
// makes one more click inside gameMc.
const std::vector<std::string> kToGame1 = {
    "wait 9000", "press-on AppRoot/no1",
    "wait 200",  "click-on AppRoot/gmaemc1/Playgame1",
    "wait 200",  "click-on AppRoot/gmaemc1/Playgame2",
    "wait 4600", "click-on AppRoot/gmaemc1/gameMc/conshet/con",
    "wait 1600"};

std::vector<std::string> toGame(int n) {
  const std::string g = std::to_string(n);
  return {"wait 9000", "press-on AppRoot/no" + g,
          "wait 200",  "click-on AppRoot/gmaemc" + g + "/Playgame1",
          "wait 200",  "click-on AppRoot/gmaemc" + g + "/Playgame2",
          "wait 600"};
}

// `a` is taken by value, so the caller's script, such as kToGame1, is not lengthened.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Place {
  const char* name;
  std::vector<std::string> script;
};

// The order matters: other tests take the selection page as places()[0] and the first title page
// as places()[1].
const std::vector<Place>& places() {
  static const std::vector<Place> p = {
      {"selection page", {"wait 9000"}},
      {"game 1 title page", {"wait 9000", "press-on AppRoot/no1", "wait 200"}},
      {"game 1 study", kToGame1},
      {"game 1 close-up", plus(kToGame1, {"click-on AppRoot/gmaemc1/gameMc/pz5/hits", "wait 300"})},
      {"game 2 scene", toGame(2)},
      {"game 3 scene", toGame(3)},
  };
  return p;
}

struct Change {
  const char* name;
  // Makes the change; false when the page has nothing to make it on.
  std::function<bool(GameHarness&, DisplayObject& page, DamagePainter&)> apply;
  // False for changes that may leave the picture as it was: a new frame can look like the old one,
  // a raised child may already be on top, and a tick may move nothing.
  bool mustDamage = true;
};

// The changes build on each other: each one acts on the page as the earlier ones left it, so
// reordering them changes which objects they meet.
const std::vector<Change>& changes() {
  static const std::vector<Change> c = {
      {"a property",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (o) o->setX(o->x() + 7.5);
         return o != nullptr;
       }},
      {"a new frame",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         Clip* clip = clipWithFrames(page);
         // Frames count from 1 and wrap: on frame 1 of 3 this goes to 1 % 3 + 1 = 2, on frame 3 to
         // 3 % 3 + 1 = 1. With more than one frame it is always a different one.
         if (clip) clip->gotoAndStop(clip->currentFrame() % clip->totalFrames() + 1);
         return clip != nullptr;
       },
       false},
      {"a child hidden",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (o) o->setVisible(false);
         return o != nullptr;
       }},
      {"a child shown",
       [](GameHarness&, DisplayObject& page, DamagePainter& painter) {
         DisplayObject* o = middleObject(page);
         if (!o) return false;
         // Hidden and painted so, then shown again.
         o->setVisible(false);
         // Without this paint the hiding and showing would cancel out against the kept picture,
         // and there would be no damage to find.
         painter.present();
         o->setVisible(true);
         return true;
       }},
      {"a child added",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (!o || !o->parent()) return false;
         // The ellipse is partly transparent, stroked and turned, so a correct repaint must also
         // redraw what lies beneath it and reach past its unrotated, unstroked box.
         auto extra = std::make_unique<DisplayObject>("extra");
         Shape s;
         s.kind = ShapeKind::Ellipse;
         s.x = 10;
         s.y = 20;
         s.w = 60;
         s.h = 30;
         s.fill.kind = Fill::Kind::Solid;
         s.fill.color = {20, 160, 90, 200};
         s.stroke = {{10, 10, 10, 255}, 3};
         extra->setGraphics({s});
         extra->setRotation(20);
         o->parent()->addChild(std::move(extra));
         return true;
       }},
      {"a child removed",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (!o || !o->parent()) return false;
         o->parent()->destroyChild(o);
         return true;
       }},
      {"a child raised to the top",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (!o || !o->parent()) return false;
         o->parent()->raiseToTop(o);
         return true;
       },
       false},
      {"a tween step",
       [](GameHarness& h, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = middleObject(page);
         if (!o) return false;
         TweenTo to;
         to.y = o->y() + 50;
         to.rotation = o->rotation() + 30;
         h.rt.tweens().to(*o, 0.5, to);
         // Time has to pass between starting the tween and updating it, or the object would still
         // be at its starting place.
         h.rt.clock().runFor(100);
         h.rt.tweens().update();
         return true;
       }},
      {"a text change",
       [](GameHarness&, DisplayObject& page, DamagePainter&) {
         DisplayObject* o = firstText(page);
         if (o) setText(*o, textOf(*o) + " 42");
         return o != nullptr;
       }},
      {"a tick of the clock",
       [](GameHarness& h, DisplayObject&, DamagePainter&) {
         h.rt.clock().runFor(1000.0 / 24);
         return true;
       },
       false},
  };
  return c;
}

// Each page once; its changes one after another, each repainted and compared on its own.
TEST(Damage, RepaintingTheDamageEqualsAFullRepaintOnEveryPage) {
  std::map<std::string, int> applied;
  for (const Place& place : places()) {
    // A fresh harness for each page keeps the changes made on one page from reaching the next.
    GameHarness h(testing::freshDir("damage"));
    ASSERT_TRUE(h.run(place.script)) << h.error();
    DamagePainter painter(h.rt.stage());
    // The first paint fills the whole picture, so that later calls have a correct one to repair.
    painter.present(true);
    for (const Change& change : changes()) {
      SCOPED_TRACE(std::string(change.name) + " on the " + place.name);
      // A change that finds nothing to act on is skipped uncounted; the check after the loops then
      // requires each kind to have worked on at least one page.
      if (!change.apply(h, *h.appRoot(), painter)) continue;
      ++applied[change.name];
      const std::vector<PixelRect> rects = painter.present();
      if (change.mustDamage) {
        EXPECT_FALSE(rects.empty());
      }
      EXPECT_LT(area(rects), 800L * 480) << "a full repaint proves nothing";
      // Painted from the same stage without the kept picture, so a region the damage missed shows
      // up as differing pixels.
      SurfacePtr full = paintSurface(h.rt.stage(), 800, 480);
      ASSERT_TRUE(full);
      const Difference d = compare(painter.picture(), full.get());
      EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << "), by up to " << d.most;
    }
  }
  // Every kind of change was made somewhere.
  for (const Change& change : changes()) EXPECT_GT(applied[change.name], 0) << change.name;
}

TEST(Damage, TheTitlePagePendulumRepaintsOnlyItsOwnRectangles) {
  GameHarness h(testing::freshDir("damage"));
  ASSERT_TRUE(h.run(places()[1].script)) << h.error();
  DamagePainter painter(h.rt.stage());
  painter.present(true);
  // The pendulum, the clock's second hand and the gears move; the title and the button do not.
  DisplayObject* button = h.rt.stage().find("AppRoot/gmaemc1/Playgame1");
  ASSERT_NE(button, nullptr);
  const Bounds still = button->globalBounds();
  // Each starts at the far end of its range, so the first tick replaces both. Checking `least`
  // afterwards proves that every tick repainted something, and `most` that none reached a quarter
  // of the page, 96000 pixels.
  long most = 0, least = 800L * 480;
  for (int tick = 0; tick < 24; ++tick) {
    h.rt.clock().runFor(1000.0 / 24);
    const std::vector<PixelRect> rects = painter.present();
    most = std::max(most, area(rects));
    least = std::min(least, area(rects));
    for (const PixelRect& r : rects)
      EXPECT_FALSE(Bounds::of(r.x, r.y, r.w, r.h).overlaps(still)) << "tick " << tick;
  }
  EXPECT_GT(least, 0);
  EXPECT_LT(most, 800L * 480 / 4);
  // One comparison after 24 partial repaints is enough to catch errors left behind in the picture,
  // unless a later repaint covered them.
  SurfacePtr full = paintSurface(h.rt.stage(), 800, 480);
  EXPECT_EQ(compare(painter.picture(), full.get()).count, 0);
}

// Tests `o` itself before its children and, unlike clipWithFrames(), also looks inside hidden
// objects.
Clip* findClip(DisplayObject& o, const std::string& symbol) {
  if (Clip* c = o.asClip(); c && c->symbol().name == symbol) return c;
  for (const auto& child : o.children())
    if (Clip* found = findClip(*child, symbol)) return found;
  return nullptr;
}

// The title page's pendulum swings every 48 frames, so from its third swing on its tiles are
// copies of tiles kept by what they show. Every frame equals a full repaint: with room for all
// of them, with too little (kept tiles pushed out), and after changes after the cut (whose
// tiles must not be found, nor the tiles they leave or reach), or before it (which drops every
// copy).
TEST(Damage, TilesShownAgainAreCopiesEqualToAFullRepaint) {
  struct Case {
    const char* name;
    int slots;
    std::function<void(DisplayObject& pendulum)> change;
  };
  // Halves the green of each gradient stop of shape `i`, so 200 becomes 100. The shapes are edited
  // in a copy and handed back through setGraphics(); at() throws if the art has no such shape.
  const auto recolour = [](DisplayObject& o, std::size_t i) {
    std::vector<Shape> g = o.graphics();
    for (GradientStop& s : g.at(i).fill.stops) s.color.g = static_cast<std::uint8_t>(s.color.g / 2);
    o.setGraphics(std::move(g));
  };
  const std::vector<Case> cases = {
      {"room for every tile", 1 << 30, nullptr},
      {"too little room", 300, nullptr},
      {"the bob recoloured", 1 << 30, [&](DisplayObject& p) { recolour(p, 1); }},
      {"the pendulum moved half a pixel", 1 << 30, [](DisplayObject& p) { p.setX(p.x() + 0.5); }},
      {"the clock's glass fainter", 1 << 30,
       [](DisplayObject& p) {
         // Reached by position, as the second child of the pendulum's grandparent, so this depends
         // on the order of children in the title page's art.
         DisplayObject* glass = p.parent()->parent()->children().at(1).get();
         glass->setAlpha(0.5);
       }},
      // Past the cut too, and found in other tiles than before.
      {"the clock's glass moved", 1 << 30,
       [](DisplayObject& p) {
         DisplayObject* glass = p.parent()->parent()->children().at(1).get();
         glass->setX(glass->x() + 40);
       }},
      {"the title recoloured", 1 << 30,
       [](DisplayObject& p) {
         DisplayObject* title = p.parent()->parent()->parent();
         std::vector<Shape> g = title->graphics();
         for (Shape& s : g)
           if (s.kind == ShapeKind::Text) s.fill.color.r = 10;
         title->setGraphics(std::move(g));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness h(testing::freshDir("damage"));
    ASSERT_TRUE(h.run(places()[1].script)) << h.error();
    Clip* clip = findClip(h.rt.stage(), "g1_pendulum");
    ASSERT_TRUE(clip && !clip->children().empty());
    DisplayObject& pendulum = *clip->children()[0];
    DamagePainter painter(h.rt.stage());
    // Set before the first paint, so the limit holds from the first tile kept.
    painter.store().limit(c.slots);
    painter.present(true);
    long hitsBefore = 0;
    // At 48 frames a swing the third begins after tick 96. The change comes at tick 120, halfway
    // through it, and 12 more ticks follow to show its effects.
    for (int tick = 1; tick <= 132; ++tick) {
      h.rt.clock().runFor(1000.0 / 24);
      if (tick == 120) {
        // Read before the change, so the count covers only copies made while the pendulum swung
        // undisturbed.
        hitsBefore = painter.store().hits();
        if (c.change) c.change(pendulum);
      }
      painter.present();
      // Full repaints are compared only where copies are in use: every third tick from 102 to 117,
      // then every tick from 120, where the change takes effect.
      if (tick < 100 || (tick % 3 != 0 && tick < 120)) continue;
      SurfacePtr full = paintSurface(h.rt.stage(), 800, 480);
      const Difference d = compare(painter.picture(), full.get());
      ASSERT_EQ(d.count, 0) << "tick " << tick << ": first at (" << d.x << ", " << d.y
                            << "), by up to " << d.most;
    }
    // Separates the roomy cases from the one with 300 slots. There, storing more tiles than there
    // are slots shows that the limit was really put under pressure.
    if (c.slots > 1000) {
      EXPECT_GT(hitsBefore, 0);
    } else {
      EXPECT_GT(painter.store().stores(), c.slots);
    }
  }
}

TEST(Damage, NothingChangedMeansNothingToRepaint) {
  GameHarness h(testing::freshDir("damage"));
  ASSERT_TRUE(h.run(places()[0].script)) << h.error();
  DamagePainter painter(h.rt.stage());
  EXPECT_EQ(area(painter.present(true)), 800L * 480);
  // Time passes but nothing on the selection page moves, so a clock that has advanced must not
  // count as damage by itself.
  h.rt.clock().runFor(2000);
  EXPECT_TRUE(painter.present().empty());
}

}  // namespace
}  // namespace et

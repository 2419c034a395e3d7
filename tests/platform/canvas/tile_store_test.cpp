// Which finished tiles are kept by name: only those seen again soon, the least recently used
// making room; and that a name follows everything a shape paints with.
#include "platform/canvas/tile_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "platform/canvas/paint_digest.h"

namespace et {
namespace {

// Turns a number into a digest to serve as a tile name; the same number has to give the same name
// on each call.
PaintDigest name(std::uint64_t n) {
  PaintHasher h;
  h.add(n);
  return h.finish();
}

// A name is refused (-1) on first sight and gets a slot only when it is offered again within
// kReuseFrames frames.
TEST(TileStore, KeepsOnlyWhatIsSeenAgainSoon) {
  TileStore store;
  store.beginFrame(8);
  EXPECT_EQ(store.admit(name(1)), -1) << "first sight";
  // Exactly kReuseFrames frames pass, the last distance that still counts as soon.
  for (std::uint64_t f = 0; f < TileStore::kReuseFrames; ++f) store.beginFrame(8);
  const int slot = store.admit(name(1));
  EXPECT_GE(slot, 0) << "seen again within the window";
  EXPECT_EQ(store.find(name(1)), slot);
  EXPECT_EQ(store.find(name(2)), -1);

  store.admit(name(3));
  // The `<=` makes this one frame longer than the loop above, just past the window.
  for (std::uint64_t f = 0; f <= TileStore::kReuseFrames; ++f) store.beginFrame(8);
  EXPECT_EQ(store.admit(name(3)), -1) << "seen again too late";
}

TEST(TileStore, TheLeastRecentlyUsedMakesRoomAndIsForgotten) {
  TileStore store;
  store.beginFrame(3);
  // All four are first sights and get no slot, but they are remembered, so 4 can be admitted
  // further down without another warm-up.
  for (std::uint64_t n = 1; n <= 4; ++n) store.admit(name(n));
  store.beginFrame(3);
  std::set<int> slots;
  for (std::uint64_t n = 1; n <= 3; ++n) slots.insert(store.admit(name(n)));
  EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
  // Used in the order 2, 1, 3: 2 is the least recently used.
  const int taken = store.find(name(2));
  // A successful find counts as a use, so the order of these calls decides which name is evicted.
  EXPECT_GE(store.find(name(1)), 0);
  store.find(name(3));
  EXPECT_EQ(store.admit(name(4)), taken);
  EXPECT_EQ(store.find(name(2)), -1);
  EXPECT_GE(store.find(name(1)), 0);
  EXPECT_GE(store.find(name(3)), 0);
  // Three admissions filled the slots and the fourth replaced name 2; refused first sights are not
  // counted.
  EXPECT_EQ(store.stores(), 4);

  store.beginFrame(5);  // another canvas: nothing kept
  EXPECT_EQ(store.find(name(1)), -1);
}

// Many names through few slots: the store finds exactly what a plain list, least recently used
// first, still holds.
TEST(TileStore, AgreesWithAListOfTheMostRecentlyUsed) {
  constexpr int kSlots = 37;
  TileStore store;
  std::vector<std::pair<std::uint64_t, int>> held;  // least recently used first
  std::uint64_t state = 12345;
  auto next = [&state] {
    // The seed is fixed, so each run draws the same names. The unsigned product wraps modulo 2^64,
    // which is well defined.
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat quickly, so only the upper 31 are used.
    return state >> 33;
  };
  for (int frame = 0; frame < 400; ++frame) {
    store.beginFrame(kSlots);
    for (int i = 0; i < 20; ++i) {
      // With 120 names for 37 slots the store cannot hold them all and has to evict.
      const std::uint64_t n = next() % 120;
      auto it = std::find_if(held.begin(), held.end(), [n](const auto& h) { return h.first == n; });
      const int found = store.find(name(n));
      ASSERT_EQ(found, it == held.end() ? -1 : it->second) << "frame " << frame;
      if (it != held.end()) {
        // Moves the found entry to the back as the most recent: rotating at a in [a, b, c] gives
        // [b, c, a].
        std::rotate(it, it + 1, held.end());
        continue;
      }
      // A refused name changes nothing in the list, as the store does not hold it either.
      if (const int slot = store.admit(name(n)); slot >= 0) {
        if (held.size() == kSlots) {
          // Once full, the new tile must reuse the slot of the least recently used entry, which is
          // the front of the list.
          EXPECT_EQ(slot, held.front().second);
          held.erase(held.begin());
        }
        held.emplace_back(n, slot);
      }
    }
  }
  // Guards against a run that proves nothing: out of 8000 draws many must hit, and far more tiles
  // must be stored than there are slots.
  EXPECT_GT(store.hits(), 1000);
  EXPECT_GT(store.stores(), 500);
}

// The changes in the next test index points[2] and stops[1], so those entries must exist. Font
// size, bold and alignment keep their defaults, which the changed values must differ from.
Shape sample() {
  Shape s;
  s.kind = ShapeKind::Polygon;
  s.x = 1;
  s.y = 2;
  s.w = 30;
  s.h = 40;
  s.radius = 3;
  s.points = {{0, 0}, {10, 0}, {5, 8}};
  s.fill.kind = Fill::Kind::Linear;
  s.fill.color = {1, 2, 3, 255};
  s.fill.from = {0, 0};
  s.fill.to = {10, 10};
  s.fill.stops = {{0, {10, 20, 30, 255}}, {1, {40, 50, 60, 255}}};
  s.stroke = {{7, 8, 9, 255}, 2};
  s.text = "Tick";
  return s;
}

// Each change touches one field of a fresh sample and must alter the digest. The sample is a
// polygon, yet its text and font fields must count too.
TEST(PaintDigest, EveryInputOfAShapeChangesItsName) {
  const std::vector<std::pair<std::string, std::function<void(Shape&)>>> changes = {
      {"kind", [](Shape& s) { s.kind = ShapeKind::Line; }},
      {"x", [](Shape& s) { s.x += 0.001; }},
      {"y", [](Shape& s) { s.y += 1; }},
      {"w", [](Shape& s) { s.w += 1; }},
      {"h", [](Shape& s) { s.h += 1; }},
      {"radius", [](Shape& s) { s.radius = 4; }},
      {"a point", [](Shape& s) { s.points[2].y = 9; }},
      {"one more point",
       [](Shape& s) {
         s.points.push_back({0, 0});
       }},
      {"fill kind", [](Shape& s) { s.fill.kind = Fill::Kind::Solid; }},
      {"fill colour", [](Shape& s) { s.fill.color.g = 3; }},
      {"fill alpha", [](Shape& s) { s.fill.color.a = 254; }},
      {"gradient start", [](Shape& s) { s.fill.from.x = 1; }},
      {"gradient end", [](Shape& s) { s.fill.to.y = 11; }},
      {"stop place", [](Shape& s) { s.fill.stops[1].pos = 0.9; }},
      {"stop colour", [](Shape& s) { s.fill.stops[0].color.b = 31; }},
      {"stroke colour", [](Shape& s) { s.stroke.color.r = 6; }},
      {"stroke width", [](Shape& s) { s.stroke.width = 2.5; }},
      {"text", [](Shape& s) { s.text = "Tock"; }},
      {"font size", [](Shape& s) { s.fontSize = 17; }},
      {"bold", [](Shape& s) { s.bold = true; }},
      {"alignment", [](Shape& s) { s.align = TextAlign::Right; }},
  };
  const Matrix m = Matrix::fromProps(10, 20, 1, 1, 30);
  const PaintDigest base = objectDigest(shapesDigest({sample()}), m, m, 1);
  // Equal input must give an equal digest; without this the inequality checks would pass for a
  // digest that differs on each call.
  EXPECT_EQ(objectDigest(shapesDigest({sample()}), m, m, 1), base);
  for (const auto& [what, change] : changes) {
    Shape s = sample();
    change(s);
    EXPECT_NE(objectDigest(shapesDigest({s}), m, m, 1), base) << what;
  }
  // A difference of only 0.25 must show, and each matrix is varied alone so that neither can be
  // left out of the digest.
  const Matrix turned = Matrix::fromProps(10, 20, 1, 1, 30.25);
  EXPECT_NE(objectDigest(shapesDigest({sample()}), turned, m, 1), base) << "device matrix";
  EXPECT_NE(objectDigest(shapesDigest({sample()}), m, turned, 1), base) << "stage matrix";
  EXPECT_NE(objectDigest(shapesDigest({sample()}), m, m, 0.5), base) << "alpha";
  EXPECT_NE(objectDigest(shapesDigest({sample(), sample()}), m, m, 1), base) << "a second shape";
}

}  // namespace
}  // namespace et

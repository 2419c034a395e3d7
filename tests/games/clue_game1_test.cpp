// Game 1's clue pictures against its locks, from the art: each clue, read in reading order, shows
// the lock's answer in the very glyphs its cells show, on the cells' own plates. Clues that are
// not made of glyphs are read by what they draw: the hour hands of the rimmed clocks, the marks
// and colours of the bells, the tiles of the clock picture, the sides of the weather house.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "art_marks.h"
#include "content/game_manifest.h"

namespace et::clue_game1 {
namespace {
using namespace testing;

struct ClueCase {
  std::string lock;  // the lock's placement under game1
  std::string clue;  // symbol holding the clue picture
  int clueFrame;     // its frame showing the clue
  Bounds area;       // where on it the clue is, in its coordinates
  std::vector<std::pair<std::string, int>> childFrames = {};  // clue children shown on a frame
};

class Game1Clues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib_, errors));
  }
  static const Placement* at(const std::string& symbol, const std::string& path) {
    return placementAt(lib_, symbol, path);
  }
  // The lock's cells `prefix`1 … as many as its symbol places.
  static std::vector<const Placement*> cells(const std::string& lockSymbol,
                                             const std::string& prefix = "dd") {
    std::vector<const Placement*> out;
    for (int n = 1; const Placement* p = at(lockSymbol, prefix + std::to_string(n)); ++n)
      out.push_back(p);
    return out;
  }
  static SymbolLibrary lib_;
};
SymbolLibrary Game1Clues::lib_;

std::string colour(const Color& c) {
  std::ostringstream o;
  o << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ',' << int(c.a);
  return o.str();
}

// The plate a glyph sits on: fill and outline of the last rectangle drawn before it under its
// centre.
std::string plateUnder(const std::vector<Mark>& marks, std::size_t glyph) {
  const Point c = marks[glyph].centre();
  for (std::size_t i = glyph; i-- > 0;) {
    const Shape& s = *marks[i].shape;
    if (s.kind == ShapeKind::Rect && s.fill.kind == Fill::Kind::Solid &&
        marks[i].bounds().contains(c))
      return colour(s.fill.color) + "/" + (s.stroke.width > 0 ? colour(s.stroke.color) : "-");
  }
  return "none";
}

// True when the cells stand in reading order: rows top first, each left to right.
bool inReadingOrder(const std::vector<const Placement*>& cells) {
  for (std::size_t i = 1; i < cells.size(); ++i) {
    const Keyframe &a = cells[i - 1]->keys.front(), &b = cells[i]->keys.front();
    const bool sameRow = std::abs(a.y - b.y) < 20;
    if (sameRow ? b.x <= a.x : b.y < a.y) return false;
  }
  return true;
}

TEST_F(Game1Clues, EveryCodeClueShowsItsAnswerInTheCellsGlyphsOnTheirPlates) {
  const ClueCase cases[] = {
      // The hall's tapestry: the workshop door's sixteen dots, row by row.
      {"doorlock", "g1_hall_room", 1, Bounds::of(150, 28, 150, 160)},
      {"pz10", "g1_orrery_room", 1, Bounds::of(216, 30, 176, 66)},
      // The attic skylight with its blind rolled up.
      {"pz30", "g1_skylight", 12, Bounds::of(0, 0, 140, 100)},
      // The blackboard once wiped.
      {"pz40", "g1_blackboard", 21, Bounds::of(0, 0, 200, 130)},
      // Item 4's card in the inspection window.
      {"pz80", "g1_window", 5, Bounds::of(96, 130, 483, 240)},
      // The music box's sheet, risen above the box.
      {"pz70", "g1_musicbox", 30, Bounds::of(-20, -90, 170, 82)},
      // The mended note in the inspection window.
      {"pz60", "g1_window", 8, Bounds::of(186, 104, 300, 250), {{"papers", 2}}},
      // The still life behind the curtain, drawn aside.
      {"sideboard", "g1_curtain", 8, Bounds::of(0, 0, 180, 140)},
      // Item 7's card in the inspection window.
      {"toychest", "g1_window", 3, Bounds::of(156, 110, 360, 240)},
  };
  for (const ClueCase& c : cases) {
    const Placement* lock = at("game1", c.lock);
    ASSERT_NE(lock, nullptr) << c.lock;
    const auto cs = cells(lock->symbol);
    ASSERT_FALSE(cs.empty()) << c.lock;
    for (const Placement* cell : cs)
      ASSERT_EQ(cell->symbol, cs.front()->symbol) << c.lock << ": cells of one set of symbols";
    ASSERT_TRUE(inReadingOrder(cs)) << c.lock << ": cells not in reading order";
    const std::string cellSymbol = cs.front()->symbol;
    const auto faces = cellFaces(lib_, cellSymbol);
    const auto marks = marksOf(lib_, c.clue, c.clueFrame, c.childFrames);
    EXPECT_EQ(framesShown(faces, glyphsInReadingOrder(marks, c.area)),
              numbersOf(lock->params.at("answer")))
        << c.lock;

    // Every face glyph of the clue is drawn on the plate the cells show it on.
    const auto cellMarks = marksOf(lib_, cellSymbol, 1);
    std::string cellPlate;
    for (std::size_t i = 0; i < cellMarks.size(); ++i)
      if (cellMarks[i].isGlyph()) cellPlate = plateUnder(cellMarks, i);
    std::set<std::string> faceGlyphs;
    for (const auto& f : faces) faceGlyphs.insert(f.begin(), f.end());
    int onPlates = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (!marks[i].isGlyph() || !c.area.contains(marks[i].centre()) ||
          !faceGlyphs.count(marks[i].shape->text))
        continue;
      ++onPlates;
      EXPECT_EQ(plateUnder(marks, i), cellPlate)
          << c.lock << ": '" << marks[i].shape->text << "' on another plate";
    }
    EXPECT_EQ(onPlates, static_cast<int>(cs.size())) << c.lock;
  }
}

// The notebook pages only point to where a code hangs: the lock they sketch stands as it starts,
// every cell on its first symbol, so the sketch reads as no code.
TEST_F(Game1Clues, TheNotebookPagesSketchTheirLocksAsTheyStart) {
  const ClueCase cases[] = {
      {"sideboard", "g1_window", 4, Bounds::of(380, 210, 110, 70)},
      {"pz30", "g1_window", 7, Bounds::of(384, 200, 96, 80)},
  };
  for (const ClueCase& c : cases) {
    const Placement* lock = at("game1", c.lock);
    ASSERT_NE(lock, nullptr) << c.lock;
    const auto cs = cells(lock->symbol);
    ASSERT_FALSE(cs.empty()) << c.lock;
    const auto faces = cellFaces(lib_, cs.front()->symbol);
    const auto glyphs = glyphsInReadingOrder(marksOf(lib_, c.clue, c.clueFrame), c.area);
    EXPECT_EQ(framesShown(faces, glyphs), std::vector<int>(cs.size(), 1)) << c.lock;
  }
}

// --- The clock dials: a face is the smallest filled circle (its rim colour) round a triangular
// hand.

struct HourReading {
  std::string rim;
  int hour;  // 1-12
};

std::vector<HourReading> clocksDrawn(const std::vector<Mark>& marks) {
  std::vector<HourReading> out;
  for (const Mark& hand : marks) {
    const Shape& s = *hand.shape;
    if (s.kind != ShapeKind::Polygon || s.points.size() != 3) continue;
    const Bounds hb = hand.bounds();
    const Mark* rim = nullptr;
    for (const Mark& m : marks) {
      const Bounds b = m.bounds();
      if (m.shape->kind != ShapeKind::Ellipse || m.shape->fill.kind != Fill::Kind::Solid ||
          !b.contains({hb.left, hb.top}) || !b.contains({hb.right, hb.bottom}))
        continue;
      if (!rim || b.width() < rim->bounds().width()) rim = &m;
    }
    if (!rim) continue;
    const Point centre = rim->centre();
    Point tip = centre;
    for (const Point& p : s.points) {
      const Point q = hand.toRoot.apply(p);
      if (std::hypot(q.x - centre.x, q.y - centre.y) >
          std::hypot(tip.x - centre.x, tip.y - centre.y))
        tip = q;
    }
    // Clockwise from twelve, with y pointing down.
    double deg = std::atan2(tip.x - centre.x, centre.y - tip.y) * 180 / M_PI;
    if (deg < 0) deg += 360;
    int hour = static_cast<int>(std::lround(deg / 30)) % 12;
    out.push_back({colour(rim->shape->fill.color), hour == 0 ? 12 : hour});
  }
  return out;
}

TEST_F(Game1Clues, EachDialsClockInItsRoomShowsItsHourWithTheDialsRim) {
  const Placement* lock = at("game1", "pz90");
  ASSERT_NE(lock, nullptr);
  const auto answer = numbersOf(lock->params.at("answer"));
  const auto dials = cells(lock->symbol);
  // The room whose rimmed clock gives each dial's hour, dial 1 first.
  const std::vector<std::string> rooms = {"g1_hall_room", "g1_study_room", "g1_workshop_room",
                                          "g1_entrance_room"};
  ASSERT_EQ(dials.size(), answer.size());
  ASSERT_EQ(dials.size(), rooms.size());
  std::set<std::string> rims;
  for (std::size_t k = 0; k < dials.size(); ++k) {
    const Symbol* cell = lib_.find(dials[k]->symbol);
    ASSERT_NE(cell, nullptr);
    // The reader first reads the dial itself: frame f points at f o'clock.
    std::string rim;
    for (int f = 1; f <= cell->totalFrames; ++f) {
      const auto read = clocksDrawn(marksOf(lib_, cell->name, f));
      ASSERT_EQ(read.size(), 1u) << cell->name << " frame " << f;
      EXPECT_EQ(read[0].hour, f) << cell->name;
      if (f == 1) rim = read[0].rim;
      EXPECT_EQ(read[0].rim, rim) << cell->name << ": one rim on every frame";
    }
    EXPECT_TRUE(rims.insert(rim).second) << cell->name << ": two dials share a rim";

    std::vector<int> hours;
    for (const HourReading& r : clocksDrawn(marksOf(lib_, rooms[k], 1)))
      if (r.rim == rim) hours.push_back(r.hour);
    EXPECT_EQ(hours, std::vector<int>{answer[k]}) << "dd" << k + 1 << " in " << rooms[k];
  }
}

// --- The music box's bells: a bell is its mark and the colours of its body.

struct Bell {
  std::string mark;
  std::string paint;  // the body's gradient
  Bounds bounds;
};

std::vector<Bell> bellsDrawn(const std::vector<Mark>& marks, const std::set<std::string>& known) {
  std::vector<Bell> out;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const Shape& s = *marks[i].shape;
    if (s.kind != ShapeKind::Text || !known.count(s.text)) continue;
    for (std::size_t j = i; j-- > 0;) {
      const Shape& body = *marks[j].shape;
      if (body.kind != ShapeKind::Polygon || body.fill.kind != Fill::Kind::Linear ||
          !marks[j].bounds().contains(marks[i].centre()))
        continue;
      std::string paint;
      for (const GradientStop& g : body.fill.stops) paint += colour(g.color) + ";";
      out.push_back({s.text, paint, marks[j].bounds()});
      break;
    }
  }
  std::sort(out.begin(), out.end(),
            [](const Bell& a, const Bell& b) { return a.bounds.left < b.bounds.left; });
  return out;
}

TEST_F(Game1Clues, TheCakeShowsTheBellsInTheirOrderNumberedFromOne) {
  const Placement* lock = at("game1", "pz20");
  ASSERT_NE(lock, nullptr);
  const auto buttons = cells(lock->symbol);
  std::set<std::string> marksKnown = {"●", "▲", "■", "◆", "★"};
  std::map<std::string, std::pair<int, std::string>> button;  // mark -> number, paint
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    const auto bells = bellsDrawn(marksOf(lib_, buttons[k]->symbol, 1), marksKnown);
    ASSERT_EQ(bells.size(), 1u) << "dd" << k + 1;
    EXPECT_TRUE(button.emplace(bells[0].mark, std::pair{int(k) + 1, bells[0].paint}).second)
        << "dd" << k + 1 << ": two bells with one mark";
  }
  ASSERT_EQ(button.size(), marksKnown.size());

  const auto marks = marksOf(lib_, "g1_cake", 45);
  const auto bells = bellsDrawn(marks, marksKnown);
  std::vector<int> shown;
  for (const Bell& b : bells) {
    const auto& [number, paint] = button.at(b.mark);
    shown.push_back(number);
    EXPECT_EQ(b.paint, paint) << "the cake's " << b.mark << " bell in another colour";
  }
  EXPECT_EQ(shown, numbersOf(lock->params.at("order")));

  // Under each bell its place in the order.
  int numerals = 0;
  for (const Mark& m : marks) {
    if (m.shape->kind != ShapeKind::Text || marksKnown.count(m.shape->text)) continue;
    const int n = std::atoi(m.shape->text.c_str());
    if (n < 1 || n > static_cast<int>(bells.size())) continue;
    ++numerals;
    const Bounds& b = bells[n - 1].bounds;
    EXPECT_TRUE(m.centre().x >= b.left && m.centre().x <= b.right && m.centre().y > b.bottom)
        << "numeral " << n << " is not under bell " << n;
  }
  EXPECT_EQ(numerals, static_cast<int>(bells.size()));
}

// --- The puzzle box's picture: each tile's look against the piece of the picture beside the
// board that stands where the tile's own slot stands.

// A piece's drawn marks relative to its own box, so a copy at another scale reads the same.
std::string lookOf(const std::vector<Mark>& marks) {
  Bounds all;
  for (const Mark& m : marks) all.include(m.bounds());
  const double unit = std::max(1.0, all.width());
  std::ostringstream o;
  for (const Mark& m : marks) {
    const Shape& s = *m.shape;
    const Bounds b = m.bounds();
    o << int(s.kind) << ' ' << s.text << ' ';
    if (s.fill.kind == Fill::Kind::Solid) o << colour(s.fill.color);
    for (const GradientStop& g : s.fill.stops) o << colour(g.color) << '@' << g.pos << ';';
    if (s.stroke.width > 0) o << '/' << colour(s.stroke.color);
    for (double v : {b.left - all.left, b.top - all.top, b.width(), b.height()})
      o << ' ' << std::lround(v / unit * 200);
    o << '\n';
  }
  return o.str();
}

// Grid cell (row, column) of each placement, by the rank of its position among the others.
std::vector<std::pair<int, int>> gridOf(const std::vector<const Placement*>& ps) {
  std::set<long> xs, ys;
  for (const Placement* p : ps) {
    xs.insert(std::lround(p->keys.front().x));
    ys.insert(std::lround(p->keys.front().y));
  }
  std::vector<std::pair<int, int>> out;
  for (const Placement* p : ps)
    out.push_back({int(std::distance(ys.begin(), ys.find(std::lround(p->keys.front().y)))),
                   int(std::distance(xs.begin(), xs.find(std::lround(p->keys.front().x))))});
  return out;
}

TEST_F(Game1Clues, ThePictureBesideTheBoxBoardShowsEveryTileOnItsOwnSlot) {
  const Placement* board = at("g1_pz50", "board");
  ASSERT_NE(board, nullptr);
  const int n = numbersOf(board->params.at("tiles")).at(0);
  const auto tiles = cells(board->symbol, "m");
  const auto slots = cells(board->symbol, "h");
  ASSERT_EQ(static_cast<int>(tiles.size()), n);
  ASSERT_EQ(static_cast<int>(slots.size()), n);
  const auto slotCells = gridOf(slots);

  // The picture the view shows beside the board on its open frame.
  const Symbol* view = lib_.find("g1_pz50");
  ASSERT_NE(view, nullptr);
  const Placement* picture = nullptr;
  for (const Placement& p : view->placements)
    if (p.covers(2) && p.name.empty() && p.symbol == "g1_clockpicture") picture = &p;
  ASSERT_NE(picture, nullptr) << "no picture beside the board";
  const Symbol* pic = lib_.find(picture->symbol);
  std::vector<const Placement*> pieces;
  for (const Placement& p : pic->placements) pieces.push_back(&p);
  ASSERT_EQ(static_cast<int>(pieces.size()), n);
  std::map<std::pair<int, int>, std::string> pictureAt;
  const auto pieceCells = gridOf(pieces);
  for (std::size_t i = 0; i < pieces.size(); ++i)
    pictureAt[pieceCells[i]] = lookOf(marksOf(lib_, pieces[i]->symbol, 1));
  ASSERT_EQ(static_cast<int>(pictureAt.size()), n) << "pieces of the picture overlap";

  std::set<std::string> looks;
  for (int k = 0; k < n; ++k) {
    const std::string look = lookOf(marksOf(lib_, tiles[k]->symbol, 1));
    EXPECT_TRUE(looks.insert(look).second) << "m" << k + 1 << " looks like another tile";
    EXPECT_EQ(pictureAt[slotCells[k]], look)
        << "m" << k + 1 << " differs from the picture where h" << k + 1 << " stands";
  }
}

// --- The weather house: which pieces each side must hold, against item 5's card.

TEST_F(Game1Clues, TheOwlAndRoosterCardShowsEachSideWithThePiecesItsZoneWants) {
  const Placement* board = placementAt(lib_, "g1_weatherhouse", "board");
  ASSERT_NE(board, nullptr);
  const auto boardMarks = marksOf(lib_, board->symbol, 1);
  const auto card = marksOf(lib_, "g1_window", 6);
  // Each zone is marked by the glyph drawn in it on the board (a moon, a sun).
  std::istringstream zones(board->params.at("zones"));
  int checked = 0;
  for (std::string row; std::getline(zones, row, ';');) {
    const std::string zone =
        row.substr(row.find_first_not_of(' '), row.find(':') - row.find_first_not_of(' '));
    std::string sign;
    for (const Mark& m : boardMarks)
      if (m.path == zone && m.isGlyph()) sign = m.shape->text;
    ASSERT_FALSE(sign.empty()) << zone << " has no sign";
    std::multiset<std::string> wanted;
    for (int k : numbersOf(row.substr(row.find(':') + 1))) {
      std::string glyph;
      for (const Mark& m : boardMarks)
        if (m.path == "m" + std::to_string(k) && m.isGlyph()) glyph = m.shape->text;
      wanted.insert(glyph);
    }
    // On the card: the smallest panel round the same sign, and the glyphs inside it.
    const Mark* signMark = nullptr;
    for (const Mark& m : card)
      if (m.isGlyph() && m.shape->text == sign) signMark = &m;
    ASSERT_NE(signMark, nullptr) << "the card has no " << sign;
    const Mark* panel = nullptr;
    for (const Mark& m : card) {
      if (m.shape->kind != ShapeKind::Rect || !m.bounds().contains(signMark->centre())) continue;
      if (!panel || m.bounds().width() < panel->bounds().width()) panel = &m;
    }
    ASSERT_NE(panel, nullptr);
    std::multiset<std::string> shown;
    for (const Mark& m : card)
      if (m.isGlyph() && &m != signMark && panel->bounds().contains(m.centre()))
        shown.insert(m.shape->text);
    EXPECT_EQ(shown, wanted) << zone << " (" << sign << ")";
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

}  // namespace
}  // namespace et::clue_game1

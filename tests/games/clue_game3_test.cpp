// Game 3's clue pictures against their locks, from the art: each clue shows its lock's answer
// (a code, a press order, a board's goal) in the very pictures that lock's cells, buttons, dials
// or tiles show. Where a clue is not made of glyphs, a reader below compares the shapes instead:
// the way an arrow points, a lamp's colour, a count of stars or dots, a planet's colours, the
// colour a tile paints at each point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "art_marks.h"
#include "content/game_manifest.h"

namespace et::clue_game3 {
namespace {
using namespace testing;

class Game3Clues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib_, errors));
  }
  static const Placement& at(const std::string& symbol, const std::string& path) {
    const Placement* p = placementAt(lib_, symbol, path);
    if (!p) ADD_FAILURE() << "no " << path << " under " << symbol;
    static const Placement none;
    return p ? *p : none;
  }
  // The symbol of the lock's first cell: dd1 of a lock placed in the game.
  static std::string cellOf(const std::string& lock) {
    return at(at("game3", lock).symbol, "dd1").symbol;
  }
  static std::vector<int> answerOf(const std::string& lock, const std::string& key = "answer") {
    return numbersOf(at("game3", lock).params.at(key));
  }
  static SymbolLibrary lib_;
};
SymbolLibrary Game3Clues::lib_;

// Scene frames of the game's timeline, and of the inspection window.
constexpr int kPg1 = 2, kPg2 = 3, kPg3 = 4, kPg4 = 5, kPg5 = 6, kPg6 = 7, kPg7 = 8;
constexpr int kAlmanac = 3, kStarCard = 4, kRouteMap = 5, kLampCard = 6, kNotebook = 7, kLegend = 8,
              kChart = 9;

std::vector<Mark> inside(const std::vector<Mark>& marks, const Bounds& area) {
  std::vector<Mark> out;
  for (const Mark& m : marks)
    if (area.contains(m.centre())) out.push_back(m);
  return out;
}

// Rows (centres within half a mark of each other) top first, each left to right.
std::vector<Mark> readingOrder(std::vector<Mark> marks) {
  std::stable_sort(marks.begin(), marks.end(),
                   [](const Mark& a, const Mark& b) { return a.centre().y < b.centre().y; });
  std::vector<std::vector<Mark>> rows;
  for (const Mark& m : marks) {
    if (rows.empty() ||
        m.centre().y - rows.back().front().centre().y > rows.back().front().bounds().height() / 2)
      rows.emplace_back();
    rows.back().push_back(m);
  }
  std::vector<Mark> out;
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [](const Mark& a, const Mark& b) { return a.centre().x < b.centre().x; });
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// What a cell symbol draws on `frame` only: its marks that some other frame lacks.
std::vector<Mark> ownMarks(const SymbolLibrary& lib, const std::string& cell, int frame) {
  const Symbol* s = lib.find(cell);
  std::map<const Shape*, int> seen;
  for (int f = 1; s && f <= s->totalFrames; ++f)
    for (const Mark& m : marksOf(lib, cell, f)) ++seen[m.shape];
  std::vector<Mark> out;
  for (const Mark& m : marksOf(lib, cell, frame))
    if (!s || seen[m.shape] < s->totalFrames) out.push_back(m);
  return out;
}

int frameCount(const SymbolLibrary& lib, const std::string& symbol) {
  const Symbol* s = lib.find(symbol);
  return s ? s->totalFrames : 0;
}

std::vector<std::string> glyphTexts(const std::vector<Mark>& marks) {
  std::vector<std::string> out;
  for (const Mark& m : marks)
    if (m.isGlyph() && !m.shape->text.empty()) out.push_back(m.shape->text);
  return out;
}

bool isStar(const Mark& m) {
  return m.shape->kind == ShapeKind::Polygon && m.shape->points.size() == 10;
}

double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// The frame of each mark of `clue`, by a key both sides compute; marks of no frame are skipped.
template <typename Key>
std::vector<int> framesByKey(const std::vector<Key>& frameKeys, const std::vector<Key>& clueKeys) {
  std::vector<int> out;
  for (const Key& k : clueKeys) {
    const auto it = std::find(frameKeys.begin(), frameKeys.end(), k);
    if (it != frameKeys.end()) out.push_back(static_cast<int>(it - frameKeys.begin()) + 1);
  }
  return out;
}

TEST_F(Game3Clues, EveryGlyphCodeClueShowsItsAnswerInTheCellsGlyphs) {
  struct Case {
    std::string lock;
    std::string clue;  // symbol holding the clue picture
    int frame;
    std::vector<std::pair<std::string, int>> childFrames;  // clips shown on a later frame
    Bounds area;
  };
  const Case cases[] = {
      {"pz30", "game3", kPg2, {}, Bounds::of(10, 216, 172, 70)},                 // observing log
      {"pz140", "game3", kPg3, {}, Bounds::of(190, 10, 300, 76)},                // banners
      {"pz180", "game3", kPg4, {}, Bounds::of(200, 202, 108, 46)},               // chalk slate
      {"pz50", "game3", kPg5, {{"toys", 2}}, Bounds::of(450, 280, 110, 22)},     // rocket's pad
      {"moonclock", "game3", kPg6, {}, Bounds::of(60, 30, 290, 90)},             // framed moons
      {"pz190", "game3", kPg2, {{"boxs6", 16}}, Bounds::of(274, 40, 200, 124)},  // lantern
      {"pz10", "g3_view_pz110", 3, {}, Bounds::of(220, 250, 240, 70)},           // power panel
  };
  for (const Case& c : cases) {
    const auto faces = cellFaces(lib_, cellOf(c.lock));
    ASSERT_FALSE(faces.empty()) << c.lock;
    const auto glyphs = glyphsInReadingOrder(marksOf(lib_, c.clue, c.frame, c.childFrames), c.area);
    EXPECT_EQ(framesShown(faces, glyphs), answerOf(c.lock)) << c.lock;
  }
}

// The safe's wheels are ringed in chalk colours; the slate writes each digit in its wheel's.
TEST_F(Game3Clues, TheSlateWritesEachDigitInTheColourOfItsWheel) {
  const std::string view = at("game3", "pz180").symbol;
  const auto marks = marksOf(lib_, view, 2);
  std::vector<Color> wheels;
  for (int i = 1; i <= 4; ++i) {
    const Placement& cell = at(view, "dd" + std::to_string(i));
    Bounds b;
    for (const Mark& m : marksOf(lib_, cell.symbol, 1)) b.include(m.bounds());
    const Point centre = Matrix::fromProps(cell.keys.front().x, cell.keys.front().y,
                                           cell.keys.front().scaleX, cell.keys.front().scaleY, 0)
                             .apply(b.centre());
    std::optional<Color> ring;
    for (const Mark& m : marks)
      if (m.shape->kind == ShapeKind::Ellipse && m.shape->fill.kind == Fill::Kind::None &&
          m.shape->stroke.width > 0 && distance(m.centre(), centre) < 3)
        ring = m.shape->stroke.color;
    ASSERT_TRUE(ring) << "dd" << i << " has no coloured ring";
    wheels.push_back(*ring);
  }
  std::vector<Color> chalk;
  for (const Mark& m :
       readingOrder(inside(marksOf(lib_, "game3", kPg4), Bounds::of(200, 202, 108, 46))))
    if (m.shape->kind == ShapeKind::Text) chalk.push_back(m.shape->fill.color);
  EXPECT_EQ(chalk, wheels);
}

// The comet box's arrows are polygons: a head, a shaft and a tail dot. An arrow points from
// its shaft to its head; the plaque's comets stand in one row, read left to right.
TEST_F(Game3Clues, TheFourCometsPointAsTheCometBoxArrowsOfItsAnswer) {
  auto headings = [](const std::vector<Mark>& marks) {
    std::vector<Mark> heads, shafts;
    for (const Mark& m : marks) {
      if (m.shape->kind != ShapeKind::Polygon) continue;
      if (m.shape->points.size() == 3) heads.push_back(m);
      if (m.shape->points.size() == 4) shafts.push_back(m);
    }
    std::stable_sort(shafts.begin(), shafts.end(),
                     [](const Mark& a, const Mark& b) { return a.centre().x < b.centre().x; });
    std::vector<double> out;
    for (const Mark& s : shafts) {
      const Mark* head = nullptr;
      for (const Mark& h : heads)
        if (!head || distance(h.centre(), s.centre()) < distance(head->centre(), s.centre()))
          head = &h;
      if (!head) continue;
      const Point a = s.centre(), b = head->centre();
      out.push_back(std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI);
    }
    return out;
  };
  const std::string cell = cellOf("pz70");
  std::vector<double> faces;
  for (int f = 1; f <= frameCount(lib_, cell); ++f) {
    const auto h = headings(ownMarks(lib_, cell, f));
    ASSERT_EQ(h.size(), 1u) << "frame " << f;
    faces.push_back(h[0]);
  }
  std::vector<int> shown;
  for (double clue : headings(inside(marksOf(lib_, "game3", kPg1), Bounds::of(396, 50, 150, 66))))
    for (std::size_t f = 0; f < faces.size(); ++f) {
      const double off = std::remainder(clue - faces[f], 360.0);
      if (std::abs(off) < 5) shown.push_back(static_cast<int>(f) + 1);
    }
  EXPECT_EQ(shown, answerOf("pz70"));
}

// Lamp cells are stars, dark or lit by their fill; the clue lights the same stars.
TEST_F(Game3Clues, LampCluesLightTheStarsOfTheirAnswer) {
  struct Case {
    std::string lock;
    std::string clue;
    int frame;
    Bounds area;
  };
  const Case cases[] = {
      {"pz40", "g3_window", kLampCard, Bounds::of(176, 110, 320, 300)},  // the lamp card
      {"pz120", "game3", kPg7, Bounds::of(200, 18, 282, 30)},            // the medallions
  };
  auto colours = [](const std::vector<Mark>& marks) {
    std::vector<Mark> stars;
    std::copy_if(marks.begin(), marks.end(), std::back_inserter(stars), isStar);
    std::vector<Color> out;
    for (const Mark& m : readingOrder(stars)) out.push_back(m.shape->fill.color);
    return out;
  };
  for (const Case& c : cases) {
    const std::string cell = cellOf(c.lock);
    std::vector<Color> faces;
    for (int f = 1; f <= frameCount(lib_, cell); ++f) {
      const auto own = colours(ownMarks(lib_, cell, f));
      ASSERT_EQ(own.size(), 1u) << c.lock << " frame " << f;
      faces.push_back(own[0]);
    }
    const auto clue = colours(inside(marksOf(lib_, c.clue, c.frame), c.area));
    EXPECT_EQ(framesByKey(faces, clue), answerOf(c.lock)) << c.lock;
  }
}

// The star lock's cells show one to eight stars; the mended chart's constellations I to IV are
// clusters of stars, named by the numeral nearest to each.
TEST_F(Game3Clues, TheMendedChartsConstellationsCountTheStarLocksStars) {
  const std::string cell = cellOf("pz160");
  std::vector<int> faces;
  for (int f = 1; f <= frameCount(lib_, cell); ++f) {
    const auto own = ownMarks(lib_, cell, f);
    faces.push_back(static_cast<int>(std::count_if(own.begin(), own.end(), isStar)));
  }
  const auto chart = marksOf(lib_, "g3_window", kChart, {{"pencil", 2}});
  std::vector<Mark> stars;
  std::map<std::string, Point> numerals;
  for (const Mark& m : chart) {
    if (isStar(m)) stars.push_back(m);
    if (m.shape->kind == ShapeKind::Text && m.path.find("pencil") == 0)
      numerals[m.shape->text] = m.centre();
  }
  // Stars closer than 50 px to each other belong to one constellation.
  std::vector<int> group(stars.size(), -1);
  int groups = 0;
  for (std::size_t s = 0; s < stars.size(); ++s) {
    if (group[s] >= 0) continue;
    std::vector<std::size_t> todo{s};
    group[s] = groups;
    while (!todo.empty()) {
      const std::size_t a = todo.back();
      todo.pop_back();
      for (std::size_t b = 0; b < stars.size(); ++b)
        if (group[b] < 0 && distance(stars[a].centre(), stars[b].centre()) < 50) {
          group[b] = groups;
          todo.push_back(b);
        }
    }
    ++groups;
  }
  std::map<std::string, int> counted;
  for (int gr = 0; gr < groups; ++gr) {
    Point c{0, 0};
    int n = 0;
    for (std::size_t s = 0; s < stars.size(); ++s)
      if (group[s] == gr) {
        c = {c.x + stars[s].centre().x, c.y + stars[s].centre().y};
        ++n;
      }
    c = {c.x / n, c.y / n};
    std::string nearest;
    for (const auto& [name, p] : numerals)
      if (nearest.empty() || distance(p, c) < distance(numerals[nearest], c)) nearest = name;
    counted[nearest] += n;
  }
  std::vector<int> shown;
  for (const char* numeral : {"I", "II", "III", "IV"}) {
    const auto it = std::find(faces.begin(), faces.end(), counted[numeral]);
    shown.push_back(it == faces.end() ? 0 : static_cast<int>(it - faces.begin()) + 1);
  }
  EXPECT_EQ(shown, answerOf("pz160"));
}

// The library door: the easel's board puts gems on some of its sixteen squares, the colour
// legend turns each gem into a sign of the door's cells; a square without a gem stays blank.
TEST_F(Game3Clues, TheStarBoardsGemsReadThroughTheLegendGiveTheLibraryDoorsSigns) {
  const auto faces = cellFaces(lib_, cellOf("pz20"));
  ASSERT_TRUE(faces.at(0).empty()) << "the blank face draws a glyph";
  const auto legend =
      glyphsInReadingOrder(marksOf(lib_, "g3_window", kLegend), Bounds::of(0, 120, 672, 360));
  std::map<std::string, std::string> signOf;
  for (std::size_t i = 0; i + 2 < legend.size(); ++i)
    if (legend[i + 1] == "=") signOf[legend[i]] = legend[i + 2];

  const Placement& easel = at("game3", "win2");
  const auto board = marksOf(lib_, easel.symbol, frameCount(lib_, easel.symbol));
  std::vector<Mark> squares, gems;
  for (const Mark& m : board) {
    const Bounds b = m.bounds();
    if (m.shape->kind == ShapeKind::Rect && b.width() > 20 && b.width() < 40 &&
        std::abs(b.width() - b.height()) < 1)
      squares.push_back(m);
    if (m.isGlyph()) gems.push_back(m);
  }
  ASSERT_EQ(squares.size(), 16u);
  std::vector<int> shown;
  for (const Mark& sq : readingOrder(squares)) {
    int frame = 1;
    for (const Mark& g : gems)
      if (sq.bounds().contains(g.centre())) {
        ASSERT_TRUE(signOf.count(g.shape->text)) << g.shape->text << " is not in the legend";
        const auto f = framesShown(faces, {signOf[g.shape->text]});
        frame = f.size() == 1 ? f[0] : 0;
      }
    shown.push_back(frame);
  }
  EXPECT_EQ(shown, answerOf("pz20"));
}

// The music box's buttons show a sun and a moon; the wiped blackboard shows the order.
TEST_F(Game3Clues, TheWipedBlackboardShowsTheMusicBoxOrderInItsButtonsGlyphs) {
  const std::string view = at("game3", "pz60").symbol;
  std::vector<std::vector<std::string>> buttons;
  for (int k = 1; placementAt(lib_, view, "mc" + std::to_string(k)); ++k)
    buttons.push_back(glyphTexts(marksOf(lib_, at(view, "mc" + std::to_string(k)).symbol, 1)));
  ASSERT_EQ(buttons.size(), 2u);
  const Placement& board = at("game3", "board1");
  const auto glyphs = glyphsInReadingOrder(
      marksOf(lib_, "game3", kPg4, {{"board1", frameCount(lib_, board.symbol)}}),
      Bounds::of(190, 50, 220, 120));
  EXPECT_EQ(framesShown(buttons, glyphs), answerOf("pz60", "order"));
}

// A planet is known by the colours of its shaded disc, on the chime buttons and in the almanac.
TEST_F(Game3Clues, TheAlmanacListsTheChimesPlanetsInTheirOrder) {
  auto discs = [](const std::vector<Mark>& marks) {
    std::vector<std::vector<Color>> out;
    for (const Mark& m : readingOrder(marks)) {
      if (m.shape->kind != ShapeKind::Ellipse || m.shape->fill.kind != Fill::Kind::Linear) continue;
      std::vector<Color> c;
      for (const GradientStop& s : m.shape->fill.stops) c.push_back(s.color);
      out.push_back(c);
    }
    return out;
  };
  const std::string view = at("game3", "pz80").symbol;
  std::vector<std::vector<Color>> buttons;
  for (int k = 1; placementAt(lib_, view, "mc" + std::to_string(k)); ++k) {
    const auto d = discs(marksOf(lib_, at(view, "mc" + std::to_string(k)).symbol, 1));
    ASSERT_EQ(d.size(), 1u) << "mc" << k;
    buttons.push_back(d[0]);
  }
  ASSERT_EQ(buttons.size(), 5u);
  const auto listed =
      discs(inside(marksOf(lib_, "g3_window", kAlmanac), Bounds::of(40, 110, 296, 320)));
  EXPECT_EQ(framesByKey(buttons, listed), answerOf("pz80", "order"));
}

// The moon chest's dials each show a moon; the notebook puts as many dots beside that moon as
// the dial's run.
TEST_F(Game3Clues, TheMoonNotebookCountsEachDialsRun) {
  const std::string popup = at("game3", "pz150").symbol;
  const Placement& board = at(popup, "board");
  std::vector<std::vector<std::string>> dials;
  for (int k = 1; placementAt(lib_, board.symbol, "mc" + std::to_string(k)); ++k)
    dials.push_back(
        glyphTexts(marksOf(lib_, at(board.symbol, "mc" + std::to_string(k)).symbol, 1)));
  const auto note = marksOf(lib_, "g3_window", kNotebook);
  std::vector<int> runs(dials.size(), -1);
  for (const Mark& g : note) {
    if (!g.isGlyph()) continue;
    const auto dial = framesShown(dials, {g.shape->text});
    if (dial.size() != 1) continue;
    int dots = 0;
    for (const Mark& m : note)
      if (m.shape->kind == ShapeKind::Ellipse && m.bounds().left > g.bounds().right &&
          std::abs(m.centre().y - g.centre().y) < g.bounds().height() / 2)
        ++dots;
    runs[static_cast<std::size_t>(dial[0] - 1)] = dots;
  }
  EXPECT_EQ(runs, numbersOf(board.params.at("answer")));
}

// The constellation cabinet: the painting shows each slot's animal as the board's pieces show
// them; the route map and the board draw the same gold paths as the board's adjacency.
TEST_F(Game3Clues, ThePaintingPlacesTheAnimalsAndTheRouteMapDrawsTheBoardsPaths) {
  const Placement& board = at(at("game3", "pz170").symbol, "board");
  std::vector<std::vector<std::string>> pieces;
  for (int k = 1; placementAt(lib_, board.symbol, "m" + std::to_string(k)); ++k)
    pieces.push_back(
        glyphTexts(marksOf(lib_, at(board.symbol, "m" + std::to_string(k)).symbol, 1)));
  ASSERT_EQ(pieces.size(), 9u);
  const Placement& painting = at("game3", "win3");
  const auto glyphs = glyphsInReadingOrder(
      marksOf(lib_, "game3", kPg7, {{"win3", frameCount(lib_, painting.symbol)}}),
      Bounds::of(500, 60, 150, 150));
  EXPECT_EQ(framesShown(pieces, glyphs), numbersOf(board.params.at("goal")));

  std::set<std::pair<int, int>> paths;
  std::istringstream rows(board.params.at("paths"));
  for (std::string row; std::getline(rows, row, ';');) {
    const auto n = numbersOf(row);
    for (std::size_t i = 1; i < n.size(); ++i) paths.insert(std::minmax(n[0], n[i]));
  }
  ASSERT_FALSE(paths.empty());
  // Each gold line joins the two nodes nearest its ends.
  auto edges = [](const std::vector<Mark>& marks, const std::vector<Point>& nodes) {
    std::set<std::pair<int, int>> out;
    auto nearest = [&nodes](Point p) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < nodes.size(); ++i)
        if (distance(nodes[i], p) < distance(nodes[best], p)) best = i;
      return static_cast<int>(best) + 1;
    };
    for (const Mark& m : marks) {
      if (m.shape->kind != ShapeKind::Line || m.shape->points.size() != 2) continue;
      const int a = nearest(m.toRoot.apply(m.shape->points[0]));
      const int b = nearest(m.toRoot.apply(m.shape->points[1]));
      if (a != b) out.insert(std::minmax(a, b));
    }
    return out;
  };
  std::vector<Point> slots;
  const auto onBoard = marksOf(lib_, board.symbol, 1);
  for (int s = 1; s <= 9; ++s) {
    Bounds b;
    for (const Mark& m : onBoard)
      if (m.path == "h" + std::to_string(s)) b.include(m.bounds());
    slots.push_back(b.centre());
  }
  EXPECT_EQ(edges(onBoard, slots), paths) << "the board's own paths";

  const auto map = inside(marksOf(lib_, "g3_window", kRouteMap), Bounds::of(150, 66, 372, 360));
  std::vector<Mark> nodeMarks;
  for (const Mark& m : map)
    if (m.shape->kind == ShapeKind::Ellipse) nodeMarks.push_back(m);
  std::vector<Point> nodes;
  for (const Mark& m : readingOrder(nodeMarks)) nodes.push_back(m.centre());
  ASSERT_EQ(nodes.size(), 9u);
  EXPECT_EQ(edges(map, nodes), paths) << "the route map";
}

// --- tile pictures: the colour a picture paints at a point ---

Color colourOf(const Fill& f, Point local) {
  if (f.kind != Fill::Kind::Linear || f.stops.empty()) return f.color;
  const double dx = f.to.x - f.from.x, dy = f.to.y - f.from.y;
  const double len2 = dx * dx + dy * dy;
  const double t =
      len2 > 0
          ? std::clamp(((local.x - f.from.x) * dx + (local.y - f.from.y) * dy) / len2, 0.0, 1.0)
          : 0;
  if (t <= f.stops.front().pos) return f.stops.front().color;
  for (std::size_t i = 1; i < f.stops.size(); ++i) {
    const GradientStop &a = f.stops[i - 1], &b = f.stops[i];
    if (t > b.pos) continue;
    const double u = b.pos > a.pos ? (t - a.pos) / (b.pos - a.pos) : 0;
    auto mix = [u](std::uint8_t p, std::uint8_t q) {
      return static_cast<std::uint8_t>(std::lround(p + (q - p) * u));
    };
    return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
            mix(a.color.a, b.color.a)};
  }
  return f.stops.back().color;
}

// What is seen at a point: the topmost filled shape's colour there, or an emoji's glyph.
struct Seen {
  bool any = false;
  std::string glyph;
  Color colour;
  // Within a few steps per channel: a gradient drawn whole or cut into tiles reads alike.
  bool sameAs(const Seen& o) const {
    auto near = [](int p, int q) { return std::abs(p - q) <= 20; };
    return any && o.any && glyph == o.glyph &&
           (!glyph.empty() || (near(colour.r, o.colour.r) && near(colour.g, o.colour.g) &&
                               near(colour.b, o.colour.b) && near(colour.a, o.colour.a)));
  }
};

Seen seenAt(const std::vector<Mark>& marks, Point p) {
  for (auto it = marks.rbegin(); it != marks.rend(); ++it) {
    const Shape& s = *it->shape;
    if (s.kind == ShapeKind::Line || s.kind == ShapeKind::Text || s.kind == ShapeKind::Image)
      continue;
    if (s.kind == ShapeKind::Emoji) {
      if (it->bounds().contains(p)) return {true, s.text, {}};
      continue;
    }
    const Point local = it->toRoot.inverse().apply(p);
    if (s.fill.kind == Fill::Kind::None || !s.contains(local)) continue;
    return {true, "", colourOf(s.fill, local)};
  }
  return {};
}

// A swap board is solved with tile k on slot k. Its clue must paint, where slot k's share of the
// picture lies, what tile k paints: sampled on a grid over every tile.
TEST_F(Game3Clues, TileCluesShowEachTileWhereItsHomeSlotIs) {
  struct Case {
    std::string popup;  // placement under game3 (path) holding the board
    std::string clue;
    int frame;
    Bounds picture;  // the whole picture on the clue
  };
  const Case cases[] = {
      {"pz130", "g3_window", kAlmanac, Bounds::of(378, 134, 216, 216)},     // compass rose
      {"pz9/pz90", "g3_window", kStarCard, Bounds::of(176, 88, 320, 320)},  // star card
  };
  for (const Case& c : cases) {
    const Placement& board = at(at("game3", c.popup).symbol, "board");
    const int tiles = std::stoi(board.params.at("tiles"));
    const int side = static_cast<int>(std::lround(std::sqrt(tiles)));
    const auto marks = marksOf(lib_, board.symbol, 1);
    const auto clue = inside(marksOf(lib_, c.clue, c.frame), c.picture);
    auto boundsOf = [&marks](const std::string& name) {
      Bounds b;
      for (const Mark& m : marks)
        if (m.path == name) b.include(m.bounds());
      return b;
    };
    // Slot k's column and row: the rank of its centre among the slots' distinct x and y.
    std::vector<Point> slot;
    std::set<long> xs, ys;
    for (int k = 1; k <= tiles; ++k) {
      slot.push_back(boundsOf("h" + std::to_string(k)).centre());
      xs.insert(std::lround(slot.back().x));
      ys.insert(std::lround(slot.back().y));
    }
    ASSERT_EQ(xs.size(), static_cast<std::size_t>(side)) << c.popup;
    ASSERT_EQ(ys.size(), static_cast<std::size_t>(side)) << c.popup;
    for (int k = 1; k <= tiles; ++k) {
      const std::string tile = "m" + std::to_string(k);
      std::vector<Mark> own;
      for (const Mark& m : marks)
        if (m.path == tile) own.push_back(m);
      const Bounds tb = boundsOf(tile);
      const Point home = slot[static_cast<std::size_t>(k - 1)];
      const double col =
          static_cast<double>(std::distance(xs.begin(), xs.find(std::lround(home.x))));
      const double row =
          static_cast<double>(std::distance(ys.begin(), ys.find(std::lround(home.y))));
      const double cw = c.picture.width() / side, ch = c.picture.height() / side;
      int same = 0, samples = 0;
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
          const double u = (i + 0.5) / 6, v = (j + 0.5) / 6;
          const Seen onTile = seenAt(own, {tb.left + u * tb.width(), tb.top + v * tb.height()});
          const Seen onClue =
              seenAt(clue, {c.picture.left + (col + u) * cw, c.picture.top + (row + v) * ch});
          ++samples;
          same += onTile.sameAs(onClue) ? 1 : 0;
        }
      EXPECT_GE(same * 10, samples * 9)
          << c.popup << ": tile " << k << " matches its home on the clue at " << same << " of "
          << samples << " points";
    }
  }
}

}  // namespace
}  // namespace et::clue_game3

// Game 2's clue pictures against its locks, from the art. Most of its clues are drawn with the
// very pieces its cells show (trays, icicles, valves, birds, chimes, panes, season tiles), so
// beside reading glyphs these tests compare pictures: a piece of a clue stands for a cell's frame
// when it draws the same shapes in the same colours at the same relative places, at any scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "art_marks.h"
#include "content/game_manifest.h"

namespace et::clue_game2 {
namespace {
using namespace testing;

// One placed child of a clue, flattened into the clue's coordinates.
struct Piece {
  std::vector<Mark> marks;
  Bounds bounds;
};

// The look of a placement on `frame`: the last key at or before it (clue art does not tween).
Keyframe keyOn(const Placement& p, int frame) {
  Keyframe k = p.keys.empty() ? Keyframe{} : p.keys.front();
  for (const Keyframe& key : p.keys)
    if (key.frame <= frame) k = key;
  return k;
}

// What the eye sees: hit areas (no paint, or all but transparent paint) are left out.
bool drawn(const Shape& s) {
  constexpr int kFaint = 8;
  return (s.fill.kind == Fill::Kind::Solid && s.fill.color.a >= kFaint) ||
         s.fill.kind == Fill::Kind::Linear || (s.stroke.width > 0 && s.stroke.color.a >= kFaint) ||
         !s.text.empty();
}

Piece pieceOf(std::vector<Mark> marks, const Matrix& m) {
  Piece p;
  for (Mark& mark : marks) {
    if (!drawn(*mark.shape)) continue;
    mark.toRoot = m * mark.toRoot;
    p.bounds.include(mark.bounds());
    p.marks.push_back(mark);
  }
  return p;
}

Matrix placed(const Placement& p, int frame) {
  const Keyframe k = keyOn(p, frame);
  return Matrix::fromProps(k.x, k.y, k.scaleX, k.scaleY, k.rotation);
}

// Where the symbol `holder` is drawn inside `symbol` on `frame` (the symbol itself: identity).
std::optional<Matrix> findHolder(const SymbolLibrary& lib, const std::string& symbol, int frame,
                                 const std::string& holder, const Matrix& m) {
  if (symbol == holder) return m;
  const Symbol* s = lib.find(symbol);
  if (!s) return std::nullopt;
  for (const Placement& p : s->placements) {
    if (!p.covers(frame) || !keyOn(p, frame).visible || keyOn(p, frame).alpha <= 0) continue;
    if (auto found = findHolder(lib, p.symbol, 1, holder, m * placed(p, frame))) return found;
  }
  return std::nullopt;
}

// The visible children of `holder` (drawn somewhere in `clue` on `frame`) whose centres lie in
// `area`, each a piece, in the clue's coordinates.
std::vector<Piece> piecesOf(const SymbolLibrary& lib, const std::string& clue, int frame,
                            const std::string& holder, const Bounds& area) {
  std::vector<Piece> out;
  const auto at = findHolder(lib, clue, frame, holder, Matrix{});
  const Symbol* s = lib.find(holder);
  if (!at || !s) return out;
  const int holderFrame = holder == clue ? frame : 1;
  for (const Placement& p : s->placements) {
    const Keyframe k = keyOn(p, holderFrame);
    if (!p.covers(holderFrame) || !k.visible || k.alpha <= 0) continue;
    Piece piece = pieceOf(marksOf(lib, p.symbol, 1), *at * placed(p, holderFrame));
    if (!piece.marks.empty() && area.contains(piece.bounds.centre())) out.push_back(piece);
  }
  return out;
}

// Shapes, paints and places relative to the picture's own box, so a copy at another scale or
// place reads the same.
struct Look {
  struct Part {
    std::string what;  // kind, text and paint
    double box[4];     // left, top, width, height in widths of the whole picture
  };
  std::vector<Part> parts;
  bool operator==(const Look& o) const {
    if (parts.size() != o.parts.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].what != o.parts[i].what) return false;
      for (int k = 0; k < 4; ++k)
        if (std::abs(parts[i].box[k] - o.parts[i].box[k]) > 0.005) return false;
    }
    return true;
  }
};

Look lookOf(const std::vector<Mark>& marks) {
  Bounds all;
  for (const Mark& m : marks)
    if (drawn(*m.shape)) all.include(m.bounds());
  const double unit = std::max(1.0, all.width());
  auto colour = [](const Color& c) {
    std::ostringstream o;
    o << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ',' << int(c.a);
    return o.str();
  };
  Look look;
  for (const Mark& m : marks) {
    const Shape& s = *m.shape;
    if (!drawn(s)) continue;
    const Bounds b = m.bounds();
    std::ostringstream what;
    what << int(s.kind) << ' ' << s.text << ' ';
    if (s.fill.kind == Fill::Kind::Solid) what << colour(s.fill.color);
    for (const GradientStop& g : s.fill.stops) what << colour(g.color) << '@' << g.pos << ';';
    if (s.stroke.width > 0) what << '/' << colour(s.stroke.color);
    look.parts.push_back({what.str(),
                          {(b.left - all.left) / unit, (b.top - all.top) / unit, b.width() / unit,
                           b.height() / unit}});
  }
  return look;
}

// For each frame of `cellSymbol`, its look; frame k is entry k - 1.
std::vector<Look> frameLooks(const SymbolLibrary& lib, const std::string& cellSymbol) {
  std::vector<Look> out;
  const Symbol* s = lib.find(cellSymbol);
  for (int f = 1; s && f <= s->totalFrames; ++f)
    out.push_back(lookOf(pieceOf(marksOf(lib, cellSymbol, f), Matrix{}).marks));
  return out;
}

// Indices of `centres` in reading order: rows (within `rowTolerance`) top first, left to right.
std::vector<std::size_t> readingOrder(const std::vector<Point>& centres, double rowTolerance) {
  std::vector<std::size_t> idx(centres.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
    if (std::abs(centres[a].y - centres[b].y) > rowTolerance) return centres[a].y < centres[b].y;
    return centres[a].x < centres[b].x;
  });
  return idx;
}

// The placements `prefix`1, `prefix`2, ... of a lock's symbol, as many as there are.
std::vector<const Placement*> cellsOf(const SymbolLibrary& lib, const std::string& lockSymbol,
                                      const std::string& prefix) {
  std::vector<const Placement*> out;
  for (int n = 1;; ++n) {
    const Placement* p = placementAt(lib, lockSymbol, prefix + std::to_string(n));
    if (!p) return out;
    out.push_back(p);
  }
}

// True when the cells stand in reading order, so a clue read that way lines up with them.
bool cellsInReadingOrder(const std::vector<const Placement*>& cells) {
  std::vector<Point> at;
  for (const Placement* c : cells) at.push_back({c->keys.front().x, c->keys.front().y});
  const auto order = readingOrder(at, 20);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] != i) return false;
  return true;
}

class Game2Clues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    ASSERT_TRUE(content::loadAppArt(ET_ASSETS_DIR, lib_, errors));
  }
  static const Placement* lock(const std::string& holder, const std::string& path) {
    return placementAt(lib_, holder, path);
  }
  static SymbolLibrary lib_;
};
SymbolLibrary Game2Clues::lib_;

enum class Reader { Glyphs, Pictures };

struct CodeClue {
  std::string holder, lock;  // the lock's placement: its path under `holder`
  std::string clue;          // symbol holding the clue picture
  int clueFrame;
  Bounds area;  // where on it the clue is
  Reader reader;
  std::string clueHolder = {};  // the symbol inside `clue` whose children are the clue's pieces
};

TEST_F(Game2Clues, EveryCodeClueShowsItsAnswerInTheCellsFacesInTheCellsOrder) {
  const CodeClue cases[] = {
      {"game2", "pz10", "g2_bg_pg2", 1, Bounds::of(176, 130, 230, 70), Reader::Pictures},
      {"game2", "pz40", "g2_bg_pg3", 1, Bounds::of(50, 124, 210, 64), Reader::Glyphs},
      {"g2_window", "tinlock", "g2_bg_pg3", 1, Bounds::of(254, 0, 172, 96), Reader::Glyphs},
      {"game2", "pz50", "g2_frosty_window", 20, Bounds::of(0, 0, 150, 210), Reader::Pictures,
       "g2_window_view"},
      {"game2", "pz60", "g2_ducks", 36, Bounds::of(-100, -100, 500, 300), Reader::Glyphs},
      {"game2", "vegbed", "g2_window", 3, Bounds::of(272, 210, 332, 100), Reader::Glyphs},
      {"game2", "radiator", "g2_window", 7, Bounds::of(96, 140, 480, 244), Reader::Pictures},
  };
  for (const CodeClue& c : cases) {
    const Placement* lk = lock(c.holder, c.lock);
    ASSERT_NE(lk, nullptr) << c.lock;
    const auto cells = cellsOf(lib_, lk->symbol, "dd");
    const std::vector<int> answer = numbersOf(lk->params.at("answer"));
    ASSERT_EQ(cells.size(), answer.size()) << c.lock;
    EXPECT_TRUE(cellsInReadingOrder(cells)) << c.lock;
    std::vector<int> shown;
    if (c.reader == Reader::Glyphs) {
      const auto faces = cellFaces(lib_, cells.front()->symbol);
      shown = framesShown(faces, glyphsInReadingOrder(marksOf(lib_, c.clue, c.clueFrame), c.area));
    } else {
      const auto looks = frameLooks(lib_, cells.front()->symbol);
      const auto pieces =
          piecesOf(lib_, c.clue, c.clueFrame, c.clueHolder.empty() ? c.clue : c.clueHolder, c.area);
      std::vector<Point> centres;
      for (const Piece& p : pieces) centres.push_back(p.bounds.centre());
      for (std::size_t i : readingOrder(centres, 20)) {
        const auto at = std::find(looks.begin(), looks.end(), lookOf(pieces[i].marks));
        if (at != looks.end()) shown.push_back(static_cast<int>(at - looks.begin()) + 1);
      }
    }
    EXPECT_EQ(shown, answer) << c.lock << " against " << c.clue;
  }
}

// The cells a piece draws: the number of the first cell one of whose frames looks like it.
int cellDrawn(const std::vector<std::vector<Look>>& cellLooks, const Piece& piece) {
  const Look look = lookOf(piece.marks);
  for (std::size_t k = 0; k < cellLooks.size(); ++k)
    if (std::find(cellLooks[k].begin(), cellLooks[k].end(), look) != cellLooks[k].end())
      return static_cast<int>(k) + 1;
  return 0;
}

// A badge: a piece whose only glyph is a whole number.
int badgeNumber(const Piece& piece) {
  std::vector<std::string> texts;
  for (const Mark& m : piece.marks)
    if (m.isGlyph()) texts.push_back(m.shape->text);
  if (texts.size() != 1 || texts[0].empty() ||
      !std::all_of(texts[0].begin(), texts[0].end(),
                   [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) != 0; }))
    return 0;
  return std::stoi(texts[0]);
}

struct OrderClue {
  std::string lock;    // the puzzle's path under game2
  std::string prefix;  // its buttons
  int windowFrame;     // the close-up of the inspection window that shows the order
};

// Order clues draw the buttons themselves with a numbered badge at each: badge n marks the
// button of the n-th press.
TEST_F(Game2Clues, EveryOrderClueNumbersTheButtonsInThePuzzlesOrder) {
  const OrderClue cases[] = {
      {"pz30", "m", 6},
      {"pz70/birds", "mc", 5},
      {"pz20/chimes", "mc", 4},
  };
  for (const OrderClue& c : cases) {
    const Placement* lk = lock("game2", c.lock);
    ASSERT_NE(lk, nullptr) << c.lock;
    std::vector<std::vector<Look>> cellLooks;
    for (const Placement* cell : cellsOf(lib_, lk->symbol, c.prefix))
      cellLooks.push_back(frameLooks(lib_, cell->symbol));
    ASSERT_FALSE(cellLooks.empty()) << c.lock;

    const auto pieces =
        piecesOf(lib_, "g2_window", c.windowFrame, "g2_window", Bounds::of(0, 0, 672, 480));
    std::map<int, int> cellOfBadge;  // badge number -> cell it marks
    std::map<std::size_t, int> badgesOn;
    for (const Piece& badge : pieces) {
      const int n = badgeNumber(badge);
      if (!n) continue;
      double best = 1e9;
      std::size_t nearest = pieces.size();
      // A badge marks the button in its column: the one whose width it stands in, nearest above
      // or below it (or under it).
      const Point a = badge.bounds.centre();
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Bounds& b = pieces[i].bounds;
        if (!cellDrawn(cellLooks, pieces[i]) || a.x < b.left || a.x > b.right) continue;
        const double d = std::max({0.0, b.top - a.y, a.y - b.bottom});
        if (d < best) best = d, nearest = i;
      }
      ASSERT_LT(nearest, pieces.size()) << c.lock << ": badge " << n << " marks no button";
      EXPECT_EQ(cellOfBadge.count(n), 0u) << c.lock << ": two badges " << n;
      cellOfBadge[n] = cellDrawn(cellLooks, pieces[nearest]);
      ++badgesOn[nearest];
    }
    for (const auto& [piece, count] : badgesOn)
      EXPECT_EQ(count, 1) << c.lock << ": a button with " << count << " badges";
    std::vector<int> order;
    for (const auto& [n, cell] : cellOfBadge) order.push_back(cell);
    EXPECT_EQ(order, numbersOf(lk->params.at("order"))) << c.lock;
  }
}

// The seed cabinet's tiles m<k> belong on slots h<k>; the palm house's round window shows each
// tile's picture where its slot lies on the board.
TEST_F(Game2Clues, TheRoundWindowShowsEveryTileOnItsOwnSlot) {
  const Placement* board = lock("game2", "seedcabinet/board");
  ASSERT_NE(board, nullptr);
  const auto tiles = cellsOf(lib_, board->symbol, "m");
  const auto slots = cellsOf(lib_, board->symbol, "h");
  ASSERT_EQ(tiles.size(), std::stoul(board->params.at("tiles")));
  ASSERT_EQ(slots.size(), tiles.size());

  const auto clue = piecesOf(lib_, "g2_bg_pg1", 1, "g2_bg_pg1", Bounds::of(294, 14, 92, 92));
  std::vector<Look> tileLooks;
  for (const Placement* t : tiles) tileLooks.push_back(frameLooks(lib_, t->symbol).front());
  std::vector<const Piece*> shown;
  Bounds clueBox, slotBox;
  for (const Piece& p : clue)
    if (std::count(tileLooks.begin(), tileLooks.end(), lookOf(p.marks))) {
      shown.push_back(&p);
      clueBox.include(p.bounds);
    }
  ASSERT_EQ(shown.size(), tiles.size()) << "the window shows every tile once";
  std::vector<Bounds> slotAt;
  for (const Placement* s : slots) {
    slotAt.push_back(pieceOf(marksOf(lib_, s->symbol, 1), placed(*s, 1)).bounds);
    slotBox.include(slotAt.back());
  }
  auto relative = [](Point p, const Bounds& box) {
    return Point{(p.x - box.left) / box.width(), (p.y - box.top) / box.height()};
  };
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const Point want = relative(slotAt[k].centre(), slotBox);
    const Piece* nearest = nullptr;
    double best = 1e9;
    for (const Piece* p : shown) {
      const Point at = relative(p->bounds.centre(), clueBox);
      const double d = std::hypot(at.x - want.x, at.y - want.y);
      if (d < best) best = d, nearest = p;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(lookOf(nearest->marks), tileLooks[k]) << "slot h" << k + 1;
  }
}

}  // namespace
}  // namespace et::clue_game2

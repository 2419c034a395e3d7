/*
 * Flattens a symbol's art into a list of marks in root coordinates and reads codes back out of it.
 * marksOf walks the symbol tree, glyphsInReadingOrder picks the text inside an area, and
 * framesShown matches that text against the faces from cellFaces to get frame numbers. A test can
 * then compare the result with a lock's answer parsed by numbersOf. Marks point at shapes owned by
 * the library, so the library must outlive them.
 */
#include "art_marks.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace et::testing {

Point Mark::centre() const {
  return bounds().centre();
}

Bounds Mark::bounds() const {
  return toRoot.apply(shape->localBounds());
}

bool Mark::isGlyph() const {
  return shape->kind == ShapeKind::Text || shape->kind == ShapeKind::Emoji;
}

namespace {

void collect(const SymbolLibrary& lib, const Symbol& s, int frame, const Matrix& m,
             const std::string& path, const std::map<std::string, int>& childFrames,
             std::vector<Mark>& out) {
  // A symbol's own shapes go in before its children, which keeps the list bottom first. Code
  // looking for what lies under a glyph can therefore search backwards from it.
  for (const Shape& shape : s.graphics) out.push_back({&shape, m, path});
  for (const Placement& p : s.placements) {
    if (!p.covers(frame)) continue;
    const Symbol* child = lib.find(p.symbol);
    if (!child) continue;
    const Keyframe k = p.keys.empty() ? Keyframe{} : p.lookAt(frame);
    // Leaving a child out here also drops everything below it.
    if (!k.visible || k.alpha <= 0) continue;
    const std::string childPath = path.empty() ? p.name : path + "/" + p.name;
    const auto given = childFrames.find(childPath);
    // The key is the full path, so a nested child is addressed as "a/b" and not as "b".
    const int childFrame = given == childFrames.end() ? 1 : given->second;
    collect(lib, *child, childFrame,
            m * Matrix::fromProps(k.x, k.y, k.scaleX, k.scaleY, k.rotation), childPath, childFrames,
            out);
  }
}

std::vector<std::string> glyphsOf(const std::vector<Mark>& marks) {
  std::vector<std::string> out;
  for (const Mark& m : marks)
    if (m.isGlyph() && !m.shape->text.empty()) out.push_back(m.shape->text);
  return out;
}

}  // namespace

std::vector<Mark> marksOf(const SymbolLibrary& lib, const std::string& symbolName, int frame,
                          const std::vector<std::pair<std::string, int>>& childFrames) {
  std::vector<Mark> out;
  if (const Symbol* s = lib.find(symbolName))
    collect(lib, *s, frame, Matrix{}, "", {childFrames.begin(), childFrames.end()}, out);
  return out;
}

std::vector<std::vector<std::string>> cellFaces(const SymbolLibrary& lib,
                                                const std::string& cellSymbol) {
  const Symbol* s = lib.find(cellSymbol);
  if (!s) return {};
  std::vector<std::vector<std::string>> perFrame;
  for (int f = 1; f <= s->totalFrames; ++f)
    perFrame.push_back(glyphsOf(marksOf(lib, cellSymbol, f)));
  // Multisets keep repeats apart and hold their glyphs sorted, as set_intersection requires.
  // Frames {A, x} and {B, x} leave x as common, so the faces become {A} and {B}. The symbol needs
  // at least one frame.
  std::multiset<std::string> common(perFrame.front().begin(), perFrame.front().end());
  for (const auto& g : perFrame) {
    std::multiset<std::string> here(g.begin(), g.end()), both;
    std::set_intersection(common.begin(), common.end(), here.begin(), here.end(),
                          std::inserter(both, both.begin()));
    common = both;
  }
  // With a single frame every glyph would count as common and the face would come out empty.
  if (s->totalFrames == 1) common.clear();
  for (auto& g : perFrame) {
    // Each frame starts from a new copy, and each common glyph is dropped only as often as it is
    // common: {x, x, A} with one common x keeps x and A.
    std::multiset<std::string> drop = common;
    std::vector<std::string> own;
    for (const std::string& t : g) {
      auto it = drop.find(t);
      if (it != drop.end())
        drop.erase(it);
      else
        own.push_back(t);
    }
    g = own;
  }
  return perFrame;
}

std::vector<std::string> glyphsInReadingOrder(const std::vector<Mark>& marks, const Bounds& area) {
  struct G {
    Point c;
    double h;
    std::string text;
  };
  std::vector<G> gs;
  for (const Mark& m : marks) {
    if (!m.isGlyph() || m.shape->text.empty()) continue;
    const Bounds b = m.bounds();
    if (!area.contains(b.centre())) continue;
    gs.push_back({b.centre(), std::max(1.0, b.height()), m.shape->text});
  }
  std::stable_sort(gs.begin(), gs.end(), [](const G& a, const G& b) { return a.c.y < b.c.y; });
  std::vector<std::vector<G>> rows;
  for (const G& g : gs) {
    // Measured from the row's first glyph, not its last, so a slanting line cannot drift on
    // without end. With a first glyph 20 high at y 100, one at 109 joins the row and one at 111
    // opens the next.
    if (rows.empty() || g.c.y - rows.back().front().c.y > rows.back().front().h / 2)
      rows.emplace_back();
    rows.back().push_back(g);
  }
  std::vector<std::string> out;
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [](const G& a, const G& b) { return a.c.x < b.c.x; });
    for (const G& g : row) out.push_back(g.text);
  }
  return out;
}

std::vector<int> framesShown(const std::vector<std::vector<std::string>>& faces,
                             const std::vector<std::string>& glyphs) {
  std::vector<int> out;
  for (std::size_t i = 0; i < glyphs.size();) {
    int best = 0;
    std::size_t bestLen = 0;
    for (std::size_t f = 0; f < faces.size(); ++f) {
      const auto& face = faces[f];
      if (face.empty() || face.size() <= bestLen || i + face.size() > glyphs.size()) continue;
      if (std::equal(face.begin(), face.end(), glyphs.begin() + static_cast<long>(i))) {
        best = static_cast<int>(f) + 1;
        bestLen = face.size();
      }
    }
    if (best) {
      out.push_back(best);
      i += bestLen;
    } else {
      ++i;
    }
  }
  return out;
}

std::vector<int> numbersOf(const std::string& text) {
  std::vector<int> out;
  std::string t = text;
  // The minus sign is kept so that negative numbers survive: "2x-3" gives 2 and -3.
  for (char& ch : t)
    if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '-') ch = ' ';
  std::istringstream in(t);
  for (int n; in >> n;) out.push_back(n);
  return out;
}

const Placement* placementAt(const SymbolLibrary& lib, const std::string& symbolName,
                             const std::string& path) {
  const Symbol* s = lib.find(symbolName);
  const Placement* found = nullptr;
  std::istringstream parts(path);
  for (std::string name; s && std::getline(parts, name, '/');) {
    found = nullptr;
    for (const Placement& p : s->placements)
      if (p.name == name) {
        found = &p;
        break;
      }
    // A name that is not found ends the loop with found null. The last placement is returned even
    // if its own symbol is not in the library, and an empty path gives null.
    s = found ? lib.find(found->symbol) : nullptr;
  }
  return found;
}

}  // namespace et::testing

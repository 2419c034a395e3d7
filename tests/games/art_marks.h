#pragma once

#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/symbol.h"

namespace et::testing {

// One primitive as the art draws it: the shape, where it lands, and the instance names above it.
struct Mark {
  const Shape* shape = nullptr;
  Matrix toRoot;     // the shape's coordinates to the coordinates of the symbol read
  std::string path;  // instance names from the symbol read down, joined by '/'
  Point centre() const;
  Bounds bounds() const;
  bool isGlyph() const;  // text or emoji
};

// Everything `symbolName` draws on `frame`, bottom first: its children on their first frame (or
// on `childFrames[path]` where given), hidden and transparent children left out.
std::vector<Mark> marksOf(const SymbolLibrary& lib, const std::string& symbolName, int frame,
                          const std::vector<std::pair<std::string, int>>& childFrames = {});

// The glyphs a cell symbol shows on each of its frames that it does not show on every frame:
// entry k-1 is what makes frame k different. Frames that share their glyphs are an art fault.
std::vector<std::vector<std::string>> cellFaces(const SymbolLibrary& lib,
                                                const std::string& cellSymbol);

// The glyphs inside `area`, in reading order: rows (centres within half a glyph of each other),
// top row first, each left to right.
std::vector<std::string> glyphsInReadingOrder(const std::vector<Mark>& marks, const Bounds& area);

// Maps each glyph of `glyphs` that is a cell face to that face's frame; glyphs of no face are
// skipped. A face of several glyphs matches when they follow one another.
std::vector<int> framesShown(const std::vector<std::vector<std::string>>& faces,
                             const std::vector<std::string>& glyphs);

// Whole numbers of a params value: "3 6 2, 4" gives {3, 6, 2, 4}.
std::vector<int> numbersOf(const std::string& text);

// The placement named `path` (names joined by '/') under `symbolName`, or null.
const Placement* placementAt(const SymbolLibrary& lib, const std::string& symbolName,
                             const std::string& path);

}  // namespace et::testing

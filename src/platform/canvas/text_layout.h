#pragma once

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/geometry.h"
#include "platform/graphics.h"

namespace et {

struct TextLine {
  std::string text;
  double x = 0;         // left end
  double baseline = 0;  // y of the baseline
  double width = 0;
};

// Lays a text out in a box the way every backend draws it: broken at spaces to the box width
// (a word wider than the box is broken between characters; no width: no wrapping), at '\n'
// always; each line aligned left, centre or right in the box; the block centred vertically in
// the box, or from its top when the box has no height. Measures with the canvas's own fonts.
std::vector<TextLine> layoutText(Canvas& canvas, const std::string& text, const Font& font,
                                 TextAlign align, double x, double y, double w, double h);

// The area the laid-out lines cover, with room for glyphs that reach past their advance.
Bounds textBounds(Canvas& canvas, const std::vector<TextLine>& lines, const Font& font);

}  // namespace et

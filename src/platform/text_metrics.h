#pragma once

#include <string_view>

namespace et {

// The width `text` takes set in the screen's font (DejaVu Sans) at `fontSize`, in stage pixels.
// The logic measures no text through a canvas, so this sums the font's glyph widths; it errs
// wide, never narrow, so a box sized by it holds its line.
double textWidth(std::string_view text, double fontSize);

}  // namespace et

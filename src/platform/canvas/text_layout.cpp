/*
 * Breaks text into lines that fit a width, places them in a box and measures the area they cover.
 * Each newline-separated paragraph goes through one Breaker, which gathers lines in order;
 * layoutText then turns them into positioned TextLines, from which textBounds builds its box.
 * Widths come from the canvas, so the result depends on its font measurements.
 */
#include "platform/canvas/text_layout.h"

#include <algorithm>

namespace et {
namespace {

// Length of the UTF-8 sequence starting with byte c (1 for stray continuation bytes).
std::size_t charLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

class Breaker {
 public:
  Breaker(Canvas& c, const Font& f, double width) : canvas_(c), font_(f), width_(width) {}

  void paragraph(const std::string& para) {
    std::string line;
    std::size_t pos = 0;
    // `<=` lets an empty paragraph run once and push one empty line, so blank lines keep their
    // height. Leading spaces are lost, as an empty line takes the next word without a separator;
    // inner runs survive.
    while (pos <= para.size()) {
      std::size_t space = para.find(' ', pos);
      if (space == std::string::npos) space = para.size();
      const std::string word = para.substr(pos, space - pos);
      const std::string joined = line.empty() ? word : line + " " + word;
      if (width_ <= 0 || line.empty() || fits(joined)) {
        line = joined;
      } else {
        lines_.push_back(line);
        line = word;
      }
      if (width_ > 0 && !fits(line)) line = breakLong(line);
      pos = space + 1;
    }
    lines_.push_back(line);
  }

  std::vector<std::string> take() { return std::move(lines_); }

 private:
  bool fits(const std::string& s) { return canvas_.measureText(s, font_) <= width_; }

  // Emits the leading pieces of a word too wide for the box; returns the rest.
  std::string breakLong(std::string s) {
    while (!fits(s)) {
      // At least one whole character is taken even if it is too wide, so each pass shortens s and
      // the loop ends.
      std::size_t cut = std::min(charLength(static_cast<unsigned char>(s[0])), s.size());
      while (cut < s.size()) {
        const std::size_t n =
            std::min(cut + charLength(static_cast<unsigned char>(s[cut])), s.size());
        if (!fits(s.substr(0, n))) break;
        cut = n;
      }
      if (cut >= s.size()) break;
      lines_.push_back(s.substr(0, cut));
      s = s.substr(cut);
    }
    return s;
  }

  Canvas& canvas_;
  const Font& font_;
  double width_;
  std::vector<std::string> lines_;
};

}  // namespace

std::vector<TextLine> layoutText(Canvas& canvas, const std::string& text, const Font& font,
                                 TextAlign align, double x, double y, double w, double h) {
  Breaker breaker(canvas, font, w);
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    breaker.paragraph(text.substr(start, nl == std::string::npos ? nl : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  const FontMetrics m = canvas.metrics(font);
  const double lineHeight = m.ascent + m.descent;
  std::vector<std::string> words = breaker.take();
  const double blockHeight = lineHeight * static_cast<double>(words.size());
  // Centres the block in a box with height: y 10, h 100 and three lines of 20 start at 10 + (100 -
  // 60) / 2 = 30. A taller block spills equally above and below.
  double top = h > 0 ? y + (h - blockHeight) / 2 : y;
  std::vector<TextLine> out;
  for (std::string& s : words) {
    TextLine line;
    line.width = canvas.measureText(s, font);
    line.x = x;
    // With w 0 this centres the line on x, and right alignment ends it at x.
    if (align == TextAlign::Centre) line.x += (w - line.width) / 2;
    if (align == TextAlign::Right) line.x += w - line.width;
    line.baseline = top + m.ascent;
    line.text = std::move(s);
    top += lineHeight;
    out.push_back(std::move(line));
  }
  return out;
}

Bounds textBounds(Canvas& canvas, const std::vector<TextLine>& lines, const Font& font) {
  const FontMetrics m = canvas.metrics(font);
  // Room for glyphs that reach past their measured advance or the font's ascent and descent: size
  // 40 adds 10 on each side.
  const double overhang = font.size * 0.25;
  Bounds b;
  for (const TextLine& l : lines) {
    if (l.text.empty()) continue;
    b.include(Bounds{l.x - overhang, l.baseline - m.ascent - overhang, l.x + l.width + overhang,
                     l.baseline + m.descent + overhang});
  }
  return b;
}

}  // namespace et

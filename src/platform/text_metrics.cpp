#include "platform/text_metrics.h"

namespace et {
namespace {

// Widths of DejaVu Sans's glyphs, in ems (printable ASCII from the space); the line's font.
constexpr double kAdvance[95] = {
    .318, .401, .460, .838, .636, .950, .780, .275, .390, .390, .500, .838, .318, .361, .318, .337,
    .636, .636, .636, .636, .636, .636, .636, .636, .636, .636, .337, .337, .838, .838, .838, .531,
    1.0,  .684, .686, .698, .770, .632, .575, .775, .752, .295, .295, .656, .557, .863, .748, .787,
    .603, .787, .695, .635, .611, .732, .684, .989, .685, .611, .685, .390, .337, .390, .838, .500,
    .500, .613, .635, .550, .635, .615, .352, .635, .634, .278, .278, .579, .278, .974, .634, .612,
    .635, .635, .411, .521, .392, .634, .592, .818, .592, .592, .525, .636, .337, .636, .838};
// Anything else (an accented letter, a symbol) is counted as a wide glyph.
constexpr double kOtherAdvance = .8;

}  // namespace

double textWidth(std::string_view text, double fontSize) {
  double ems = 0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127)
      ems += kAdvance[c - 32];
    else if ((c & 0xC0) != 0x80)  // the first byte of a UTF-8 sequence
      ems += kOtherAdvance;
  }
  // A pixel to spare for rounding in the font's hinting.
  return ems * fontSize + 2;
}

}  // namespace et

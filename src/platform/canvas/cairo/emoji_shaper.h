#pragma once

#include <cairo.h>

#include <string>
#include <vector>

typedef struct hb_font_t hb_font_t;

namespace et {

// Turns a string of emoji into the glyphs of one font with HarfBuzz, so sequences such as a
// keycap (digit, U+FE0F, U+20E3), a flag or a joined family become the one glyph the font has
// for them.
class EmojiShaper {
 public:
  explicit EmojiShaper(const std::string& fontPath);
  ~EmojiShaper();
  EmojiShaper(const EmojiShaper&) = delete;
  EmojiShaper& operator=(const EmojiShaper&) = delete;

  // Glyph ids of the font with their origins at size 1, the first pen position at 0, y down.
  std::vector<cairo_glyph_t> shape(const std::string& text) const;

 private:
  hb_font_t* font_ = nullptr;
  double unitsPerEm_ = 1;
};

}  // namespace et

/*
 * Loads one font at construction and turns text into cairo glyphs by shaping it with HarfBuzz. The
 * font's scale equals its units per em, so dividing a shaped position by that number gives
 * coordinates at size 1.
 */
#include "platform/canvas/cairo/emoji_shaper.h"

#include <hb.h>

namespace et {

EmojiShaper::EmojiShaper(const std::string& fontPath) {
  hb_blob_t* blob = hb_blob_create_from_file(fontPath.c_str());
  hb_face_t* face = hb_face_create(blob, 0);
  // The face keeps its own reference to the blob, and the font to the face, so the local
  // references can go early.
  hb_blob_destroy(blob);
  const unsigned upem = hb_face_get_upem(face);
  unitsPerEm_ = upem > 0 ? upem : 1;
  font_ = hb_font_create(face);
  hb_face_destroy(face);
  hb_font_set_scale(font_, static_cast<int>(unitsPerEm_), static_cast<int>(unitsPerEm_));
}

EmojiShaper::~EmojiShaper() {
  hb_font_destroy(font_);
}

std::vector<cairo_glyph_t> EmojiShaper::shape(const std::string& text) const {
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0,
                     static_cast<int>(text.size()));
  hb_buffer_guess_segment_properties(buf);
  hb_shape(font_, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(count);
  double penX = 0, penY = 0;
  for (unsigned i = 0; i < count; ++i) {
    // HarfBuzz's y grows upwards, cairo's downwards.
    glyphs.push_back({info[i].codepoint, (penX + pos[i].x_offset) / unitsPerEm_,
                      -(penY + pos[i].y_offset) / unitsPerEm_});
    // With 1000 units per em, an advance of 1200 puts the next glyph at x 1.2.
    penX += pos[i].x_advance;
    penY += pos[i].y_advance;
  }
  // info and pos point into the buffer, so it must outlive the loop.
  hb_buffer_destroy(buf);
  return glyphs;
}

}  // namespace et

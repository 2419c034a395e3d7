#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/canvas/cairo/cairo_canvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace et {

class EmojiShaper;

// An emoji string shaped into the emoji font's glyphs, at size 1 with the pen starting at 0.
struct EmojiRun {
  std::vector<cairo_glyph_t> glyphs;
  // Ink box of the glyphs: x and y bearing, width, height. Zero size if none.
  cairo_text_extents_t box{};
};

// Owns the FreeType faces and cairo font faces, the scaled fonts used for measuring, and the
// decoded pictures. One per front end; canvases share it.
class CairoResources {
 public:
  explicit CairoResources(FontFiles files);
  ~CairoResources();
  CairoResources(const CairoResources&) = delete;
  CairoResources& operator=(const CairoResources&) = delete;

  // Null when the font file cannot be opened (said once).
  cairo_font_face_t* textFace(bool bold);
  cairo_font_face_t* emojiFace();
  // For measuring in user space, free of any device transform.
  cairo_scaled_font_t* measureFont(const Font& font);
  const cairo_font_options_t* options() const { return options_; }
  // Shaped once per string, then kept.
  const EmojiRun& emojiRun(const std::string& glyph);
  // Null when the picture cannot be had (a file said once; a gone registry entry silently).
  cairo_surface_t* picture(const std::string& source);

 private:
  cairo_font_face_t* openFace(const std::string& path, int loadFlags, cairo_font_face_t*& slot,
                              bool& tried);

  FontFiles files_;
  FT_Library ft_ = nullptr;
  cairo_font_options_t* options_ = nullptr;
  cairo_font_face_t* faces_[3] = {nullptr, nullptr, nullptr};  // regular, bold, emoji
  bool tried_[3] = {false, false, false};
  std::map<std::pair<bool, double>, cairo_scaled_font_t*> measure_;
  std::unique_ptr<EmojiShaper> shaper_;
  std::unordered_map<std::string, EmojiRun> emojiRuns_;
  std::unordered_map<std::string, cairo_surface_t*> pictures_;  // null: failed, not retried
};

}  // namespace et

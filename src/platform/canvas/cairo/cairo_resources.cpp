/*
 * Opens fonts, shapes emoji and decodes pictures on first request, then keeps the results so later
 * requests are lookups. textFace and emojiFace go through openFace, which tries a font file once;
 * measureFont and emojiRun build on those faces. Pictures come from ImageRegistry or from a file,
 * and toSurface turns both into cairo surfaces. Returned pointers are borrowed: this object keeps
 * the reference, and a later measureFont or picture call may release what an earlier one returned.
 */
#include "platform/canvas/cairo/cairo_resources.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/canvas/cairo/emoji_shaper.h"
#include "platform/canvas/cairo/picture_file.h"
#include "platform/image_registry.h"

namespace et {
namespace {

// Counts entries, not bytes, and failed files stored as null count too.
constexpr std::size_t kPictureLimit = 64;
constexpr std::size_t kMeasureFontLimit = 64;
// Emoji extents are taken at this size and divided back, so a glyph 117 wide here is stored as
// 1.17.
constexpr double kEmojiProbeSize = 100;

// The whole line is the key, so the same failure for two different files gives two messages.
void warnOnce(const std::string& line) {
  static std::set<std::string> seen;
  if (seen.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

// Faces outlive every cairo font face made from them, which cairo may keep in its caches past
// our own lifetime, so the library is never closed.
FT_Library freetype() {
  // A static initialiser runs once, so a failed start is remembered as null and not tried again.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      warnOnce("render: cannot start FreeType; no text is drawn");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

// Only the address matters: cairo uses it to tell this user data from others on the same font
// face.
const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) {
  FT_Done_Face(static_cast<FT_Face>(face));
}

// Straight RGBA to cairo's premultiplied native-endian ARGB32.
cairo_surface_t* toSurface(int w, int h, const std::vector<std::uint8_t>& rgba) {
  // The buffer must hold exactly four bytes per pixel, 24 for a 2 x 3 picture; the loop below
  // reads it without further checks.
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // On failure cairo returns an error surface, not null, so the status has to be asked.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards, or
  // it may work from stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, src += 4) {
      const std::uint32_t a = src[3];
      // Adding 127 rounds to the nearest value instead of down: 255 at alpha 128 gives 32767 / 255
      // = 128. The result never exceeds alpha, as premultiplied pixels require.
      const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | pre(src[0]) << 16 | pre(src[1]) << 8 | pre(src[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

CairoResources::CairoResources(FontFiles files) : files_(std::move(files)) {
  options_ = cairo_font_options_create();
  cairo_font_options_set_antialias(options_, CAIRO_ANTIALIAS_GRAY);
  // Unhinted metrics keep text laid out the same at every device size.
  cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_SLIGHT);
}

// Each destroy drops only the reference held here; cairo objects still in use elsewhere live on
// until their last reference goes.
CairoResources::~CairoResources() {
  for (auto& [key, f] : measure_) cairo_scaled_font_destroy(f);
  for (auto& [key, s] : pictures_)
    if (s) cairo_surface_destroy(s);
  for (cairo_font_face_t* f : faces_)
    if (f) cairo_font_face_destroy(f);
  cairo_font_options_destroy(options_);
}

// slot and tried belong together as one face's memory. tried is set before the attempt, so after a
// failure later calls return the still null slot without touching the file again.
cairo_font_face_t* CairoResources::openFace(const std::string& path, int loadFlags,
                                            cairo_font_face_t*& slot, bool& tried) {
  if (tried) return slot;
  tried = true;
  FT_Library lib = freetype();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    warnOnce("render: cannot open font " + path + "; its text is not drawn");
    return nullptr;
  }
  cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, loadFlags);
  // On success cairo owns the FreeType face and closes it through doneFace when the last reference
  // to the font face goes. On failure no callback was attached, so the face is closed by hand,
  // after the font face that uses it.
  if (cairo_font_face_set_user_data(f, &kFaceKey, face, doneFace) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(f);
    FT_Done_Face(face);
    return nullptr;
  }
  slot = f;
  return f;
}

cairo_font_face_t* CairoResources::textFace(bool bold) {
  const int i = bold ? 1 : 0;
  return openFace(bold ? files_.bold : files_.regular, 0, faces_[i], tried_[i]);
}

// FT_LOAD_COLOR makes FreeType load the font's colour bitmaps.
cairo_font_face_t* CairoResources::emojiFace() {
  return openFace(files_.emoji, FT_LOAD_COLOR, faces_[2], tried_[2]);
}

// Fonts are keyed by weight and exact size, so 12 and 12.5 are separate entries. A missing face
// returns null before anything is stored.
cairo_scaled_font_t* CairoResources::measureFont(const Font& font) {
  const auto key = std::make_pair(font.bold, font.size);
  if (auto it = measure_.find(key); it != measure_.end()) return it->second;
  cairo_font_face_t* face = textFace(font.bold);
  if (!face) return nullptr;
  // A full cache is emptied completely, which releases this object's reference to every font
  // handed out so far.
  if (measure_.size() >= kMeasureFontLimit) {
    for (auto& [k, f] : measure_) cairo_scaled_font_destroy(f);
    measure_.clear();
  }
  cairo_matrix_t size, identity;
  cairo_matrix_init_scale(&size, font.size, font.size);
  cairo_matrix_init_identity(&identity);
  cairo_scaled_font_t* f = cairo_scaled_font_create(face, &size, &identity, options_);
  measure_[key] = f;
  return f;
}

// The reference stays good while the map grows, since unordered_map does not move its elements on
// a rehash and no entry is removed here. Without an emoji face an empty run is stored.
const EmojiRun& CairoResources::emojiRun(const std::string& glyph) {
  auto it = emojiRuns_.find(glyph);
  if (it != emojiRuns_.end()) return it->second;
  EmojiRun run;
  if (cairo_font_face_t* face = emojiFace()) {
    if (!shaper_) shaper_ = std::make_unique<EmojiShaper>(files_.emoji);
    run.glyphs = shaper_->shape(glyph);
    // Works on a copy so that run.glyphs keeps its size 1 positions.
    std::vector<cairo_glyph_t> probe = run.glyphs;
    for (cairo_glyph_t& g : probe) {
      g.x *= kEmojiProbeSize;
      g.y *= kEmojiProbeSize;
    }
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kEmojiProbeSize, kEmojiProbeSize);
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* f = cairo_scaled_font_create(face, &size, &identity, options_);
    cairo_text_extents_t& e = run.box;
    cairo_scaled_font_glyph_extents(f, probe.data(), static_cast<int>(probe.size()), &e);
    cairo_scaled_font_destroy(f);
    e.x_bearing /= kEmojiProbeSize;
    e.y_bearing /= kEmojiProbeSize;
    e.width /= kEmojiProbeSize;
    e.height /= kEmojiProbeSize;
    e.x_advance /= kEmojiProbeSize;
    e.y_advance /= kEmojiProbeSize;
  }
  return emojiRuns_[glyph] = std::move(run);
}

cairo_surface_t* CairoResources::picture(const std::string& source) {
  // Registry names are looked up again even on a cache hit, because their owner can withdraw them;
  // file pictures are served from the cache as they are, null included.
  const bool handed = ImageRegistry::isName(source);
  auto it = pictures_.find(source);
  if (it != pictures_.end()) {
    if (!handed || ImageRegistry::find(source)) return it->second;
    // Its owner let it go: so do we.
    if (it->second) cairo_surface_destroy(it->second);
    pictures_.erase(it);
    return nullptr;
  }
  // Clearing also forgets the null entries, so a file that failed earlier gets one more attempt,
  // though warnOnce stays quiet if the message is the same.
  if (pictures_.size() >= kPictureLimit) {
    for (auto& [k, s] : pictures_)
      if (s) cairo_surface_destroy(s);
    pictures_.clear();
  }
  cairo_surface_t* s = nullptr;
  if (handed) {
    // Pictures handed over by code stay with their owner; a gone one is simply not drawn.
    const std::shared_ptr<const ImageData> img = ImageRegistry::find(source);
    // Returns before the store below, so a name that is registered later is still found.
    if (!img) return nullptr;
    s = toSurface(img->width, img->height, img->rgba);
  } else {
    std::string error;
    if (std::optional<ImageData> img = decodePictureFile(source, error)) {
      s = toSurface(img->width, img->height, img->rgba);
    } else {
      warnOnce("render: cannot load image " + source + ": " + error);
    }
  }
  // Null is stored as well, which keeps a broken file from being decoded again on the next
  // request.
  pictures_[source] = s;
  return s;
}

}  // namespace et

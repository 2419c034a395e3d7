/*
 * Draws a stage's tree of display objects through SDL. Each frame walks the tree depth first with
 * an accumulated matrix and alpha. Vector shapes gather as triangles in one shared batch, while
 * text, emoji and images become textured quads from a cache. Painting order is kept by flushing
 * the batch before a textured draw and once more at the end of the frame. Textures are keyed by
 * content and pixel size, stamped with the frame that last used them, and evicted only after
 * drawing is done. The SDL renderer must outlive the object, since the cached textures belong to
 * it.
 */
#include "platform/sdl/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/image_registry.h"
#include "platform/sdl/render/image.h"
#include "platform/sdl/render/mesh.h"
#include "platform/stage.h"

namespace et {
namespace {

using render::Mesh;
using render::Paint;
using render::Rgba;

constexpr int kEmojiStrike = 109;  // the emoji font's only bitmap size
// Larger text is rasterised at this size and stretched by the quad it is drawn on.
constexpr int kMaxTextPx = 512;
constexpr int kMaxTextureSide = 2048;
// Eviction starts above the soft limit and drops entries idle for longer than kTextureIdleFrames.
// Above the hard limit it drops whatever the current frame did not use.
constexpr std::size_t kTextureSoftLimit = 256;
constexpr std::size_t kTextureHardLimit = 1024;
constexpr std::uint64_t kTextureIdleFrames = 30;
constexpr std::size_t kSourceLimit = 64;
constexpr std::size_t kFontLimit = 32;

// One line per distinct problem for the life of the process.
void warnOnce(const std::string& line) {
  static std::set<std::string> seen;
  if (seen.insert(line).second) std::fprintf(stderr, "%s\n", line.c_str());
}

// A library that is already running is reused. Nothing here shuts it down again, so several
// renderers can share it.
bool ensureTtf() {
  if (TTF_WasInit() > 0) return true;
  if (TTF_Init() != 0) {
    warnOnce(std::string("render: cannot start the font library: ") + TTF_GetError());
    return false;
  }
  return true;
}

// The layer's alpha multiplies the colour's own: 128 at alpha 0.5 gives 64. Clamping comes before
// the cast because an out-of-range value would not fit in Uint8.
SDL_Color toSdl(Color c, double alpha) {
  return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(std::clamp(c.a * alpha, 0.0, 255.0)))};
}

// Fixed-width hex, so the colour cannot run into its neighbours in a cache key. Opaque red gives
// "ff0000ff".
std::string colourKey(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

// Length of the transformed local x unit vector, which gives the scale along that axis whatever
// the rotation. axisY does the same for y.
double axisX(const Matrix& m) {
  return std::hypot(m.a, m.b);
}
double axisY(const Matrix& m) {
  return std::hypot(m.c, m.d);
}

// SDL's software rasteriser truncates vertices to whole pixels, and turns two triangles that
// make an unrotated box into a rectangle fill or copy, truncating position and size apart (which
// can lose a row). On whole pixels both are exact, and rounding there keeps shapes centred where
// truncating would pull them up and left.
void roundPositions(SDL_Vertex* v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    v[i].position.x = std::floor(v[i].position.x + 0.5f);
    v[i].position.y = std::floor(v[i].position.y + 0.5f);
  }
}

// At least 1 so a tiny picture still gets a texel; a 5000 px side becomes 2048 and the quad
// stretches it back.
int clampSide(double v) {
  return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxTextureSide);
}

// A copy of a registered picture; nullopt once its entry is gone or when it is malformed.
std::optional<Rgba> handedPicture(const std::string& name) {
  const std::shared_ptr<const ImageData> img = ImageRegistry::find(name);
  if (!img || img->width <= 0 || img->height <= 0 ||
      img->rgba.size() != static_cast<std::size_t>(img->width) * img->height * 4)
    return std::nullopt;
  return Rgba{img->width, img->height, img->rgba};
}

}  // namespace

struct Renderer::Impl {
  struct Cached {
    SDL_Texture* texture = nullptr;  // null: rasterising failed, do not retry
    int w = 0, h = 0;
    // Value of `frame` at the last lookup or store; evict() compares against it.
    std::uint64_t used = 0;
  };

  SDL_Renderer* sdl;
  bool software = false;
  // Width of the faded edge. SDL's software rasteriser puts vertices on whole pixels, moving each
  // up to 0.7 px: a band narrower than twice that can fold over itself, and thin diagonal strips
  // break up. So there edges fade over 1.5 px, strokes keep a solid core at least that wide (or
  // are solid), and no stroke is thinner than 2 px (thinner ones are drawn fainter).
  double feather = 1;
  double strokeMinWidth = 1;
  FontFiles files;
  bool ttf = false;
  // Keyed by bold and pixel size. A null value records a failed open.
  std::map<std::pair<bool, int>, TTF_Font*> textFonts;
  // Kept by path, so a file that failed at one size is not tried again at another.
  std::set<std::string> badFontFiles;
  TTF_Font* emojiFont = nullptr;
  bool emojiTried = false;
  std::unordered_map<std::string, Cached> textures;
  std::unordered_map<std::string, std::optional<Rgba>> sources;  // emoji strikes and images
  // Untextured triangles waiting for flush(), possibly from many shapes and objects.
  Mesh batch;
  // Counts clears, flushed batches and textured draws over the renderer's lifetime, not per frame.
  std::uint64_t calls = 0;
  std::uint64_t frame = 0;

  Impl(SDL_Renderer* r, FontFiles f) : sdl(r), files(std::move(f)), ttf(ensureTtf()) {
    SDL_RendererInfo info;
    software = r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software) {
      feather = 1.5;
      strokeMinWidth = 2;
    }
  }

  ~Impl() {
    for (auto& [key, c] : textures)
      if (c.texture) SDL_DestroyTexture(c.texture);
    closeFonts();
  }

  void closeFonts() {
    // Closing after the font library has been shut down would touch freed state; leak instead.
    if (TTF_WasInit() == 0) {
      textFonts.clear();
      emojiFont = nullptr;
      return;
    }
    for (auto& [key, f] : textFonts)
      if (f) TTF_CloseFont(f);
    textFonts.clear();
    if (emojiFont) TTF_CloseFont(emojiFont);
    emojiFont = nullptr;
    emojiTried = false;
  }

  TTF_Font* openFont(const std::string& path, int px) {
    if (!ttf || badFontFiles.count(path)) return nullptr;
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f) {
      badFontFiles.insert(path);
      warnOnce("render: cannot open font " + path + ": " + TTF_GetError() +
               "; its text is not drawn");
    }
    return f;
  }

  // The returned font is valid until the next call, which may close them all to make room. Text
  // already rasterised is unaffected because its texture holds the pixels.
  TTF_Font* textFont(bool bold, int px) {
    const auto key = std::make_pair(bold, px);
    if (auto it = textFonts.find(key); it != textFonts.end()) return it->second;
    if (textFonts.size() >= kFontLimit) {
      for (auto& [k, f] : textFonts)
        if (f) TTF_CloseFont(f);
      textFonts.clear();
    }
    TTF_Font* f = openFont(bold ? files.bold : files.regular, px);
    textFonts[key] = f;
    return f;
  }

  // The flag is set before the attempt, so a missing emoji font costs one try and later calls
  // return the stored null.
  TTF_Font* emoji() {
    if (!emojiTried) {
      emojiTried = true;
      emojiFont = openFont(files.emoji, kEmojiStrike);
    }
    return emojiFont;
  }

  // Must run before any draw that bypasses the batch, or earlier shapes would end up on top of it.
  // The mesh is emptied afterwards, so the next shape starts at index 0.
  void flush() {
    if (batch.empty()) return;
    if (software) roundPositions(batch.vertices.data(), batch.vertices.size());
    SDL_RenderGeometry(sdl, nullptr, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                       batch.indices.data(), static_cast<int>(batch.indices.size()));
    ++calls;
    batch.clear();
  }

  // A hit also refreshes the stamp that protects the entry from eviction. A returned entry may
  // hold a null texture, meaning rasterising failed earlier.
  Cached* cached(const std::string& key) {
    auto it = textures.find(key);
    if (it == textures.end()) return nullptr;
    it->second.used = frame;
    return &it->second;
  }

  // Takes ownership of the surface and frees it whether or not the upload works. A null surface is
  // stored as a failed entry. Call it only after cached() has missed, since replacing an entry
  // would lose its old texture. The reference survives later insertions because unordered_map does
  // not move its elements.
  Cached& store(const std::string& key, SDL_Surface* surface) {
    Cached c;
    c.used = frame;
    if (surface) {
      c.texture = SDL_CreateTextureFromSurface(sdl, surface);
      if (c.texture) {
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
        c.w = surface->w;
        c.h = surface->h;
      }
      SDL_FreeSurface(surface);
    }
    return textures[key] = c;
  }

  // Runs after the frame is drawn, so textures in use carry the current stamp and survive even the
  // hard limit. Between the limits, an entry last used in frame 70 is kept in frame 100 (70 + 30
  // is not below 100) and dropped in frame 101.
  void evict() {
    if (textures.size() <= kTextureSoftLimit) return;
    const bool hard = textures.size() > kTextureHardLimit;
    for (auto it = textures.begin(); it != textures.end();) {
      const bool idle =
          hard ? it->second.used < frame : it->second.used + kTextureIdleFrames < frame;
      if (idle) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The first character picks the loader: 'E' rasterises the rest as emoji text, anything else
  // loads the rest as a file path. Failures are stored as nullopt, so a bad file is not decoded
  // again while its entry lasts. The pointer is good until a later miss clears the full map, so
  // use it at once.
  const Rgba* source(const std::string& key) {
    auto it = sources.find(key);
    if (it != sources.end()) return it->second ? &*it->second : nullptr;
    if (sources.size() >= kSourceLimit) sources.clear();
    std::optional<Rgba> img;
    if (key[0] == 'E') {
      if (TTF_Font* f = emoji()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, key.c_str() + 1, SDL_Color{255, 255, 255, 255});
        if (s) {
          img = render::fromSurface(s);
          SDL_FreeSurface(s);
        }
      }
    } else {
      std::string error;
      img = render::decodeImageFile(key.substr(1), error);
      if (!img) warnOnce("render: cannot load image " + key.substr(1) + ": " + error);
    }
    if (img && (img->width <= 0 || img->height <= 0)) img.reset();
    auto& slot = sources[key];
    slot = std::move(img);
    return slot ? &*slot : nullptr;
  }

  // The software renderer samples textured triangles at the nearest texel, which leaves turned
  // text and emoji jagged; its rotated copy filters them. Only for turns without skew or mirror.
  bool drawTurned(const Cached& c, const Matrix& m, double x, double y, double w, double h,
                  Uint8 alpha) {
    // Unrotated boxes go back to the quad path, which keeps the whole-pixel snapping done in
    // drawTexture().
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) return false;
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-9 || sy < 1e-9 || m.determinant() <= 0) return false;
    // The dot product of the two transformed axes is zero when they are perpendicular. Comparing
    // it with sx * sy makes the tolerance independent of scale.
    if (std::abs(m.a * m.c + m.b * m.d) > 1e-6 * sx * sy) return false;
    const Point centre = m.apply(Point{x + w / 2, y + h / 2});
    // SDL turns the copy about the centre of `dst`, so the box is laid out unrotated around the
    // transformed centre. A 40x20 box at scale 2 and 30 degrees gives an 80x40 `dst` turned by 30.
    const SDL_FRect dst{static_cast<float>(centre.x - sx * w / 2),
                        static_cast<float>(centre.y - sy * h / 2), static_cast<float>(sx * w),
                        static_cast<float>(sy * h)};
    const double degrees = std::atan2(m.b, m.a) * 180.0 / M_PI;
    flush();
    SDL_SetTextureAlphaMod(c.texture, alpha);
    SDL_RenderCopyExF(sdl, c.texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
    // The texture stays in the cache, so this use's alpha must not remain on it.
    SDL_SetTextureAlphaMod(c.texture, 255);
    ++calls;
    return true;
  }

  // A textured quad over the local box, through the full transform.
  void drawTexture(const Cached& c, const Matrix& m, double x, double y, double w, double h,
                   double alpha) {
    if (!c.texture) return;
    Point p[4] = {m.apply(Point{x, y}), m.apply(Point{x + w, y}), m.apply(Point{x + w, y + h}),
                  m.apply(Point{x, y + h})};
    // Unrotated at texel size: land on whole pixels so the texture is copied 1:1.
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 &&
        std::abs(std::abs(p[1].x - p[0].x) - c.w) < 1 &&
        std::abs(std::abs(p[3].y - p[0].y) - c.h) < 1) {
      // Takes the size from the texture and only the corner from the transform. A 100-texel
      // texture spanning 10.3 to 110.1 lands on 10 to 110. The pairs below keep the corner order,
      // so a mirrored picture stays mirrored.
      const double left = std::round(std::min(p[0].x, p[1].x));
      const double top = std::round(std::min(p[0].y, p[3].y));
      const auto [xa, xb] =
          p[0].x < p[1].x ? std::pair(left, left + c.w) : std::pair(left + c.w, left);
      const auto [ya, yb] = p[0].y < p[3].y ? std::pair(top, top + c.h) : std::pair(top + c.h, top);
      p[0] = {xa, ya};
      p[1] = {xb, ya};
      p[2] = {xb, yb};
      p[3] = {xa, yb};
    }
    const Uint8 a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    if (a == 0) return;
    if (software && drawTurned(c, m, x, y, w, h, a)) return;
    // Same corner order as `p`: top left, top right, bottom right, bottom left of the local box.
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = {static_cast<float>(p[i].x), static_cast<float>(p[i].y)};
      v[i].color = {255, 255, 255, a};
      v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (software) roundPositions(v, 4);
    // This quad has its own texture and cannot join the batch, so pending shapes go out first.
    flush();
    SDL_RenderGeometry(sdl, c.texture, v, 4, idx, 6);
    ++calls;
  }

  // Rasterises at the on-screen pixel size, then places the result in local units. Font size 20 at
  // scale 1.5 gives px 30 and unit 2/3, so a box 200 wide wraps at 300 texels and a surface 150
  // texels wide covers 100 local units.
  void drawText(const Shape& s, const Matrix& m, double alpha) {
    if (s.text.empty() || !(s.fontSize > 0)) return;
    const double scale = axisY(m);
    const int px = std::min(static_cast<int>(std::lround(s.fontSize * scale)), kMaxTextPx);
    if (px < 1) return;
    const double unit = s.fontSize / px;  // local units per texel
    // Without a box width the wrap length is 0, which makes SDL_ttf break at newlines only.
    const int wrap = s.w > 0 ? std::max(1, static_cast<int>(std::lround(s.w / unit))) : 0;
    // Holds all that changes the pixels, with the free-form text last so it cannot imitate another
    // field. The layer's alpha is left out because it is applied when drawing, so a fade reuses
    // one texture.
    const std::string key = "T" + std::to_string(px) + (s.bold ? "b" : "r") +
                            colourKey(s.fill.color) + std::to_string(wrap) + "a" +
                            std::to_string(static_cast<int>(s.align)) + "|" + s.text;
    Cached* c = cached(key);
    if (!c) {
      TTF_Font* f = textFont(s.bold, px);
      if (!f) return;
      // Alignment is a setting on the font, and fonts are shared between texts, so it is set
      // before each rasterising.
      TTF_SetFontWrappedAlign(f, s.align == TextAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                                 : s.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
      const SDL_Color ink = {s.fill.color.r, s.fill.color.g, s.fill.color.b, s.fill.color.a};
      SDL_Surface* surf =
          TTF_RenderUTF8_Blended_Wrapped(f, s.text.c_str(), ink, static_cast<Uint32>(wrap));
      c = &store(key, surf);
    }
    if (!c->texture) return;
    const double lw = c->w * unit, lh = c->h * unit;
    // The surface may be narrower than the box, so the block is aligned as a whole here; the
    // font's setting aligns lines within it. With no box height the text starts at s.y instead of
    // being centred.
    double x0 = s.x;
    if (s.align == TextAlign::Centre) x0 += (s.w - lw) / 2;
    if (s.align == TextAlign::Right) x0 += s.w - lw;
    const double y0 = s.h > 0 ? s.y + (s.h - lh) / 2 : s.y;
    drawTexture(*c, m, x0, y0, lw, lh, alpha);
  }

  // Emoji (keeping the glyph's aspect, centred) and images (filling the box): resampled once to
  // the on-screen size so the quad maps texels about 1:1.
  void drawPicture(const Shape& s, const Matrix& m, double alpha, bool isEmoji) {
    if (s.text.empty() || !(s.w > 0) || !(s.h > 0)) return;
    const std::string srcKey = (isEmoji ? "E" : "I") + s.text;
    // Pictures handed over by code stay with their owner; only their textures are kept here.
    const bool handed = !isEmoji && ImageRegistry::isName(s.text);
    const Rgba* src = handed ? nullptr : source(srcKey);
    if (!src && !handed) return;
    double x0 = s.x, y0 = s.y, lw = s.w, lh = s.h;
    if (isEmoji) {
      // The smaller ratio makes both sides fit. A 120x100 glyph in a 60x60 box gets 0.5, so it
      // covers 60x50 and moves down by 5.
      const double fit = std::min(s.w / src->width, s.h / src->height);
      lw = src->width * fit;
      lh = src->height * fit;
      x0 += (s.w - lw) / 2;
      y0 += (s.h - lh) / 2;
    }
    const double sw = lw * axisX(m), sh = lh * axisY(m);
    if (sw < 0.5 || sh < 0.5) return;
    const int tw = clampSide(sw), th = clampSide(sh);
    // The leading letter separates emoji and images from each other and from text keys, which
    // start with 'T'. A change of on-screen size makes a new entry, and the old one ages out.
    const std::string key =
        srcKey[0] + std::to_string(tw) + "x" + std::to_string(th) + "|" + s.text;
    Cached* c = cached(key);
    if (!c) {
      std::optional<Rgba> copy;
      // The registry is asked only on a texture miss. A missing picture returns without storing a
      // failure, so it is looked up again next time.
      if (handed) {
        copy = handedPicture(s.text);
        if (!copy) return;
        src = &*copy;
      }
      c = &store(key, render::toSurface(render::resample(*src, tw, th)));
    }
    drawTexture(*c, m, x0, y0, lw, lh, alpha);
  }

  void drawShape(const Shape& s, const Matrix& m, double alpha) {
    const double scaleMax = std::max(axisX(m), axisY(m));
    // The square root of the area scale gives one width for all directions: scales of 2 and 8 turn
    // a stroke of 1 into 4 px.
    const double strokePx = s.stroke.width * std::sqrt(std::abs(m.determinant()));
    const SDL_Color ink = toSdl(s.stroke.color, alpha);
    // On the software renderer, strokes under 3 px get hard edges because fades on both sides
    // would leave too little solid core.
    const double strokeFeather = software && strokePx < 2 * feather ? 0 : feather;
    // An opaque outline covers the fill's edge, so the fill reaches a quarter of the outline's
    // width under it, hard-edged: whole-pixel vertices then leave no gap between the two.
    const bool outlined = s.stroke.width > 0 && s.stroke.color.a == 255 && strokePx >= 1;
    const double fillFeather = outlined ? 0 : feather;
    // A 4 px outline grows the fill by 4 / 2 - 0.5 = 1.5 px, half a pixel short of the outline's
    // outer side.
    const double fillGrow = outlined ? std::max(strokePx, strokeMinWidth) / 2 - 0.5 : 0;
    auto toScreen = [&m](std::vector<Point> pts) {
      for (Point& p : pts) p = m.apply(p);
      return pts;
    };
    switch (s.kind) {
      case ShapeKind::Rect:
      case ShapeKind::Ellipse: {
        double x = s.x, y = s.y, w = s.w, h = s.h;
        // Negative sizes are turned into the same box from its other corner: x 10 with w -4
        // becomes x 6 with w 4.
        if (w < 0) {
          x += w;
          w = -w;
        }
        if (h < 0) {
          y += h;
          h = -h;
        }
        const auto outline =
            s.kind == ShapeKind::Rect
                ? render::roundedRectOutline(x, y, w, h, s.radius,
                                             render::arcSegments(s.radius * scaleMax))
                : render::ellipseOutline(x, y, w, h,
                                         4 * render::arcSegments(std::max(w, h) / 2 * scaleMax));
        const auto pts = toScreen(outline);
        const Paint paint = Paint::fromFill(s.fill, m, alpha);
        // Unrotated plain boxes: exact coverage with pixel-aligned quads.
        const bool axisBox = s.kind == ShapeKind::Rect && s.radius * scaleMax < 0.5 &&
                             std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
        // fillAxisBox() draws nothing when it returns false, as for a diagonal gradient, so
        // falling back to the general fill cannot paint the box twice.
        if (!axisBox || !render::fillAxisBox(batch, m.apply(Bounds::of(x, y, w, h)), paint))
          render::fillConvex(batch, pts, paint, fillFeather, fillGrow);
        if (s.stroke.width > 0)
          render::strokePath(batch, pts, true, strokePx, ink, strokeFeather, strokeMinWidth);
        break;
      }
      case ShapeKind::Polygon: {
        const auto pts = toScreen(s.points);
        render::fillPolygon(batch, pts, Paint::fromFill(s.fill, m, alpha), fillFeather, fillGrow);
        if (s.stroke.width > 0)
          render::strokePath(batch, pts, true, strokePx, ink, strokeFeather, strokeMinWidth);
        break;
      }
      case ShapeKind::Line:
        render::strokePath(batch, toScreen(s.points), false, strokePx, ink, strokeFeather,
                           strokeMinWidth);
        break;
      case ShapeKind::Text:
        drawText(s, m, alpha);
        break;
      case ShapeKind::Emoji:
        drawPicture(s, m, alpha, true);
        break;
      case ShapeKind::Image:
        drawPicture(s, m, alpha, false);
        break;
    }
  }

  // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25. It is applied to each shape
  // rather than to the group, so overlapping translucent shapes show through one another. An
  // object's own shapes are drawn before its children, which therefore lie on top.
  void drawObject(const DisplayObject& o, const Matrix& parent, double parentAlpha) {
    if (!o.visible()) return;
    const double alpha = parentAlpha * std::clamp(o.alpha(), 0.0, 1.0);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(alpha > 0)) return;
    const Matrix m = parent * o.localMatrix();
    // A collapsed matrix would show nothing, and Paint::fromFill() needs an invertible one.
    if (!m.invertible()) return;
    for (const Shape& s : o.graphics()) drawShape(s, m, alpha);
    for (const auto& child : o.children()) drawObject(*child, m, alpha);
  }

  void draw(Stage& stage) {
    // Advanced before drawing, so that lookups in this frame get a stamp newer than those of the
    // last one.
    ++frame;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
    SDL_RenderClear(sdl);
    ++calls;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Width and height scale separately, so the stage fills the output even when the proportions
    // differ, stretching if needed.
    const Matrix root{w / Stage::kWidth, 0, 0, h / Stage::kHeight, 0, 0};
    drawObject(stage, root, 1.0);
    flush();
    evict();
  }
};

Renderer::Renderer(SDL_Renderer* sdl, FontFiles fonts)
    : impl_(std::make_unique<Impl>(sdl, std::move(fonts))) {}

Renderer::~Renderer() = default;

void Renderer::draw(Stage& stage) {
  impl_->draw(stage);
}

std::uint64_t Renderer::drawCalls() const {
  return impl_->calls;
}

// The cache keeps ownership. A later draw() may evict these textures, and destroying the renderer
// frees them.
std::vector<SDL_Texture*> Renderer::cachedTextures() const {
  std::vector<SDL_Texture*> out;
  for (const auto& [key, c] : impl_->textures)
    if (c.texture) out.push_back(c.texture);
  return out;
}

// The caller owns the returned surface and must free it. Null means that the surface or its
// renderer could not be created.
SDL_Surface* renderSurface(Stage& stage, int width, int height, const FontFiles& fonts) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    std::fprintf(stderr, "render: cannot create a %dx%d surface: %s\n", width, height,
                 SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  if (!sdl) {
    std::fprintf(stderr, "render: cannot create the software renderer: %s\n", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    // The inner scope destroys the Renderer, and with it the cached textures, before the SDL
    // renderer they belong to goes away.
    Renderer r(sdl, fonts);
    r.draw(stage);
    // SDL may queue draw commands; flushing makes sure the pixels are in the surface before it is
    // returned.
    SDL_RenderFlush(sdl);
  }
  SDL_DestroyRenderer(sdl);
  return surface;
}

// Renders at the stage's own size, so one stage unit is one pixel. Returns false if either
// rendering or writing the PNG fails.
bool writeScreenshot(Stage& stage, const std::string& path) {
  SDL_Surface* surface =
      renderSurface(stage, static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight));
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) std::fprintf(stderr, "screenshot: cannot write %s: %s\n", path.c_str(), SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace et

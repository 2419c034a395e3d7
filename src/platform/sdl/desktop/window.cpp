/*
 * Puts the stage on screen through the window's own SDL surface, painted by cairo. Each present()
 * first has attach() check that the canvas still fits the surface SDL hands out, then lets the
 * frame repaint the damaged rectangles, copies them out of the shadow surface if there is one, and
 * pushes them to the window. A rebuilt canvas sets full_, which makes the next update cover
 * everything. Pointer positions travel the other way, from window to stage coordinates.
 */
#include "platform/sdl/desktop/window.h"

#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <vector>

#include "platform/canvas/cairo/damage_frame.h"
#include "platform/stage.h"

namespace et {

// A width or height of zero or less is replaced by the stage's own, so the division is defined and
// that coordinate comes back unchanged. In a window twice as wide as the stage, x = 100 becomes
// 50.
Point windowToStage(double x, double y, int windowWidth, int windowHeight) {
  const double w = windowWidth > 0 ? windowWidth : Stage::kWidth;
  const double h = windowHeight > 0 ? windowHeight : Stage::kHeight;
  return {x * Stage::kWidth / w, y * Stage::kHeight / h};
}

std::unique_ptr<DesktopWindow> DesktopWindow::create(std::string& error) {
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // The first click on an unfocused window is a click in the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Where the platform has no framebuffer of its own, SDL may back the window surface with a
  // renderer; the software one then, never a GL rasteriser.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "software");
  w->window_ = SDL_CreateWindow("Escape Trio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                kInitialWidth, kInitialHeight,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  // On this and the next early return the destructor runs on a half-built window, which is why it
  // tests each pointer before freeing.
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!w->attach()) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  w->resources_ = makeCairoResources();
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (w->arrow_) SDL_SetCursor(w->arrow_);
  return w;
}

DesktopWindow::~DesktopWindow() {
  // The frame's cairo surface points into the pixels of the shadow or of the window surface, so it
  // goes before either is freed.
  frame_.reset();
  if (shadow_) SDL_FreeSurface(shadow_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (handCursor_) SDL_FreeCursor(handCursor_);
}

bool DesktopWindow::attach() {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) return false;
  // After a resize SDL may hand out a new surface at the old address.
  if (s == surface_ && frame_ && s->pixels == seenPixels_ && frame_->canvas().width() == s->w &&
      frame_->canvas().height() == s->h)
    return true;
  seenPixels_ = s->pixels;
  // The old canvas may draw into the old shadow, so it is dropped first. If a later step fails,
  // frame_ stays null, the early return above cannot match, and the next call tries again.
  frame_.reset();
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  surface_ = s;
  // cairo's 32-bit formats are native-endian 0xAARRGGBB: draw in place when the window's match.
  const bool direct = (s->format->format == SDL_PIXELFORMAT_RGB888 ||
                       s->format->format == SDL_PIXELFORMAT_ARGB8888) &&
                      !SDL_MUSTLOCK(s);
  SDL_Surface* target = s;
  if (!direct) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!shadow_) return false;
    target = shadow_;
  }
  cairo_surface_t* cs =
      cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
                                          CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch);
  if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(cs);
    return false;
  }
  if (!resources_) resources_ = makeCairoResources();
  frame_ = std::make_unique<DamageFrame>(cs, resources_);
  cairo_surface_destroy(cs);  // the frame keeps its own reference
  // The new pixels hold none of the earlier picture, so damage alone would leave gaps.
  full_ = true;
  return true;
}

bool DesktopWindow::present(Stage& stage) {
  if (!attach()) return false;
  const std::vector<PixelRect> rects = frame_->update(stage, full_);
  full_ = false;
  if (rects.empty()) return false;
  std::vector<SDL_Rect> out;
  for (const PixelRect& r : rects) {
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    // Cairo drew into the shadow, so the window surface has to receive the rectangle before it is
    // pushed.
    if (shadow_) SDL_BlitSurface(shadow_, &sr, surface_, &sr);
    out.push_back(sr);
    pixels_ += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h);
  }
  SDL_UpdateWindowSurfaceRects(window_, out.data(), static_cast<int>(out.size()));
  return true;
}

void DesktopWindow::size(int& w, int& h) const {
  w = kInitialWidth;
  h = kInitialHeight;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

Point DesktopWindow::toStage(double x, double y) const {
  int w = 0, h = 0;
  size(w, h);
  return windowToStage(x, y, w, h);
}

void DesktopWindow::setHandCursor(bool hand) {
  if (hand == hand_) return;
  // Recorded even when the cursor could not be created, so handCursor() still reports what was
  // asked for.
  hand_ = hand;
  SDL_Cursor* c = hand ? handCursor_ : arrow_;
  if (c) SDL_SetCursor(c);
}

void SdlDeviceServices::keepAwake(bool on) {
  awake_ = on;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace et

/*
 * Opens the game window with its SDL renderer, painter and cursors, and maps window positions to
 * the stage. create() builds the parts in the order they depend on each other, and the destructor
 * takes the painter, renderer and window down in reverse.
 */
#include "platform/sdl/desktop/window.h"

#include <SDL.h>

#include "platform/sdl/render/renderer.h"
#include "platform/stage.h"

namespace et {

Point windowToStage(double x, double y, int windowWidth, int windowHeight) {
  // A size of zero or less counts as the stage's own size, which gives a scale of 1 instead of a
  // division by zero. In a window 800 wide, x = 400 lands at half of Stage::kWidth.
  const double w = windowWidth > 0 ? windowWidth : Stage::kWidth;
  const double h = windowHeight > 0 ? windowHeight : Stage::kHeight;
  return {x * Stage::kWidth / w, y * Stage::kHeight / h};
}

std::unique_ptr<DesktopWindow> DesktopWindow::create(std::string& error) {
  // Owned from the start: an early return below runs the destructor, which skips the parts that
  // are still null.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // The first click on an unfocused window is a click in the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  w->window_ =
      SDL_CreateWindow("Escape Trio", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kInitialWidth,
                       kInitialHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  // When SDL finds no renderer by its own choice, the software one is tried before giving up.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  w->painter_ = std::make_unique<Renderer>(w->renderer_);
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  if (w->arrow_) SDL_SetCursor(w->arrow_);
  return w;
}

DesktopWindow::~DesktopWindow() {
  painter_.reset();  // its textures belong to the renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (handCursor_) SDL_FreeCursor(handCursor_);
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

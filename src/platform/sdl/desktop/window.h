#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/services.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;

namespace et {

class CairoResources;
class DamageFrame;
class Stage;

// Window coordinates to stage coordinates: the stage fills the window, x and y stretched
// independently.
Point windowToStage(double x, double y, int windowWidth, int windowHeight);

// The game window: 800 x 480 at first, resizable. The stage is painted with cairo straight into
// the window's own surface at the window's pixel size, and only the damaged rectangles are
// pushed to the screen; no SDL renderer and so no GL stack is involved. Needs SDL's video
// subsystem initialised.
class DesktopWindow {
 public:
  static constexpr int kInitialWidth = 800;
  static constexpr int kInitialHeight = 480;

  // Null with `error` when no window can be made.
  static std::unique_ptr<DesktopWindow> create(std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  void size(int& w, int& h) const;

  // Repaints what changed since the last call (everything after requestFullRepaint or a new
  // size) and pushes it to the screen; false when nothing needed pushing.
  bool present(Stage& stage);
  void requestFullRepaint() { full_ = true; }
  // Device pixels pushed to the screen so far.
  std::uint64_t pixelsPushed() const { return pixels_; }
  Point toStage(double x, double y) const;

  // Shows the hand over pressable objects, the arrow elsewhere; only calls SDL on a change.
  void setHandCursor(bool hand);
  bool handCursor() const { return hand_; }

 private:
  DesktopWindow() = default;

  // Rebuilds the canvas when SDL hands out a new surface; false when there is none.
  bool attach();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the window's; SDL owns it
  void* seenPixels_ = nullptr;
  SDL_Surface* shadow_ = nullptr;  // ours, when the window's pixels are not cairo's format
  std::shared_ptr<CairoResources> resources_;
  std::unique_ptr<DamageFrame> frame_;
  bool full_ = true;
  std::uint64_t pixels_ = 0;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* handCursor_ = nullptr;
  bool hand_ = false;
};

// Device services on the desktop: keep-awake through the screen saver; the window always
// stretches the stage and has no context menu, so the other two only take note.
class SdlDeviceServices final : public DeviceServices {
 public:
  void keepAwake(bool on) override;
  void stretchToFit() override { stretched_ = true; }
  void disableFocusAndContextMenu() override { contextMenuOff_ = true; }
  bool awake() const { return awake_; }

 private:
  bool awake_ = false;
  bool stretched_ = false;
  bool contextMenuOff_ = false;
};

}  // namespace et

#pragma once

#include <memory>
#include <string>

#include "platform/geometry.h"
#include "platform/services.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace et {

class Renderer;

// Window coordinates to stage coordinates: the stage fills the window, x and y stretched
// independently.
Point windowToStage(double x, double y, int windowWidth, int windowHeight);

// The game window: 800 x 480 at first, resizable, with its SDL renderer and our drawing code.
// Needs SDL's video subsystem initialised.
class DesktopWindow {
 public:
  static constexpr int kInitialWidth = 800;
  static constexpr int kInitialHeight = 480;

  // Null with `error` when no window or renderer can be made.
  static std::unique_ptr<DesktopWindow> create(std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  Renderer& painter() { return *painter_; }
  void size(int& w, int& h) const;
  Point toStage(double x, double y) const;

  // Shows the hand over pressable objects, the arrow elsewhere; only calls SDL on a change.
  void setHandCursor(bool hand);
  bool handCursor() const { return hand_; }

 private:
  DesktopWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> painter_;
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

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/geometry.h"

union SDL_Event;

namespace et {

class DesktopWindow;
class Runtime;

// Where the loop gets time and events from. Tests put a virtual one in, so idle seconds cost
// no real seconds.
class LoopBackend {
 public:
  virtual ~LoopBackend() = default;
  virtual std::int64_t nowUs() = 0;  // monotonic
  // Waits at most `timeoutMs` for an event (-1: without limit, 0: only looks); true with one.
  virtual bool waitEvent(SDL_Event& event, int timeoutMs) = 0;
};

// Real time and SDL's event queue.
class SdlLoopBackend final : public LoopBackend {
 public:
  std::int64_t nowUs() override;
  bool waitEvent(SDL_Event& event, int timeoutMs) override;
};

// Input the player gave, as the loop handed it to the runtime (for recording).
struct InputRecord {
  enum class Kind { Press, Release, Move, Leave };
  Kind kind;
  Point stage;
  std::int64_t tUs;  // loop time
};

// The desktop event loop. Real time drives the runtime's clock; between events the loop
// sleeps in SDL until the next due event or input, and it draws only when something changed.
class DesktopLoop {
 public:
  // Frame interval while tweens run, so eased motion is drawn between ticks.
  static constexpr std::int64_t kTweenFrameUs = 16667;

  DesktopLoop(Runtime& runtime, DesktopWindow& window, LoopBackend& backend);

  void setInputObserver(std::function<void(const InputRecord&)> fn) { observer_ = std::move(fn); }
  // Until the window is closed.
  void run();
  // For `ms` of loop time; false once the window has been closed.
  bool runFor(double ms);
  // Handles what is waiting and draws if needed, without sleeping.
  void pump();

  bool quitRequested() const { return quit_; }
  std::uint64_t framesPresented() const { return presented_; }
  std::uint64_t wakeUps() const { return wakeUps_; }
  // Time since the loop started, on the runtime clock's scale.
  std::int64_t elapsedUs();

 private:
  // Brings the clock up to now and draws, then sleeps until the next due event, the deadline
  // or input, and handles the input.
  void step(std::optional<std::int64_t> untilUs);
  void settle();
  void handle(const SDL_Event& e);
  void pointer(InputRecord::Kind kind, Point p);
  void drawIfNeeded();
  int timeoutMs(std::optional<std::int64_t> untilUs);

  Runtime& rt_;
  DesktopWindow& window_;
  LoopBackend& backend_;
  std::function<void(const InputRecord&)> observer_;
  std::int64_t originUs_ = 0;
  std::uint64_t drawnSerial_ = 0;
  bool dirty_ = true;  // the first frame is always drawn
  bool quit_ = false;
  std::optional<std::int64_t> finger_;  // the one touch we follow
  std::uint64_t presented_ = 0;
  std::uint64_t wakeUps_ = 0;
};

}  // namespace et

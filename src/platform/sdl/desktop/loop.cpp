/*
 * Drives the runtime from real time and SDL events. Each step() first settles, which advances the
 * runtime clock and draws if needed, then sleeps for as long as timeoutMs() allows and passes
 * waiting events to handle(). Mouse and touch input meet in pointer(), which brings the clock up
 * to date before the runtime sees them. Changes made by input are drawn by the next settle(), so a
 * burst of events costs one frame.
 */
#include "platform/sdl/desktop/loop.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

#include "platform/runtime.h"
#include "platform/sdl/desktop/window.h"

namespace et {

std::int64_t SdlLoopBackend::nowUs() {
  static const double toUs = 1e6 / static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<std::int64_t>(static_cast<double>(SDL_GetPerformanceCounter()) * toUs);
}

bool SdlLoopBackend::waitEvent(SDL_Event& event, int timeoutMs) {
  if (timeoutMs < 0) return SDL_WaitEvent(&event) == 1;
  if (timeoutMs == 0) return SDL_PollEvent(&event) == 1;
  return SDL_WaitEventTimeout(&event, timeoutMs) == 1;
}

// With the backend at 5,000,000 and the clock at 200,000, the origin is 4,800,000 and elapsedUs()
// starts at 200,000, so the clock neither jumps nor stalls.
DesktopLoop::DesktopLoop(Runtime& runtime, DesktopWindow& window, LoopBackend& backend)
    : rt_(runtime), window_(window), backend_(backend) {
  // Line the loop's time up with wherever the clock already stands.
  originUs_ = backend_.nowUs() - rt_.clock().nowUs();
}

std::int64_t DesktopLoop::elapsedUs() {
  return backend_.nowUs() - originUs_;
}

void DesktopLoop::run() {
  while (!quit_) step(std::nullopt);
}

bool DesktopLoop::runFor(double ms) {
  // Adding 0.5 rounds to the nearest microsecond: 16.6667 ms becomes 16,667 rather than 16,666.
  const std::int64_t until = elapsedUs() + static_cast<std::int64_t>(ms * 1000.0 + 0.5);
  while (!quit_ && elapsedUs() < until) step(until);
  // The loop ends at the deadline without running what fell due during the last sleep; this does
  // that and draws it.
  settle();
  return !quit_;
}

void DesktopLoop::pump() {
  SDL_Event e;
  while (!quit_ && backend_.waitEvent(e, 0)) handle(e);
  settle();
}

void DesktopLoop::settle() {
  // The clock goes first so that the frame shows what the due timers changed.
  rt_.clock().advanceToUs(elapsedUs());
  drawIfNeeded();
}

// Picks the earliest of the next clock event, the next tween frame and the caller's deadline. An
// absent time counts as INT64_MAX, so it loses to any real one.
int DesktopLoop::timeoutMs(std::optional<std::int64_t> untilUs) {
  const std::int64_t now = elapsedUs();
  std::optional<std::int64_t> wake = rt_.clock().nextDueUs();
  if (rt_.tweens().active()) wake = std::min(wake.value_or(INT64_MAX), now + kTweenFrameUs);
  if (untilUs) wake = std::min(wake.value_or(INT64_MAX), *untilUs);
  if (!wake) return -1;  // nothing scheduled: sleep until the player does something
  const std::int64_t d = *wake - now;
  // For example, 1,500 us gives 2 ms and 16,667 us gives 17 ms.
  if (d <= 0) return 0;
  // Rounded up: waking a little late is harmless, waking early would spin.
  return static_cast<int>(std::min<std::int64_t>((d + 999) / 1000, INT_MAX / 2));
}

void DesktopLoop::step(std::optional<std::int64_t> untilUs) {
  settle();
  if (quit_) return;
  SDL_Event e;
  const int timeout = timeoutMs(untilUs);
  // Counts the waits that may sleep; a timeout of 0 is only a look at the queue.
  if (timeout != 0) ++wakeUps_;
  if (backend_.waitEvent(e, timeout)) {
    handle(e);
    while (!quit_ && backend_.waitEvent(e, 0)) handle(e);
  }
}

void DesktopLoop::pointer(InputRecord::Kind kind, Point p) {
  // Due timers run before the input, so the input lands at its real time.
  const std::int64_t t = elapsedUs();
  rt_.clock().advanceToUs(t);
  switch (kind) {
    case InputRecord::Kind::Press:
      rt_.pointerPress(p);
      break;
    case InputRecord::Kind::Release:
      rt_.pointerRelease(p);
      break;
    case InputRecord::Kind::Move:
      rt_.pointerMove(p);
      break;
    case InputRecord::Kind::Leave:
      rt_.pointerLeave();
      break;
  }
  // Told after the runtime has handled the input, but with the time taken before it.
  if (observer_) observer_({kind, p, t});
  window_.setHandCursor(rt_.stage().wantsHandCursor());
}

void DesktopLoop::handle(const SDL_Event& e) {
  using K = InputRecord::Kind;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Exposure or resizing leaves the change serial alone, so this flag is what forces the
          // redraw.
          dirty_ = true;
          window_.requestFullRepaint();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointer(K::Leave, {});
          break;
        default:
          break;
      }
      break;
    // The left button only: no context menu, nothing on the others. Mouse events SDL makes up
    // from touches are skipped; the touches themselves come below.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        pointer(e.type == SDL_MOUSEBUTTONDOWN ? K::Press : K::Release,
                window_.toStage(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pointer(K::Move, window_.toStage(e.motion.x, e.motion.y));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window from 0 to 1, so the window size
      // passed here is 1 by 1.
      const Point p = windowToStage(e.tfinger.x, e.tfinger.y, 1, 1);
      if (e.type == SDL_FINGERDOWN) {
        // A second finger is ignored until the followed one lifts; its motion and release fail the
        // id check below.
        if (finger_) break;
        finger_ = e.tfinger.fingerId;
        pointer(K::Press, p);
      } else if (finger_ && *finger_ == e.tfinger.fingerId) {
        if (e.type == SDL_FINGERMOTION) {
          pointer(K::Move, p);
        } else {
          pointer(K::Release, p);
          finger_.reset();
        }
      }
      break;
    }
    default:
      break;
  }
}

void DesktopLoop::drawIfNeeded() {
  // Read before update(), so the step that finishes the last tween is still drawn. The serial is
  // read after it, so it includes what the tweens changed.
  const bool tweening = rt_.tweens().active();
  if (tweening) rt_.tweens().update();
  // Taken before drawing: a change made while drawing is drawn next time.
  const std::uint64_t serial = DisplayObject::changeSerial();
  if (serial != drawnSerial_ || dirty_ || tweening) {
    drawnSerial_ = serial;
    dirty_ = false;
    if (window_.present(rt_.stage())) ++presented_;
  }
  // Objects can move under a still pointer.
  window_.setHandCursor(rt_.stage().wantsHandCursor());
}

}  // namespace et

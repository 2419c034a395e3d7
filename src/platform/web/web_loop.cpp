/*
 * Translates page time into clock time, runs timers and decides when to paint. Input and frames
 * first advance the clock to their page time, so timers that fell due earlier run before them. A
 * frame then updates the tweens, collects the damaged tiles, paints them and returns the wait
 * until the next timer.
 */
#include "platform/web/web_loop.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/damage.h"
#include "platform/canvas/painter.h"
#include "platform/runtime.h"

namespace et {

WebLoop::WebLoop(Runtime& runtime, WebCanvas& canvas, double pageMs)
    : rt_(runtime), canvas_(canvas) {
  realign(pageMs);
}

void WebLoop::realign(double pageMs) {
  // With page time 5000 and the clock at 1200 ms the origin is 3800, so page time 5010 becomes
  // 1210 ms, or 1210000 us.
  originMs_ = pageMs - rt_.clock().now();
}

std::int64_t WebLoop::toClockUs(double pageMs) const {
  return static_cast<std::int64_t>(std::llround((pageMs - originMs_) * 1000.0));
}

double WebLoop::nextDue(double pageMs) const {
  const std::optional<std::int64_t> due = rt_.clock().nextDueUs();
  if (!due) return -1;
  // An overdue event gives 0, not a negative wait, because -1 means that nothing is scheduled.
  return std::max(0.0, static_cast<double>(*due) / 1000.0 - (pageMs - originMs_));
}

double WebLoop::advance(double pageMs) {
  rt_.clock().advanceToUs(toClockUs(pageMs));
  return nextDue(pageMs);
}

void WebLoop::pointer(Input kind, Point p, double pageMs) {
  // Due timers run first, so the input lands at its real time.
  rt_.clock().advanceToUs(toClockUs(pageMs));
  switch (kind) {
    case Input::Press:
      rt_.pointerPress(p);
      break;
    case Input::Release:
      rt_.pointerRelease(p);
      break;
    case Input::Move:
      rt_.pointerMove(p);
      break;
    case Input::Leave:
      rt_.pointerLeave();
      break;
  }
}

bool WebLoop::wantsFrame() {
  if (canvas_.takeRepaintRequest()) full_ = true;
  return full_ || rt_.tweens().active() || DisplayObject::changeSerial() != drawnSerial_;
}

double WebLoop::frame(double pageMs) {
  rt_.clock().advanceToUs(toClockUs(pageMs));
  if (rt_.tweens().active()) rt_.tweens().update();
  // Taken before painting: a change made while painting is painted next time.
  drawnSerial_ = DisplayObject::changeSerial();
  const std::vector<PixelRect> tiles = DamageTracker::collect(rt_.stage(), canvas_, full_);
  full_ = false;
  if (!tiles.empty()) {
    Painter::paintTiles(canvas_, rt_.stage(), tiles);
    canvas_.flush();
    ++painted_;
  }
  return nextDue(pageMs);
}

void WebLoop::resize() {
  full_ = true;
}

}  // namespace et

#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/web/web_canvas.h"

namespace et {

class Runtime;

// The page's event loop seen from the module. Page time (performance.now) drives the runtime's
// clock; the page wakes the loop with a timer for the next due event, with input, and with an
// animation frame only while something is to be drawn (damage pending or tweens running).
class WebLoop {
 public:
  enum class Input { Press = 0, Release = 1, Move = 2, Leave = 3 };

  WebLoop(Runtime& runtime, WebCanvas& canvas, double pageMs);

  // Runs every event due by `pageMs`; the wait until the next one in ms, or -1 for none.
  double advance(double pageMs);
  void pointer(Input kind, Point stage, double pageMs);
  // Advances, paints what is damaged, and hands the frame to the page.
  double frame(double pageMs);
  bool wantsFrame();
  // The page's canvas changed size: everything is painted again.
  void resize();
  // After the clock was run ahead of page time (a script on virtual time): page time goes on
  // from where the clock stands.
  void realign(double pageMs);

  std::uint64_t framesPainted() const { return painted_; }

 private:
  std::int64_t toClockUs(double pageMs) const;
  double nextDue(double pageMs) const;

  Runtime& rt_;
  WebCanvas& canvas_;
  double originMs_ = 0;  // page time at which the clock stood at 0
  std::uint64_t drawnSerial_ = 0;
  bool full_ = true;
  std::uint64_t painted_ = 0;
};

}  // namespace et

/*
 * Checks each script's frame against the clip's length before handing it to the clip, and builds
 * the input lock from two such scripts.
 */
#include "puzzles/frame_scripts.h"

#include "platform/debug_check.h"

namespace et {

void FrameScripts::add(int frame, std::function<void()> fn) {
  const int last = clip_.totalFrames();
  if (frame < 1 || frame > last) {
    debugCheckFailed(owner_ + ": frame " + std::to_string(frame) + " is beyond its " +
                     std::to_string(last) + " frames");
    return;
  }
  clip_.addFrameScript(frame, std::move(fn));
}

void FrameScripts::lockBetween(int lock, int unlock, std::function<Gamevar*()> record) {
  // `record` is called when the frame runs, not at setup, so a null then skips the lock.
  if (lock)
    add(lock, [record] {
      if (Gamevar* r = record()) r->enablefalse();
    });
  if (unlock)
    add(unlock, [record] {
      if (Gamevar* r = record()) r->enabletrue();
    });
}

}  // namespace et

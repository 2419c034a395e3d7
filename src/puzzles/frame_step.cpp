/*
 * Parses a step such as "stopAt 2" and later carries it out on whichever clip the caller passes;
 * empty or malformed text gives a step that tests false and moves nothing.
 */
#include "puzzles/frame_step.h"

#include <vector>

#include "platform/debug_check.h"
#include "puzzles/param_reader.h"
#include "puzzles/precondition.h"

namespace et {

FrameStep FrameStep::parse(const std::string& text, const std::string& owner) {
  FrameStep s;
  const std::vector<std::string> w = splitWords(text);
  if (w.empty()) return s;
  if (w.size() != 2 || (w[0] != "playFrom" && w[0] != "stopAt")) {
    debugCheckFailed(owner + ": a step is 'playFrom N' or 'stopAt N', not '" + text + "'");
    return s;
  }
  s.kind = w[0] == "playFrom" ? Kind::PlayFrom : Kind::StopAt;
  // A word like "3a" can leave 3 in `frame` before it is refused, so the frame is cleared and the
  // word kept as a label.
  if (!parseWholeNumber(w[1], s.frame)) {
    s.frame = 0;
    s.label = w[1];
  }
  return s;
}

void FrameStep::applyTo(Clip& clip) const {
  if (kind == Kind::PlayFrom) {
    label.empty() ? clip.gotoAndPlay(frame) : clip.gotoAndPlay(label);
  } else if (kind == Kind::StopAt) {
    label.empty() ? clip.gotoAndStop(frame) : clip.gotoAndStop(label);
  }
}

}  // namespace et

#pragma once

#include <functional>
#include <string>

#include "platform/clip.h"
#include "state/gamevar.h"

namespace et {

// Frame scripts of one clip, each checked against its frames: a frame beyond them is reported
// for `owner` and gets no script.
class FrameScripts {
 public:
  FrameScripts(Clip& clip, std::string owner) : clip_(clip), owner_(std::move(owner)) {}
  void add(int frame, std::function<void()> fn);
  // The input lock taken on frame `lock` and given back on `unlock` (0: none), while an opening
  // plays out; `record` finds the running game's record, or null.
  void lockBetween(int lock, int unlock, std::function<Gamevar*()> record);

 private:
  Clip& clip_;
  std::string owner_;
};

}  // namespace et

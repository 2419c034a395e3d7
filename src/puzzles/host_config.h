#pragma once

// The hosting params of every puzzle kind, as the host reads them:
//   solved       the solved flag (required), e.g. clickNum2_Corrected or win11click
//   needs        precondition: flags joined by spaces, commas or '&' (absent: none)
//   usesUp       item numbers used up on success, e.g. "8 9"
//   usesUpWith   a partner's solved flag: the items are used up only if it is set too
//   form         split (default) | self | nested
//   host         nested only: popup (default) | selfPopup | none
//   opener       the opener's name (split: sibling of the view; nested popup: sibling of the
//                host); default the view's or host's name without its final '0' (pz40 -> pz4)
//   delay        ms from success to the completion step (default 250)
//   done         the completion step, "playFrom N" or "stopAt N|label": on the clip itself (self,
//                split) or on the host (selfPopup) or the board (none). Default: self and
//                selfPopup "playFrom 3"; split and popup: the opener plays from 2 and the view
//                closes. Given for split, it replaces closing the view.
//   keepZoom     true: success leaves `zoomsvar` set (a view that stays open)
//   solvedFrame  frame number or label shown when the open board is entered already solved
//                (default the last frame)
//   lock, unlock self form: frames that take and release the input lock
//   reward       frame that offers the reward objects (default the last frame)
//   obj, obj1    item numbers of the reward objects `obj` and `obj1` (taken flag t<N>)
//   takenGoesOn  true: once every reward is taken the clip moves on to its last frame

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/frame_step.h"
#include "puzzles/precondition.h"
#include "puzzles/rewards.h"

namespace et {

enum class HostForm { Split, SelfContained, Nested };
enum class NestedIn { Popup, SelfPopup, None };

struct HostConfig {
  HostForm form = HostForm::Split;
  NestedIn nestedIn = NestedIn::Popup;
  std::string solvedFlag;
  Precondition needs;
  std::vector<int> usesUp;
  std::string usesUpWith;
  double delayMs = 250;
  std::string opener;
  FrameStep done;
  bool keepZoom = false;
  std::string solvedFrame;
  int lockFrame = 0;
  int unlockFrame = 0;
  int rewardFrame = 0;
  std::vector<Reward> rewards;
  bool takenGoesOn = false;

  static HostConfig fromParams(const Params& params, const std::string& owner);
  // 2 for views and self-contained clips, 1 for nested boards.
  int boardFrame() const { return form == HostForm::Nested ? 1 : 2; }
};

// "pz40" -> "pz4": the opener that calls up a view or popup named by the pz<K>0 rule.
std::string openerNameFor(const std::string& viewName);

}  // namespace et

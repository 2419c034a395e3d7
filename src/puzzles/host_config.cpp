/*
 * Turns a puzzle's params into one settings record, with defaults for what is absent. The form and
 * host are settled before the completion step, because its default depends on both. An unknown
 * form or host is reported and leaves the split or popup default in place.
 */
#include "puzzles/host_config.h"

#include "platform/debug_check.h"
#include "puzzles/param_reader.h"

namespace et {

HostConfig HostConfig::fromParams(const Params& params, const std::string& owner) {
  const ParamReader p(params, owner);
  HostConfig c;
  c.solvedFlag = p.flagName("solved");
  // An unknown name is reported by `flagName`, so testing `has` keeps it from being reported
  // twice.
  if (c.solvedFlag.empty() && !p.has("solved"))
    debugCheckFailed(owner + ": param 'solved' (the solved flag) is missing");
  c.needs = p.flags("needs");
  c.usesUp = p.numbers("usesUp");
  c.usesUpWith = p.flagName("usesUpWith");
  c.delayMs = p.number("delay", 250);
  const std::string form = p.text("form", "split");
  if (form == "self") {
    c.form = HostForm::SelfContained;
  } else if (form == "nested") {
    c.form = HostForm::Nested;
  } else if (form != "split") {
    debugCheckFailed(owner + ": form is split, self or nested, not '" + form + "'");
  }
  const std::string host = p.text("host", "popup");
  if (host == "selfPopup") {
    c.nestedIn = NestedIn::SelfPopup;
  } else if (host == "none") {
    c.nestedIn = NestedIn::None;
  } else if (host != "popup") {
    debugCheckFailed(owner + ": host is popup, selfPopup or none, not '" + host + "'");
  }
  c.opener = p.text("opener");
  c.done = FrameStep::parse(p.text("done"), owner);
  const bool selfish = c.form == HostForm::SelfContained ||
                       (c.form == HostForm::Nested && c.nestedIn == NestedIn::SelfPopup);
  // A malformed `done` also tests false and gets this default. Frame 3 is the one after the open
  // board on frame 2.
  if (!c.done && selfish) c.done = FrameStep{FrameStep::Kind::PlayFrom, 3, {}};
  c.keepZoom = p.yes("keepZoom");
  c.solvedFrame = p.text("solvedFrame");
  c.lockFrame = p.number("lock", 0);
  c.unlockFrame = p.number("unlock", 0);
  c.rewardFrame = p.number("reward", 0);
  c.rewards = rewardsFrom(p);
  c.takenGoesOn = p.yes("takenGoesOn");
  return c;
}

std::string openerNameFor(const std::string& viewName) {
  // The length test keeps a stem with a number: "pz40" gives "pz4", while "pz0" gives nothing.
  if (viewName.size() > 3 && viewName.back() == '0' && viewName.compare(0, 2, "pz") == 0)
    return viewName.substr(0, viewName.size() - 1);
  return {};
}

}  // namespace et

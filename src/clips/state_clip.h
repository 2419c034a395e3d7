#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clips/pickups.h"

namespace et::clips {

// The frame protocol of scene clips that change once: a closed look on frame 1, a one-shot
// animation from frame 2, an end frame to rest on.
enum class Protocol {
  Animated,      // lock on `lock`, unlock on `unlock`, stop and arm on `end`
  TwoFrame,      // frame 2 is the end frame; no lock
  FrameOneOnly,  // only frame 1 has a step; a started clip plays round to frame 1 and jumps
  Ungated,       // as Animated, but frame 1 never jumps: another clip restores the end state
};

struct StateConfig {
  enum class Kind { State, Slot, Trigger };
  Kind kind = Kind::State;
  std::string gate;        // one flag (State, Trigger)
  std::vector<int> slots;  // slot numbers n: child obj<n>, flag h<n> (Slot)
  Protocol protocol = Protocol::Animated;
  int lock = 0;  // 0: no lock
  int unlock = 0;
  int end = 0;
  int target = 0;  // where a holding gate sends frame 1
  PickupConfig pickups;
  std::string partner;  // sibling sent to `partnerLabel` when the gate holds on frame 1
  std::string partnerLabel;
  std::string placed;                              // child shown on the end frame only
  std::vector<std::pair<int, std::string>> flags;  // set and persisted on entering the frame
  std::vector<std::string> reveals;                // children the end frame shows (checked)
  std::string hotspot;                             // Trigger: the child whose click opens it
};

// Reads and checks a placement's params; problems go to `errors`.
StateConfig readStateConfig(StateConfig::Kind kind, const Params& params, const Symbol& symbol,
                            std::vector<std::string>& errors);
std::vector<Requirement> stateRequirements(const StateConfig& config, const Symbol& symbol);

// StateClip, SlotClip and TriggerClip: one behaviour, three ways of gating and starting.
class StateClip final : public SceneClip {
 public:
  StateClip(Clip& clip, std::string kind, StateConfig config);
  const StateConfig& config() const { return config_; }

 private:
  void frameOne(Gamevar& record);
  bool gateHolds(Gamevar& record);
  void sendPartner();
  void openByClick();
  void endFrame();

  StateConfig config_;
  Pickups pickups_;
  ClickArm hotspot_;
};

std::unique_ptr<Behaviour> makeStateClip(StateConfig::Kind kind, Clip& clip, const Params& params);

}  // namespace et::clips

#pragma once

#include <string>
#include <vector>

#include "clips/clip_params.h"
#include "clips/requirements.h"
#include "clips/scene_clip.h"

namespace et::clips {

// The takeable objects of a holder: children `obj` and `obj1`, each handing out one item.
struct PickupConfig {
  struct Object {
    std::string child;
    int item = 0;
  };
  // Where the holder goes once all its objects are taken: nowhere, the next frame (checked
  // after every take and at arming), or on to its last frame (played after the take, jumped
  // to at arming).
  enum class WhenTaken { Stay, Next, PlayOn };
  std::vector<Object> objects;
  int arm = 0;  // the holder's arm frame
  WhenTaken whenTaken = WhenTaken::Stay;
};

// Params `obj`, `obj1` (item numbers), `arm` (frame or label, default `defaultArm`) and
// `whenTaken` (`next` or `playOn`).
PickupConfig readPickups(ParamReader& in, int defaultArm);
void addPickupRequirements(const PickupConfig& config, int lastFrame,
                           std::vector<Requirement>& out);

class Pickups {
 public:
  // Registers the arm step on the arm frame (and the stop on the last frame for `playOn`).
  Pickups(SceneClip& holder, PickupConfig config);

  // The arm step: hides taken objects, shows and listens to the others.
  void arm();
  const PickupConfig& config() const { return config_; }

 private:
  void take(std::size_t k);
  bool allTaken(const Gamevar& record) const;

  SceneClip& holder_;
  PickupConfig config_;
  std::vector<ClickArm> arms_;
};

}  // namespace et::clips

/*
 * Turns the params of a clip that holds up to two takeable objects into a config, lists what its
 * art must provide, and runs the taking. The holder has to call arm() on the arm frame; that reads
 * the record, hides what is gone and listens on the rest. A click leads to take(), which stores
 * the item as taken, hands it to the game and, once nothing is left, moves the holder on. Both
 * paths ask allTaken(), so a revisit ends on the same frame as a fresh take.
 */
#include "clips/pickups.h"

namespace et::clips {

PickupConfig readPickups(ParamReader& in, int defaultArm) {
  PickupConfig c;
  for (const char* child : {"obj", "obj1"}) {
    // Item 0 stands for no object, so such a child is never listed and `objects` may stay empty.
    const int item = in.number(child, 0, 1, Gamevar::kTaken);
    if (item) c.objects.push_back({child, item});
  }
  c.arm = in.frame("arm", defaultArm);
  const std::string when = in.choice("whenTaken", {"next", "playOn"}, "");
  if (when == "next") c.whenTaken = PickupConfig::WhenTaken::Next;
  if (when == "playOn") c.whenTaken = PickupConfig::WhenTaken::PlayOn;
  if (c.whenTaken != PickupConfig::WhenTaken::Stay) {
    if (c.objects.empty()) in.fail("param 'whenTaken' needs 'obj' or 'obj1'");
    if (c.arm >= in.lastFrame())
      in.fail("param 'whenTaken': the arm frame " + std::to_string(c.arm) +
              " is the last frame; nothing follows it");
  }
  return c;
}

void addPickupRequirements(const PickupConfig& config, int lastFrame,
                           std::vector<Requirement>& out) {
  for (const auto& o : config.objects) out.push_back(Requirement::child(o.child, config.arm));
  // With arm frame 5 and last frame 9 this asks for no stops on 6 to 8; with arm frame 8 nothing
  // lies between, so no requirement is added.
  if (config.whenTaken == PickupConfig::WhenTaken::PlayOn && config.arm + 1 < lastFrame)
    out.push_back(Requirement::noStops(config.arm + 1, lastFrame - 1));
}

Pickups::Pickups(SceneClip& holder, PickupConfig config)
    : holder_(holder), config_(std::move(config)) {
  arms_.resize(config_.objects.size());
  if (config_.objects.empty()) return;
  Clip& clip = holder_.clip();
  if (config_.whenTaken == PickupConfig::WhenTaken::PlayOn)
    clip.addFrameScript(clip.totalFrames(), [&clip] { clip.stop(); });
}

bool Pickups::allTaken(const Gamevar& record) const {
  for (const auto& o : config_.objects)
    if (!record.t[static_cast<std::size_t>(o.item)]) return false;
  // The loop alone would pass an empty list as all taken.
  return !config_.objects.empty();
}

void Pickups::arm() {
  if (config_.objects.empty()) return;
  Gamevar* record = holder_.record();
  if (!record) {
    holder_.report("cannot arm its objects: not inside a running escape game");
    return;
  }
  for (std::size_t k = 0; k < config_.objects.size(); ++k) {
    DisplayObject* obj = holder_.need(config_.objects[k].child);
    if (!obj) continue;
    if (record->t[static_cast<std::size_t>(config_.objects[k].item)]) {
      arms_[k].disarm();
      obj->setVisible(false);
      continue;
    }
    obj->setVisible(true);
    // A takeable item is caught over its whole box, as it is in the inventory.
    obj->setCatchesBox(true);
    arms_[k].arm(*obj, [this, k] { take(k); });
  }
  if (!allTaken(*record)) return;
  Clip& clip = holder_.clip();
  if (config_.whenTaken == PickupConfig::WhenTaken::Next) clip.nextFrame();
  if (config_.whenTaken == PickupConfig::WhenTaken::PlayOn) clip.gotoAndStop(clip.totalFrames());
}

void Pickups::take(std::size_t k) {
  EscapeGame* game = holder_.game();
  Gamevar* record = holder_.record();
  if (!game || !record) return;
  const int item = config_.objects[k].item;
  // The click may end up destroying the clip and this object with it, so the handle is tested
  // before any member is touched again.
  Handle<Clip> self(&holder_.clip());
  holder_.persist(Gamevar::takenName(item));
  game->clickFunction(item);
  if (!self) return;
  // Hide before disarming, because the object is looked up through the arm.
  if (DisplayObject* obj = arms_[k].object()) obj->setVisible(false);
  arms_[k].disarm();
  if (!allTaken(*record)) return;
  Clip& clip = holder_.clip();
  if (config_.whenTaken == PickupConfig::WhenTaken::Next) clip.nextFrame();
  if (config_.whenTaken == PickupConfig::WhenTaken::PlayOn) clip.play();
}

}  // namespace et::clips

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clips/pickups.h"

namespace et::clips {

// A holder of nothing but its objects, armed on frame 1.
class PickupClip final : public SceneClip {
 public:
  PickupClip(Clip& clip, PickupConfig config);

 private:
  Pickups pickups_;
};
PickupConfig readPickupClipConfig(const Params& params, const Symbol& symbol,
                                  std::vector<std::string>& errors);

// Tap to open, tap to close; each full opening sets its flag.
struct ClueViewerConfig {
  std::string hotspot = "m";
  std::string sets;  // the flag set on the open frame
  int open = 0;      // the open frame; lock before and after it
  int last = 0;
};
class ClueViewer final : public SceneClip {
 public:
  ClueViewer(Clip& clip, ClueViewerConfig config);

 private:
  void listen(bool fromStart);
  ClueViewerConfig config_;
  ClickArm hotspot_;
};
ClueViewerConfig readClueViewerConfig(const Params& params, const Symbol& symbol,
                                      std::vector<std::string>& errors);
std::vector<Requirement> clueViewerRequirements(const ClueViewerConfig& c);

// Invisible but clickable; the engine routes a click on it by its instance name.
class HotspotClip final : public SceneClip {
 public:
  explicit HotspotClip(Clip& clip);
};

// Takes no pointer input itself; with `all`, neither do its children.
class InertClip final : public SceneClip {
 public:
  InertClip(Clip& clip, bool children);
};

// Shows the frame numbered by the record's palno.
class PaletteClip final : public SceneClip {
 public:
  static constexpr int kLooks = 5;
  explicit PaletteClip(Clip& clip);
};

// An overlay that plays in, waits for its button, plays out with the input locked and then
// removes itself.
struct IntroOverlayConfig {
  std::string button = "con";
  int wait = 0;
  int last = 0;
};
class IntroOverlay final : public SceneClip {
 public:
  IntroOverlay(Clip& clip, IntroOverlayConfig config);

 private:
  IntroOverlayConfig config_;
  ClickArm button_;
};
IntroOverlayConfig readIntroOverlayConfig(const Params& params, const Symbol& symbol,
                                          std::vector<std::string>& errors);
std::vector<Requirement> introOverlayRequirements(const IntroOverlayConfig& c);

// Stops on frame 1; entering a listed frame sets and persists its flag (clue pictures).
class ClueFrames final : public SceneClip {
 public:
  ClueFrames(Clip& clip, std::vector<std::pair<int, std::string>> flags);
};
std::vector<std::pair<int, std::string>> readClueFramesConfig(const Params& params,
                                                              const Symbol& symbol,
                                                              std::vector<std::string>& errors);

}  // namespace et::clips

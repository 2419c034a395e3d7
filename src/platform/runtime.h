#pragma once

#include <memory>
#include <string>

#include "platform/behaviour.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/services.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/tween.h"

namespace et {

// Everything one run of the display runtime shares: the queue, the tree, the art, the
// behaviours, the services. One per app (and per test).
class Runtime {
 public:
  static constexpr double kFramesPerSecond = 24;

  explicit Runtime(std::uint64_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& clock() { return clock_; }
  Tweener& tweens() { return tweens_; }
  Stage& stage() { return *stage_; }
  SymbolLibrary& library() { return library_; }
  BehaviourRegistry& behaviours() { return behaviours_; }
  RandomSource& random() { return *random_; }
  void setRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }
  Services& services() { return services_; }

  // Creates an instance of `symbol` as the top child of `parent` and runs its frame 1 actions.
  Clip* createChild(DisplayObject& parent, const std::string& symbol, std::string name = {});
  // Replaces the stage's content with one clip of `symbol`.
  Clip* setRoot(const std::string& symbol);

  // Pointer input from a front end: queued as an event turn at the current time and run.
  void pointerPress(Point p);
  void pointerRelease(Point p);
  void pointerMove(Point p);
  void pointerLeave();

  // A clip started playing or a tween started: make sure frames tick.
  void wakeTicks();
  bool ticking() const { return tickScheduled_; }
  std::uint64_t tickCount() const { return tickCount_; }

 private:
  void tick();
  void scheduleTick();
  bool anythingPlaying() const;
  void post(std::function<void()> fn);

  Clock clock_;
  Tweener tweens_;
  SymbolLibrary library_;
  BehaviourRegistry behaviours_;
  std::unique_ptr<RandomSource> random_;
  Services services_;
  std::unique_ptr<Stage> stage_;
  bool tickScheduled_ = false;
  std::uint64_t tickCount_ = 0;  // grid index of the next tick
};

}  // namespace et

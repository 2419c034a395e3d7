#pragma once

#include <functional>
#include <string>

#include "engine/escape_game.h"
#include "platform/clip.h"

namespace et::clips {

// Listens for clicks on one object with a hand cursor. Arming the object it already listens to
// keeps the one listener; arming another drops the old one first.
class ClickArm {
 public:
  ClickArm() = default;
  ~ClickArm() { disarm(); }
  ClickArm(const ClickArm&) = delete;
  ClickArm& operator=(const ClickArm&) = delete;
  ClickArm(ClickArm&& other) noexcept;
  ClickArm& operator=(ClickArm&&) = delete;

  void arm(DisplayObject& obj, std::function<void()> onClick);
  void disarm();
  bool armed() const { return id_ != 0 && obj_; }
  DisplayObject* object() const { return obj_.get(); }

 private:
  Handle<DisplayObject> obj_;
  ListenerId id_ = 0;
};

// Base of the scene object behaviours: reaches the game that holds the clip, its record and
// store, and the input lock; reports art faults as one line each, never crashes.
class SceneClip : public Behaviour {
 public:
  SceneClip(Clip& clip, std::string kind) : Behaviour(clip), kind_(std::move(kind)) {}

  EscapeGame* game() const;
  // The game's record, or null while the engine is not bound to one.
  Gamevar* record() const;
  void persist(const std::string& flag);
  void lockInput();
  void unlockInput();
  // A named child, or null after a debug check.
  DisplayObject* need(const std::string& child) const;
  void report(const std::string& problem) const;
  // Runs `step` at once when the record is there; a clip built before its engine found the
  // game (it sits on the engine's first frame) runs it a moment later, if still on `frame`.
  void withRecord(int frame, std::function<void(Gamevar&)> step);

 private:
  std::string kind_;
};

// Stops on frame 1 and does nothing else: what a clip with unusable params falls back to.
class StoppedClip final : public SceneClip {
 public:
  StoppedClip(Clip& clip, std::string kind);
};

}  // namespace et::clips

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/clock.h"
#include "platform/display_object.h"

namespace et {

enum class Ease { QuadOut, Linear };

inline double applyEase(Ease e, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return e == Ease::Linear ? t : 1 - (1 - t) * (1 - t);
}

struct TweenTo {
  std::optional<double> x{}, y{}, scaleX{}, scaleY{}, rotation{}, alpha{};
  std::optional<bool> visible{};
};

using TweenId = std::uint64_t;

class Tweener {
 public:
  Tweener(Clock& clock, std::function<void()> needTicks)
      : clock_(clock), needTicks_(std::move(needTicks)) {}

  // Moves `obj` to `to` over `seconds`. Properties named here are taken from any tween already
  // running on `obj`. The completion runs at start + duration, after the final values are set,
  // unless the tween was killed, fully overwritten, or `obj` or `owner` died first.
  TweenId to(DisplayObject& obj, double seconds, const TweenTo& to,
             std::function<void()> onComplete = {}, Ease ease = Ease::QuadOut,
             const Lifetime* owner = nullptr);
  void kill(TweenId id);
  void killOf(const DisplayObject& obj);
  bool running(TweenId id) const;
  bool active() const { return !tweens_.empty(); }
  // Where a running tween takes `prop` of `obj`, else the property's value now.
  double settled(const DisplayObject& obj, Prop prop) const;
  // Sets every running tween's values for the clock's current time.
  void update();

 private:
  struct Track {
    Prop prop;
    double from, to;
  };
  struct Tween {
    TweenId id;
    Handle<DisplayObject> target;
    std::int64_t startUs, endUs;
    Ease ease;
    std::vector<Track> tracks;
    std::optional<bool> hideAtEnd;
    TimerId completion = 0;
  };
  void finish(TweenId id, const std::function<void()>& onComplete, std::weak_ptr<void> owner,
              bool hasOwner);

  Clock& clock_;
  std::function<void()> needTicks_;
  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace et

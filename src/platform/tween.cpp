/*
 * Runs property animations on display objects from a shared clock. to() records where each named
 * property starts and ends, takes those properties away from older tweens of the same object and
 * schedules a completion timer. update() then sets the values in between for the clock's current
 * time, while finish(), run by that timer, sets the exact end values and calls back. The list of
 * tweens is the only state they share, and a timer refers to its tween by id, so a tween already
 * dropped from the list is simply not found.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

namespace et {

// At most one tween holds a given property of an object, because to() strips it from the older
// ones, so the first match is the answer.
double Tweener::settled(const DisplayObject& obj, Prop prop) const {
  for (const Tween& tw : tweens_) {
    if (tw.target.get() != &obj) continue;
    for (const Track& t : tw.tracks)
      if (t.prop == prop) return t.to;
  }
  return obj.prop(prop);
}

TweenId Tweener::to(DisplayObject& obj, double seconds, const TweenTo& target,
                    std::function<void()> onComplete, Ease ease, const Lifetime* owner) {
  const TweenId id = nextId_++;
  Tween tw{id, Handle<DisplayObject>(&obj), clock_.nowUs(), 0, ease, {}, std::nullopt, 0};
  // Whole microseconds, so 0.25 s becomes 250000; zero or a negative duration gives 0, and the end
  // values then come from the completion alone.
  const std::int64_t durUs =
      seconds > 0 ? static_cast<std::int64_t>(std::llround(seconds * 1e6)) : 0;
  tw.endUs = tw.startUs + durUs;

  const std::pair<Prop, std::optional<double>> wanted[] = {{kPropX, target.x},
                                                           {kPropY, target.y},
                                                           {kPropScaleX, target.scaleX},
                                                           {kPropScaleY, target.scaleY},
                                                           {kPropRotation, target.rotation},
                                                           {kPropAlpha, target.alpha}};
  // Bit mask of the properties this tween claims; it relies on each Prop being a bit of its own.
  std::uint8_t taken = 0;
  for (const auto& [p, v] : wanted) {
    if (!v) continue;
    // Starts from the value the object has now, so taking over halfway causes no jump: an object
    // at x 40 on its way to 100 sets off from 40.
    tw.tracks.push_back({p, obj.prop(p), *v});
    taken = static_cast<std::uint8_t>(taken | p);
  }
  if (target.visible) taken = static_cast<std::uint8_t>(taken | kPropVisible);

  // The newest tween owns what it names; older ones lose those properties, and die when they
  // have none left (their completion does not run).
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->target.get() != &obj) {
      ++it;
      continue;
    }
    // An older tween on x and alpha that loses x to this one keeps fading alpha, and its
    // completion still runs on time.
    std::erase_if(it->tracks, [taken](const Track& t) { return (t.prop & taken) != 0; });
    // Any new visibility, shown or hidden, cancels an older pending hide; otherwise the end of an
    // old fade-out would hide an object that has just been shown.
    if (taken & kPropVisible) it->hideAtEnd.reset();
    if (it->tracks.empty() && !it->hideAtEnd) {
      clock_.cancel(it->completion);
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }

  // Showing happens at the start, hiding at the end, so a fade-out stays visible while it runs.
  if (target.visible) {
    if (*target.visible)
      obj.setVisible(true);
    else
      tw.hideAtEnd = true;
  }

  std::weak_ptr<void> ownerWatch = owner ? owner->watch() : std::weak_ptr<void>();
  // A weak pointer that was never set also reads as expired, so this flag tells "no owner was
  // given" from "the owner has died".
  const bool hasOwner = owner != nullptr;
  tw.completion = clock_.delay(obj.lifetime(), static_cast<double>(durUs) / 1000.0,
                               [this, id, onComplete = std::move(onComplete), ownerWatch,
                                hasOwner] { finish(id, onComplete, ownerWatch, hasOwner); });
  // Added only after the sweep above, which would otherwise strip the new tween of its own tracks.
  tweens_.push_back(std::move(tw));
  if (durUs > 0) needTicks_();
  return id;
}

void Tweener::finish(TweenId id, const std::function<void()>& onComplete, std::weak_ptr<void> owner,
                     bool hasOwner) {
  auto it =
      std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  // Taken out of the list before any setter or callback runs, since the callback may start or kill
  // tweens and so shift the vector. Inside the callback running(id) is already false.
  Tween tw = std::move(*it);
  tweens_.erase(it);
  DisplayObject* obj = tw.target.get();
  if (!obj) return;
  for (const Track& t : tw.tracks) obj->setProp(t.prop, t.to);
  if (tw.hideAtEnd) obj->setVisible(false);
  // A dead owner only silences the callback; the object has reached its final values by now.
  if (hasOwner && owner.expired()) return;
  if (onComplete) onComplete();
}

// Stops the tween where it stands: no end values, no pending hide and no callback. An id that has
// finished or is unknown does nothing.
void Tweener::kill(TweenId id) {
  auto it =
      std::find_if(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
  if (it == tweens_.end()) return;
  clock_.cancel(it->completion);
  tweens_.erase(it);
}

void Tweener::killOf(const DisplayObject& obj) {
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->target.get() == &obj) {
      clock_.cancel(it->completion);
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Tweener::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

void Tweener::update() {
  const std::int64_t now = clock_.nowUs();
  // Tweens of dead objects go without cancelling their timers; should one still fire, finish()
  // finds no such id and returns.
  std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
  for (Tween& tw : tweens_) {
    DisplayObject* obj = tw.target.get();
    const double span = static_cast<double>(tw.endUs - tw.startUs);
    // The exact final values belong to the completion event; until then stay on the curve.
    if (now >= tw.endUs || span <= 0) continue;
    // With QuadOut, half the time gives 1 - 0.5 * 0.5 = 0.75, so a move from 0 to 200 stands at
    // 150.
    const double k = applyEase(tw.ease, static_cast<double>(now - tw.startUs) / span);
    for (const Track& t : tw.tracks) obj->setProp(t.prop, t.from + (t.to - t.from) * k);
  }
}

}  // namespace et

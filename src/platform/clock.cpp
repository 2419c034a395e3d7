/*
 * Runs timed events on a microsecond clock that moves only while advanceToUs or runUntil is
 * driving it. Public scheduling calls all go through schedule, which files the entry in a map
 * sorted by due time and sequence, and records its key by id so cancel needs no search. runOne
 * takes out the earliest entry, moves time to its due time, calls it and then calls the turn-end
 * hooks.
 */
#include "platform/clock.h"

#include <cmath>

namespace et {
namespace {
std::int64_t toUs(double ms) {
  if (!(ms > 0)) return 0;  // negative and NaN delays run at once
  return static_cast<std::int64_t>(std::llround(ms * 1000.0));
}
}  // namespace

TimerId Clock::schedule(std::int64_t dueUs, Entry entry) {
  const TimerId id = entry.id;
  // A past due time is raised to now, and the rising sequence keeps entries with equal times in
  // scheduling order.
  const Key key{std::max(dueUs, nowUs_), seq_++};
  queue_.emplace(key, std::move(entry));
  index_[id] = key;
  return id;
}

TimerId Clock::delay(const Lifetime& owner, double ms, std::function<void()> fn) {
  return schedule(nowUs_ + toUs(ms), Entry{nextId_++, std::move(fn), owner.watch(), true, 0});
}

TimerId Clock::every(const Lifetime& owner, double ms, std::function<void()> fn) {
  // At least 1, because runOne treats a period of 0 as a one-shot.
  const std::int64_t period = std::max<std::int64_t>(toUs(ms), 1);
  return schedule(nowUs_ + period, Entry{nextId_++, std::move(fn), owner.watch(), true, period});
}

TimerId Clock::post(std::function<void()> fn) {
  return schedule(nowUs_, Entry{nextId_++, std::move(fn), {}, false, 0});
}

TimerId Clock::atUs(std::int64_t dueUs, std::function<void()> fn) {
  return schedule(dueUs, Entry{nextId_++, std::move(fn), {}, false, 0});
}

void Clock::cancel(TimerId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  queue_.erase(it->second);
  index_.erase(it);
}

std::optional<std::int64_t> Clock::nextDueUs() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first.first;
}

bool Clock::runOne(std::int64_t limitUs) {
  while (!queue_.empty()) {
    auto it = queue_.begin();
    if (it->first.first > limitUs) return false;
    const std::int64_t due = it->first.first;
    Entry entry = std::move(it->second);
    queue_.erase(it);
    index_.erase(entry.id);
    if (entry.owned && entry.owner.expired()) continue;  // its owner died: dropped unrun
    nowUs_ = std::max(nowUs_, due);
    if (entry.periodUs > 0) {
      // Re-armed before running so the handler can cancel its own timer.
      Entry next{entry.id, entry.fn, entry.owner, entry.owned, entry.periodUs};
      // The same id goes back in under a new key, so the caller's TimerId stays good across
      // repeats.
      schedule(due + entry.periodUs, std::move(next));
    }
    entry.fn();
    for (auto& fn : turnEnd_) fn();
    return true;
  }
  return false;
}

void Clock::advanceToUs(std::int64_t tUs) {
  while (runOne(tUs)) {
  }
  nowUs_ = std::max(nowUs_, tUs);
}

bool Clock::runUntil(const std::function<bool()>& done, double maxMs) {
  const std::int64_t limit = nowUs_ + toUs(maxMs);
  while (!done()) {
    // Nothing more is due within the limit: time jumps there and done gets one last look.
    if (!runOne(limit)) {
      nowUs_ = std::max(nowUs_, limit);
      return done();
    }
  }
  return true;
}

}  // namespace et

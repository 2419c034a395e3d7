#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/lifetime.h"

namespace et {

using TimerId = std::uint64_t;

// The one event queue: everything (ticks, delays, timers, tween completions, input, network
// completions) runs from here, in (due time, sequence) order, one at a time.
class Clock {
 public:
  // Milliseconds since the clock started.
  double now() const { return static_cast<double>(nowUs_) / 1000.0; }
  std::int64_t nowUs() const { return nowUs_; }

  TimerId delay(const Lifetime& owner, double ms, std::function<void()> fn);
  TimerId every(const Lifetime& owner, double ms, std::function<void()> fn);
  // Unowned event due now (input, network completions).
  TimerId post(std::function<void()> fn);
  // Unowned event at an absolute time in microseconds (the frame ticker).
  TimerId atUs(std::int64_t dueUs, std::function<void()> fn);
  void cancel(TimerId id);
  bool pending(TimerId id) const { return index_.count(id) != 0; }
  std::size_t size() const { return index_.size(); }

  // Runs every event due at or before `tUs` (including ones they schedule within that time),
  // then stands at `tUs`. Never moves backwards.
  void advanceToUs(std::int64_t tUs);
  void runFor(double ms) { advanceToUs(nowUs_ + static_cast<std::int64_t>(ms * 1000.0 + 0.5)); }
  // Steps event by event until `done` holds or `maxMs` have passed; true if it held.
  bool runUntil(const std::function<bool()>& done, double maxMs);
  std::optional<std::int64_t> nextDueUs() const;

  // Runs after every event: where saving commits its turn.
  void onTurnEnd(std::function<void()> fn) { turnEnd_.push_back(std::move(fn)); }

 private:
  struct Entry {
    TimerId id;
    std::function<void()> fn;
    std::weak_ptr<void> owner;
    bool owned = false;
    std::int64_t periodUs = 0;  // > 0: repeating
  };
  using Key = std::pair<std::int64_t, std::uint64_t>;  // due, sequence
  TimerId schedule(std::int64_t dueUs, Entry entry);
  bool runOne(std::int64_t limitUs);

  std::int64_t nowUs_ = 0;
  std::uint64_t seq_ = 0;
  TimerId nextId_ = 1;
  std::map<Key, Entry> queue_;
  std::unordered_map<TimerId, Key> index_;
  std::vector<std::function<void()>> turnEnd_;
};

}  // namespace et

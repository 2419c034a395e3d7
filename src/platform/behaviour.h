#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/events.h"
#include "platform/lifetime.h"

namespace et {

class Clip;
class Runtime;
using Params = std::map<std::string, std::string>;

// Logic attached to a clip by linkage name. The constructor registers frame scripts and
// listeners; the clip's siblings and children may not exist yet, so it must not touch them.
class Behaviour {
 public:
  explicit Behaviour(Clip& clip) : clip_(clip) {}
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  Clip& clip() const { return clip_; }
  Runtime& runtime() const;
  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  void onFrame(int frame, std::function<void()> fn);
  void onFrame(const std::string& label, std::function<void()> fn);
  ListenerId on(PointerType type, PointerListener fn);

 private:
  Clip& clip_;
  Lifetime lifetime_;
};

using BehaviourFactory = std::function<std::unique_ptr<Behaviour>(Clip&, const Params&)>;

class BehaviourRegistry {
 public:
  void add(const std::string& linkage, BehaviourFactory factory);
  bool contains(const std::string& linkage) const { return factories_.count(linkage) != 0; }
  std::unique_ptr<Behaviour> make(const std::string& linkage, Clip& clip,
                                  const Params& params) const;

 private:
  std::map<std::string, BehaviourFactory> factories_;
};

}  // namespace et

/*
 * Forwards a behaviour's calls to its clip and keeps the linkage-to-factory table from which
 * Clip::build() makes behaviours.
 */
#include "platform/behaviour.h"

#include "platform/clip.h"
#include "platform/debug_check.h"

namespace et {

Runtime& Behaviour::runtime() const {
  return clip_.runtime();
}

void Behaviour::onFrame(int frame, std::function<void()> fn) {
  clip_.addFrameScript(frame, std::move(fn));
}

void Behaviour::onFrame(const std::string& label, std::function<void()> fn) {
  clip_.addFrameScript(label, std::move(fn));
}

ListenerId Behaviour::on(PointerType type, PointerListener fn) {
  return clip_.on(type, std::move(fn));
}

void BehaviourRegistry::add(const std::string& linkage, BehaviourFactory factory) {
  // A second add() for the same linkage replaces the earlier factory.
  factories_[linkage] = std::move(factory);
}

std::unique_ptr<Behaviour> BehaviourRegistry::make(const std::string& linkage, Clip& clip,
                                                   const Params& params) const {
  auto it = factories_.find(linkage);
  // The caller gets null here, and Clip::build() then carries on with a clip that has no
  // behaviour.
  if (it == factories_.end()) {
    debugCheckFailed("no behaviour registered for linkage '" + linkage + "'");
    return nullptr;
  }
  return it->second(clip, params);
}

}  // namespace et

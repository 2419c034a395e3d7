/*
 * Keeps a record of each armed object with its listener id, so a later arm or disarm can take
 * exactly that listener off again.
 */
#include "puzzles/arming.h"

namespace et {

void Arming::arm(DisplayObject& obj, PointerType type, std::function<void()> fn) {
  disarm(obj);
  obj.setHandCursor(true);
  const ListenerId id = obj.on(type, [fn = std::move(fn)](PointerEvent&) { fn(); });
  armed_.emplace_back(Handle<DisplayObject>(&obj), id);
}

void Arming::disarmChild(DisplayObject& holder, const std::string& name) {
  if (DisplayObject* c = holder.child(name)) {
    disarm(*c);
    c->setHandCursor(false);
  }
}

void Arming::disarm(DisplayObject& obj) {
  const Handle<DisplayObject> h(&obj);
  for (auto it = armed_.begin(); it != armed_.end();) {
    if (!it->first) {
      // Entries whose object is gone are dropped in passing, which keeps the list short.
      it = armed_.erase(it);
    } else if (it->first == h) {
      obj.off(it->second);
      it = armed_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace et

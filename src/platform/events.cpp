/*
 * Climbs from a pointer event's target to a named object; a null target gives null.
 */
#include "platform/events.h"

#include "platform/display_object.h"

namespace et {

DisplayObject* PointerEvent::namedTarget() const {
  DisplayObject* t = target.get();
  for (DisplayObject* o = t; o; o = o->parent())
    if (!o->name().empty()) return o;
  return t;
}

}  // namespace et

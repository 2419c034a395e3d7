#include "app/demo.h"

#include "platform/runtime.h"

namespace et::app {

bool showDemo(Runtime& runtime, std::string& error) {
  if (!runtime.library().contains("demo")) {
    error = "the art has no symbol 'demo'";
    return false;
  }
  Clip* root = runtime.setRoot("demo");
  if (!root) {
    error = "cannot show symbol 'demo'";
    return false;
  }
  if (DisplayObject* btn = root->child("playbtn")) btn->setHandCursor(true);
  // Listening on the root: the button and spinner are looked up per click, so the timeline
  // may rebuild them.
  Handle<Clip> rootHandle(root);
  root->on(PointerType::Click, [&runtime, rootHandle](PointerEvent& e) {
    Clip* r = rootHandle.get();
    if (!r) return;
    DisplayObject* btn = r->child("playbtn");
    DisplayObject* target = e.target.get();
    if (!btn || !target || !(target == btn || btn->isAncestorOf(target))) return;
    if (Clip* spinner = r->childAs<Clip>("spinner")) spinner->play();
    if (SoundService* sound = runtime.services().sound) sound->play("arrowsnd");
  });
  return true;
}

}  // namespace et::app

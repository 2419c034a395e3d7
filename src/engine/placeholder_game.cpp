/*
 * On frame 1, looks up the page's record and store, writes and flushes the saved mark, resets
 * timeCount and, after a short delay, starts a repeating timer that raises timeCount and that
 * removel() cancels.
 */
#include "engine/placeholder_game.h"

#include "platform/runtime.h"
#include "state/save_store.h"

namespace et {

PlaceholderGame::PlaceholderGame(Clip& clip, Owner owner) : GameEngine(clip) {
  onFrame(1, [this, owner = std::move(owner)] {
    auto [record, store] = owner(this->clip());
    // Without both of them no timer starts.
    if (!record || !store) return;
    record_ = record;
    store->write("saved", "saved");
    store->flush();
    record->stageIns = Handle<DisplayObject>(&this->clip());
    record->timeCount = 0;
    Clock& clock = runtime().clock();
    clock.delay(lifetime(), 10, [this, &clock] {
      timer_ = clock.every(lifetime(), 1000, [this] { ++record_->timeCount; });
    });
  });
}

void PlaceholderGame::removel() {
  runtime().clock().cancel(timer_);
  if (SoundService* s = runtime().services().sound) s->stopAll();
}

}  // namespace et

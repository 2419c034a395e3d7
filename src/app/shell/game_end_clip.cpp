#include "app/shell/game_end_clip.h"

#include <charconv>
#include <sstream>

#include "app/shell/hint_buttons.h"
#include "engine/escape_game.h"
#include "platform/debug_check.h"

namespace et {
namespace {

int toInt(const Params& p, const char* key, int fallback) {
  auto it = p.find(key);
  if (it == p.end()) return fallback;
  int v = fallback;
  // from_chars leaves v alone when no number can be read or it overflows, so the fallback stands.
  // Text after the digits is ignored: "12x" gives 12.
  std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
  return v;
}

std::vector<std::string> list(const Params& p, const char* key) {
  std::vector<std::string> out;
  auto it = p.find(key);
  if (it == p.end()) return out;
  std::stringstream in(it->second);
  // Empty parts are dropped, so "a,,b" gives two entries. Spaces are kept as part of an entry.
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

}  // namespace

GameEndClip::GameEndClip(Clip& clip, AppContext& ctx, const Params& params)
    : Behaviour(clip), ctx_(ctx) {
  lock_ = toInt(params, "lock", 2);
  reset_ = toInt(params, "reset", 0);
  gameover_ = toInt(params, "gameover", 0);
  done_ = list(params, "done");
  for (const std::string& s : list(params, "slots")) {
    int n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    if (n > 0) slots_.push_back(n);
  }
  if (auto it = params.find("opener"); it != params.end()) opener_ = it->second;
  if (auto it = params.find("popup"); it != params.end()) popup_ = it->second;

  const int last = clip.totalFrames();
  onFrame(1, [this] { firstFrame(); });
  onFrame(lock_, [this] {
    EscapeGame* e = engine();
    if (!e) return;
    e->record().enablefalse();
    // The ending has the whole screen: the panel keeps only its empty column, and the page's
    // hint buttons do not lie over it.
    e->panel().emptyForEnding();
    if (DisplayObject* page = e->clip().parent()) hideHintButtons(*page);
  });
  // Registered before the game-over step, so a clip that does both on one frame resets first.
  if (reset_ > 0)
    onFrame(reset_, [this] {
      if (EscapeGame* e = engine()) {
        e->record().resets();
        e->store().clear();
      }
    });
  if (gameover_ > 0)
    onFrame(gameover_, [this] {
      if (EscapeGame* e = engine()) {
        e->record().gameover = true;
        e->store().write("gameover", true);
      }
    });
  onFrame(last, [this] { lastFrame(); });
}

GameEndClip::~GameEndClip() {
  if (tap_) ctx_.rt.stage().off(tap_);
}

void GameEndClip::lastFrame() {
  clip().stop();
  if (EscapeGame* e = engine()) e->removel();
  // The last picture and its words stay for a while, or until a tap, before the page goes.
  ctx_.rt.clock().delay(lifetime(), kHoldMs, [this] { leave(); });
  // Left on the next turn: leaving destroys this clip, and the stage is still dispatching.
  tap_ = ctx_.rt.stage().on(PointerType::Press, [this](PointerEvent&) {
    ctx_.rt.clock().delay(lifetime(), 0, [this] { leave(); });
  });
}

void GameEndClip::leave() {
  if (left_) return;
  left_ = true;
  Clip* root = ctx_.appRoot.get();
  if (!root) return;
  const bool all = ctx_.records[1].gameover && ctx_.records[2].gameover && ctx_.records[3].gameover;
  // Leaving the page destroys this clip: nothing may follow the jump.
  root->gotoAndStop(all ? "cong" : "emp");
}

EscapeGame* GameEndClip::engine() const {
  return engineOf(clip());
}

bool GameEndClip::done() const {
  EscapeGame* e = engine();
  // An empty list must not count as done: the loop would find nothing unset, and the ending would
  // start as soon as the clip appeared.
  if (!e || done_.empty()) return false;
  for (const std::string& f : done_)
    if (!e->record().flag(f)) return false;
  return true;
}

void GameEndClip::firstFrame() {
  clip().stop();
  EscapeGame* e = engine();
  if (!e) return;
  for (int n : slots_) {
    DisplayObject* slot = clip().child("obj" + std::to_string(n));
    if (!slot) {
      debugCheckFailed(clip().path() + ": no slot obj" + std::to_string(n));
      continue;
    }
    // The bound is tested first, so h is not indexed beyond kUsed; slots above it stay hidden.
    slot->setVisible(n <= Gamevar::kUsed && e->record().h[static_cast<std::size_t>(n)]);
  }
  // Shown again after the last task was done (the scene was left, or the run continued): the
  // ending plays again, so the game can always be finished.
  if (done()) {
    clip().gotoAndPlay(2);
    return;
  }
  if (opener_.empty()) return;
  DisplayObject* button = clip().child(opener_);
  if (!button) {
    debugCheckFailed(clip().path() + ": no opener " + opener_);
    return;
  }
  button->setHandCursor(true);
  // Engine and popup are looked up at the press, not when the handler is set, and both must exist
  // before anything changes.
  button->on(PointerType::Press, [this](PointerEvent&) {
    EscapeGame* game = engine();
    DisplayObject* p = clip().child(popup_);
    Clip* view = p ? p->asClip() : nullptr;
    if (!game || !view) return;
    game->zoomsvar = true;
    view->gotoAndStop(2);
  });
}

// Works from the params alone, with no clip needed: slots "3,5" with opener "btn" gives obj3, obj5
// and btn.
std::vector<std::string> GameEndClip::requiredChildren(const Params& params) {
  std::vector<std::string> out;
  for (const std::string& s : list(params, "slots")) out.push_back("obj" + s);
  if (auto it = params.find("opener"); it != params.end()) out.push_back(it->second);
  if (auto it = params.find("popup"); it != params.end()) out.push_back(it->second);
  return out;
}

}  // namespace et

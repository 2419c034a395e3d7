#include "app/shell/hint_buttons.h"

#include <algorithm>

#include "app/shell/app_prefs.h"
#include "app/shell/game_host.h"
#include "engine/escape_game.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "platform/text_metrics.h"

namespace et {
namespace {

// Under the caption line, clear of the panel on the right (it starts at x 681).
constexpr double kCentreX = 340;
constexpr double kTop = 56;
constexpr double kBottom = 474;
constexpr double kWidth = 560;
constexpr double kFontSize = 16;
constexpr double kPad = 14;
constexpr double kLineHeight = 22;

Shape panelBox(double h) {
  return roundedBox(-kWidth / 2, 0, kWidth, h, 12, {30, 26, 44, 235}, {{255, 214, 110, 255}, 2});
}

Shape panelText(const std::string& text, double h) {
  return textIn(text, -kWidth / 2 + kPad, 8, kWidth - 2 * kPad, h - 16, kFontSize,
                {255, 248, 230, 255}, TextAlign::Centre);
}

Shape ring(const Bounds& b) {
  return roundedBox(b.left - 5, b.top - 5, b.width() + 10, b.height() + 10, 10, {255, 236, 150, 46},
                    {{255, 226, 120, 220}, 3});
}

bool shownAll(const DisplayObject* o) {
  for (; o; o = o->parent())
    if (!o->visible() || o->scaleX() == 0 || o->scaleY() == 0) return false;
  return true;
}

// A press at the centre of `o` reaches it (not covered, not switched off).
bool reachable(Stage& stage, DisplayObject& o) {
  const Bounds b = o.globalBounds();
  if (b.empty() || b.right < 0 || b.bottom < 0 || b.left > 800 || b.top > 480) return false;
  for (const DisplayObject* t = stage.hitTest(b.centre()); t; t = t->parent())
    if (t == &o) return true;
  return false;
}

bool pressable(const DisplayObject& o) {
  return o.handCursor() || o.hasListeners(PointerType::Press) || o.hasListeners(PointerType::Click);
}

void collect(DisplayObject& o, std::vector<DisplayObject*>& out, bool top) {
  if (!top && o.name() == "inventary") return;
  if (!o.visible()) return;
  if (!top && pressable(o)) {
    out.push_back(&o);
    return;  // one ring for the object, not for each of its parts
  }
  for (const auto& c : o.children()) collect(*c, out, false);
}

// The object at an engine-relative path ("pz50/board"), or null.
DisplayObject* underEngine(EscapeGame& e, const std::string& path) {
  DisplayObject* o = &e.clip();
  for (std::size_t at = 0; o && at != std::string::npos;) {
    const std::size_t slash = path.find('/', at);
    o = o->child(path.substr(at, slash == std::string::npos ? slash : slash - at));
    at = slash == std::string::npos ? slash : slash + 1;
  }
  return o;
}

// The tile board of a solve step while its close-up shows it, else null.
const DisplayObject* boardOf(EscapeGame& e, const hints::Step& s) {
  if (s.linkage != "SwapPuzzle" && s.linkage != "AdjacentSwapPuzzle") return nullptr;
  const DisplayObject* o = underEngine(e, s.object);
  return o && shownAll(o) ? o : nullptr;
}

std::string codeNow(EscapeGame& e, const hints::Step& s);

// Whether the step is done in what is open now, or nothing is open. Anything else wants the open
// close-up closed first.
bool insideOpenCloseUp(EscapeGame& e, const hints::Step& s) {
  if (e.windowOpen()) {
    const Clip* w = e.window();
    return s.windowFrame && w && w->currentFrame() == s.windowFrame;
  }
  if (!e.zoomsvar) return true;
  const DisplayObject* o = s.kind == hints::StepKind::Solve ? underEngine(e, s.object) : nullptr;
  if (!o || !shownAll(o)) return false;
  // A board of its own view or clip rests closed on its frame 1; a nested one exists only open.
  const Clip* c = const_cast<DisplayObject*>(o)->asClip();
  return hints::paramOf(s.params, "form", "split") == "nested" || !c || c->currentFrame() != 1;
}

std::string codeNow(EscapeGame& e, const hints::Step& s) {
  if (s.linkage != "CodePuzzle") return {};
  DisplayObject* board = underEngine(e, s.object);
  if (!board || !shownAll(board)) return {};
  const std::string prefix = hints::paramOf(s.params, "prefix", "dd");
  std::vector<int> now;
  for (std::size_t k = 1; k <= hints::numbersOf(hints::paramOf(s.params, "answer")).size(); ++k) {
    DisplayObject* cell = board->child(prefix + std::to_string(k));
    Clip* c = cell ? cell->asClip() : nullptr;
    if (!c) return {};
    now.push_back(c->currentFrame());
  }
  return hints::codeHint(s, now);
}

}  // namespace

void hideHintButtons(DisplayObject& page) {
  for (const char* shown : {"hintpanel", "revealglow"})
    if (DisplayObject* o = page.child(shown)) o->setVisible(false);
  for (const auto& c : page.children())
    if (Clip* b = c->asClip();
        b && (b->behaviourAs<HintButton>() || b->behaviourAs<RevealButton>()))
      b->setVisible(false);
}

EscapeGame* pageEngine(Clip& clip, int* game) {
  DisplayObject* parent = clip.parent();
  Clip* hostClip = parent ? parent->asClip() : nullptr;
  GameHost* host = hostClip ? hostClip->behaviourAs<GameHost>() : nullptr;
  if (!host) return nullptr;
  if (game) *game = host->game();
  DisplayObject* g = hostClip->child("gameMc");
  Clip* c = g ? g->asClip() : nullptr;
  EscapeGame* e = c ? c->behaviourAs<EscapeGame>() : nullptr;
  // Once the ending has wiped the run there is nothing left to hint at or show.
  return e && e->bound() && !e->record().gameover ? e : nullptr;
}

namespace {

std::unique_ptr<hints::ProgressModel> modelOf(EscapeGame& e) {
  std::vector<std::string> errors;
  return std::make_unique<hints::ProgressModel>(
      hints::ProgressModel::build(e.data(), e.runtime().library(), e.clip().symbol().name, errors));
}

}  // namespace

namespace {

// With a lock's close-up open, what to do for that lock: the lock itself, or a step that brings
// what it still waits for (its clue). Null when nothing possible now leads to it.
const hints::Step* forOpenLock(EscapeGame& e, const hints::ProgressModel& m,
                               const std::string& scene) {
  if (!e.zoomsvar && !e.windowOpen()) return nullptr;
  const Gamevar& rec = e.record();
  for (const hints::Step& lock : m.steps()) {
    if (lock.kind != hints::StepKind::Solve || !m.useful(lock, rec)) continue;
    if (!insideOpenCloseUp(e, lock)) continue;
    if (m.possible(lock, rec, scene)) return &lock;
    for (const hints::Step* t : m.available(rec, scene)) {
      if (!m.useful(*t, rec)) continue;
      for (const std::string& f : lock.needs)
        if (!hints::ProgressModel::holds(rec, f) &&
            std::find(t->gives.begin(), t->gives.end(), f) != t->gives.end())
          return t;
    }
  }
  return nullptr;
}

}  // namespace

HintButton::HintButton(Clip& clip, AppContext& ctx) : Behaviour(clip), ctx_(ctx) {
  clip.setHandCursor(true);
  on(PointerType::Press, [this](PointerEvent&) { ask(); });
}

void HintButton::ask() {
  int game = 0;
  EscapeGame* e = pageEngine(clip(), &game);
  if (!e) return;
  if (!model_) model_ = modelOf(*e);
  const std::string scene = e->clip().currentLabel();
  // A player looking at a lock asks about that lock first.
  const hints::Step* s = forOpenLock(*e, *model_, scene);
  if (!s) s = model_->next(e->record(), scene);
  std::string text;
  if (!s) {
    const std::string& end = model_->goalScene();
    const std::string& where = e->data().text.sceneName(end);
    text = !model_->finished(e->record()) ? "Nothing more to find from here."
           : scene == end || where.empty()
               ? "You have done it: the way out is open."
               : "You have done it: the way out is open in " + where + ". Go there.";
  } else {
    level_ = s->id == step_ ? std::min(level_ + 1, 2) : 0;
    step_ = s->id;
    const hints::Hint h = hints::hintFor(*model_, *s, e->data().text, e->record(), scene);
    text = h.levels[static_cast<std::size_t>(level_)];
    // On an open tile board the last level names the next swap, read from the board.
    if (level_ == 2 && insideOpenCloseUp(*e, *s)) {
      if (const DisplayObject* board = boardOf(*e, *s)) {
        std::string error;
        if (auto swaps = hints::solvingSwaps(*board, *s, error); swaps && !swaps->empty())
          text = hints::swapHint(*swaps);
      }
      // On a code board whose symbols have moved, the presses from where they stand.
      if (const std::string live = codeNow(*e, *s); !live.empty()) text = live;
    }
    if (!insideOpenCloseUp(*e, *s)) text = "Close this close-up first. " + text;
    if (level_ < 2) text += " (Press the bulb again for more.)";
  }
  if (StoreProvider* stores = ctx_.rt.services().stores) AppPrefs(*stores).countHint(game);

  if (DisplayObject* old = panel_.get(); old && old->parent()) old->parent()->destroyChild(old);
  runtime().clock().cancel(hide_);
  // Wrapping at spaces leaves each row a little short of the box, hence the tenth to spare.
  const double lines =
      std::max(1.0, std::ceil(textWidth(text, kFontSize) / (kWidth - 2 * kPad) * 1.1));
  const double h = lines * kLineHeight + 16;
  auto obj = std::make_unique<DisplayObject>("hintpanel");
  obj->addShape(panelBox(h));
  obj->addShape(panelText(text, h));
  // Over an open close-up the line goes to the bottom, off the board it talks about.
  obj->setPosition(kCentreX, e->zoomsvar || e->windowOpen() ? kBottom - h : kTop);
  obj->setMouseEnabled(false);
  obj->setMouseChildren(false);
  DisplayObject* host = clip().parent();
  panel_ = Handle<DisplayObject>(host->addChild(std::move(obj)));
  hide_ = runtime().clock().delay(lifetime(), kShowMs, [this] {
    if (DisplayObject* o = panel_.get())
      if (DisplayObject* p = o->parent()) p->destroyChild(o);
  });
}

std::string HintButton::showing() const {
  const DisplayObject* o = panel_.get();
  return o ? textOf(*o) : std::string();
}

RevealButton::RevealButton(Clip& clip, AppContext&) : Behaviour(clip) {
  clip.setHandCursor(true);
  on(PointerType::Press, [this](PointerEvent&) { reveal(); });
  Stage& stage = runtime().stage();
  press_ = stage.on(PointerType::Press, [this](PointerEvent& e) { onStagePress(e); });
  auto cancel = [this](PointerEvent&) { runtime().clock().cancel(longPress_); };
  release_ = stage.on(PointerType::Release, cancel);
  leave_ = stage.on(PointerType::Leave, cancel);
}

RevealButton::~RevealButton() {
  Stage& stage = runtime().stage();
  stage.off(press_);
  stage.off(release_);
  stage.off(leave_);
}

void RevealButton::onStagePress(PointerEvent& e) {
  runtime().clock().cancel(longPress_);
  EscapeGame* g = pageEngine(clip());
  if (!g || !g->clip().mouseChildren()) return;
  // Only a press on the scene itself, where nothing answers it.
  DisplayObject* t = e.target.get();
  bool inGame = false;
  for (DisplayObject* o = t; o; o = o->parent()) {
    if (pressable(*o) && o != &runtime().stage()) return;
    if (o == &g->clip()) inGame = true;
  }
  if (!inGame) return;
  longPress_ = runtime().clock().delay(lifetime(), kLongPressMs, [this] { reveal(); });
}

void RevealButton::reveal() {
  int game = 0;
  EscapeGame* e = pageEngine(clip(), &game);
  if (!e) return;
  if (!model_) model_ = modelOf(*e);
  Stage& stage = runtime().stage();
  std::vector<DisplayObject*> found;
  collect(e->clip(), found, true);
  // Targets that take an item held now.
  const std::string scene = e->clip().currentLabel();
  for (const hints::Step& s : model_->steps()) {
    if (s.kind != hints::StepKind::Drop || !model_->conditionsHold(s, e->record())) continue;
    const bool here = s.scene.empty() ? e->windowOpen() : s.scene == scene && !e->windowOpen();
    if (!here) continue;
    DisplayObject* o = underEngine(*e, hints::dropTarget(s, e->record()));
    if (o && std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
  }
  ringed_.clear();
  auto glow = std::make_unique<DisplayObject>("revealglow");
  for (DisplayObject* o : found) {
    const bool target = !pressable(*o);
    if (!shownAll(o->parent()) || (!target && !reachable(stage, *o))) continue;
    const Bounds b = o->globalBounds();
    if (b.empty()) continue;
    ringed_.push_back(b);
    glow->addShape(ring(b));
  }
  glow->setMouseEnabled(false);
  glow->setMouseChildren(false);
  DisplayObject* host = clip().parent();
  if (DisplayObject* old = host->child("revealglow")) host->destroyChild(old);
  DisplayObject* shown = host->addChild(std::move(glow));
  Handle<DisplayObject> keep(shown);
  runtime().tweens().to(
      *shown, kGlowSeconds, TweenTo{.alpha = 0.0},
      [keep] {
        if (DisplayObject* o = keep.get())
          if (DisplayObject* p = o->parent()) p->destroyChild(o);
      },
      Ease::QuadOut, &lifetime());
}

}  // namespace et

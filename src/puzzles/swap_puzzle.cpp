/*
 * Runs a board where two picked tiles trade places, and supplies the dealing, naming and gliding
 * helpers that other boards share. Entry clears the pick and draws a new order if shuffled; the
 * host then has armTiles place and arm the tiles. The first press stores a pick in temp_, the
 * second starts Movefunc, which locks input and glides, and tweenf later checks the board and
 * unlocks.
 */
#include "puzzles/swap_puzzle.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "platform/debug_check.h"
#include "platform/runtime.h"
#include "puzzles/param_reader.h"

namespace et {
namespace {

constexpr double kSwapSeconds = 0.2;
constexpr double kCheckMs = 201;  // just after the glide ends, so the check sees tiles at rest
constexpr double kPickedAlpha = 0.55;

}  // namespace

void shuffle(std::vector<int>& list, RandomSource& random) {
  for (std::size_t i = list.size(); i-- > 0;) {
    // For i = 3 and a random value of 0.5, j is floor(4 * 0.5) = 2, so entries 3 and 2 trade
    // places.
    auto j = static_cast<std::size_t>(std::floor(static_cast<double>(i + 1) * random.next()));
    if (j > i) j = i;  // a source that breaks its [0, 1) promise must not reach past i
    std::swap(list[i], list[j]);
  }
}

std::vector<int> dealOrder(int n, RandomSource& random) {
  // A negative count gives an empty order instead of a huge unsigned size.
  std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
  std::iota(order.begin(), order.end(), 1);
  shuffle(order, random);
  return order;
}

std::string numbered(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

void dealTiles(Clip& board, const std::vector<int>& order, const std::string& owner) {
  for (std::size_t k = 1; k <= order.size(); ++k) {
    DisplayObject* t = board.child(numbered("m", static_cast<int>(k)));
    // With order {3, 1, 2}, m1 goes to h3, m2 to h1 and m3 to h2.
    DisplayObject* s = board.child(numbered("h", order[k - 1]));
    if (!t || !s) {
      debugCheckFailed(owner + ": no tile m" + std::to_string(k) + " or slot h" +
                       std::to_string(order[k - 1]) + " to deal");
      continue;
    }
    t->setPosition(s->x(), s->y());
  }
}

void glideSwap(Runtime& runtime, DisplayObject& a, DisplayObject& b, double seconds,
               const Lifetime& owner) {
  // Both places are copied before either tween starts, so neither target depends on a piece
  // already moving.
  const double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
  TweenTo toB, toA;
  toB.x = bx;
  toB.y = by;
  toA.x = ax;
  toA.y = ay;
  runtime.tweens().to(a, seconds, toB, {}, Ease::QuadOut, &owner);
  runtime.tweens().to(b, seconds, toA, {}, Ease::QuadOut, &owner);
}

void showPicked(Clip& board, int pieces, int picked) {
  for (int k = 1; k <= pieces; ++k)
    if (DisplayObject* m = board.child(numbered("m", k)))
      m->setAlpha(k == picked ? kPickedAlpha : 1);
}

SwapPuzzle::SwapPuzzle(Clip& clip, const Params& params)
    : Behaviour(clip), owner_("SwapPuzzle '" + clip.name() + "'") {
  const ParamReader p(params, owner_);
  len_ = p.number("tiles", 0);
  if (len_ < 1) debugCheckFailed(owner_ + ": param 'tiles' (how many tiles) is missing");
  shuffled_ = p.yes("shuffled");
  // The deal runs on every entry, solved or not, before the host looks at the board.
  onFrame(1, [this] { enter(); });
  host_.emplace(*this, params, "SwapPuzzle");
  host_->setBoard([this] { armTiles(); });
}

SwapPuzzle::~SwapPuzzle() {
  releaseLock();
}

std::vector<Requirement> SwapPuzzle::requirements(const Params& params, const std::string& name) {
  std::vector<Requirement> out = PuzzleHost::requirements(params, name);
  const ParamReader p(params, name);
  const int n = p.number("tiles", 0);
  for (int k = 1; k <= n; ++k) {
    out.push_back({Requirement::Where::Self, 1, {}, numbered("m", k)});
    out.push_back({Requirement::Where::Self, 1, {}, numbered("h", k)});
  }
  return out;
}

DisplayObject* SwapPuzzle::tile(int k) const {
  return host_->need(numbered("m", k));
}

void SwapPuzzle::enter() {
  showPicked(clip(), len_, 0);
  temp_ = 0;
  // Only the order is drawn here; armTiles moves the tiles, and runs only while the board is
  // unsolved.
  if (shuffled_) randsArr_ = dealOrder(len_, runtime().random());
}

void SwapPuzzle::armTiles() {
  // An unshuffled board keeps its tiles where they already stand.
  if (shuffled_) dealTiles(clip(), randsArr_, owner_);
  for (int k = 1; k <= len_; ++k)
    if (DisplayObject* t = tile(k)) host_->armPress(*t, [this, k] { pressfunc(k); });
}

void SwapPuzzle::pressfunc(int t) {
  if (host_->solved()) return;
  if (temp_ == 0) {
    temp_ = t;
    showPicked(clip(), len_, t);
    return;
  }
  // Pressing the picked tile again neither cancels the pick nor starts a move.
  if (temp_ == t) return;
  showPicked(clip(), len_, 0);
  // temp_ stays set during the glide; tweenf clears it when the move is over.
  Movefunc(temp_, t);
}

void SwapPuzzle::Movefunc(int first, int second) {
  DisplayObject* a = tile(first);
  DisplayObject* b = tile(second);
  EscapeGame* game = host_->engine();
  if (!a || !b || !game) return;
  game->record().enablefalse();
  // Remembered so that the destructor can lift the lock if the board goes before tweenf runs.
  lockedEngine_ = Handle<Clip>(&game->clip());
  glideSwap(runtime(), *a, *b, kSwapSeconds, lifetime());
  runtime().clock().delay(lifetime(), kCheckMs, [this] { tweenf(); });
}

void SwapPuzzle::tweenf() {
  temp_ = 0;
  int home = 0;
  for (int k = 1; k <= len_; ++k) {
    DisplayObject* t = clip().child(numbered("m", k));
    DisplayObject* s = clip().child(numbered("h", k));
    // A missing tile or slot never counts as home, so a board lacking one cannot be solved.
    if (t && s && overlaps(*t, *s)) ++home;
  }
  if (home == len_) host_->trySucceed();
  // Input stays locked until the check is done, and is released whether or not the board was
  // solved.
  releaseLock();
}

void SwapPuzzle::releaseLock() {
  // A board that dies mid-swap must not leave the game locked; a dying engine needs nothing.
  if (Clip* e = lockedEngine_.get())
    if (auto* game = e->behaviourAs<EscapeGame>())
      if (game->bound()) game->record().enabletrue();
  // Emptying the handle makes a repeated call do nothing, as when the destructor follows a
  // finished swap.
  lockedEngine_ = {};
}

}  // namespace et

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/random.h"
#include "puzzles/puzzle_host.h"

namespace et {

// In-place Fisher–Yates: from the last index down, entry i swaps with j = floor((i + 1) * r).
void shuffle(std::vector<int>& list, RandomSource& random);

// `randsArr` of a dealt board: 1 to n in random order; entry k - 1 names the slot of tile k.
std::vector<int> dealOrder(int n, RandomSource& random);

// "m3", "h12": pieces and slots of a board are named by a prefix and a number.
std::string numbered(const char* prefix, int n);

// Moves each tile m<k> of `board` to the place of slot h<order[k - 1]>; missing ones are reported.
void dealTiles(Clip& board, const std::vector<int>& order, const std::string& owner);

// Tweens a to b's place and b to a's, x and y together, over `seconds` (quadratic ease-out);
// both places are read now.
void glideSwap(Runtime& runtime, DisplayObject& a, DisplayObject& b, double seconds,
               const Lifetime& owner);

// Shows piece m<picked> of `board` faded and every other of m1..m<pieces> plain, so the player
// sees which piece waits for its partner; 0 shows none picked.
void showPicked(Clip& board, int pieces, int picked);

// Tiles m1..m<n> on slots h1..h<n>: pick two tiles and they trade places; solved when every tile
// stands on its own slot. A nested board (frame 1 the board, last frame the solved look).
// Params, beside the hosting ones: tiles (n), shuffled (deal at random on every entry).
class SwapPuzzle final : public Behaviour {
 public:
  SwapPuzzle(Clip& clip, const Params& params);
  ~SwapPuzzle() override;

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

  void pressfunc(int tile);
  void Movefunc(int first, int second);  // NOLINT(readability-identifier-naming): shared name
  void tweenf();

  int len() const { return len_; }
  int temp() const { return temp_; }
  const std::vector<int>& randsArr() const { return randsArr_; }
  const PuzzleHost& host() const { return *host_; }

 private:
  void enter();
  void armTiles();
  void releaseLock();
  DisplayObject* tile(int k) const;

  std::optional<PuzzleHost> host_;
  std::string owner_;
  int len_ = 0;
  bool shuffled_ = false;
  std::vector<int> randsArr_;
  int temp_ = 0;
  Handle<Clip> lockedEngine_;  // set while this board holds the input lock
};

}  // namespace et

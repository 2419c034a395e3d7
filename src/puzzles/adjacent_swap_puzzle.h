#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"
#include "puzzles/puzzle_host.h"

namespace et {

// `pathArr`: for each slot 1 to n the slots it may swap with; entry 0 is a placeholder.
using PathTable = std::vector<std::vector<int>>;

// Reads "1: 2; 2: 1, 3; 3: 2" for a board of `slots` slots. Every slot needs a row, neighbours
// must be slots of the board, and the table must be symmetric. On a fault: nullopt and a line
// in `error`.
std::optional<PathTable> parsePathTable(const std::string& text, int slots, std::string& error);

bool neighbours(const PathTable& table, int from, int to);

// A zone goal: zone clip name and the pieces that must all stand on it.
using ZoneGoal = std::vector<std::pair<std::string, std::vector<int>>>;

// Reads "hh2: 1 2 3; hh1: 4 5 6"; pieces must be 1 to `pieces`.
std::optional<ZoneGoal> parseZoneGoal(const std::string& text, int pieces, std::string& error);

// Pieces m1..m<n> on slots h1..h<n>; two pieces trade places only when their slots are
// neighbours in `pathArr`. A nested board. Params, beside the hosting ones:
//   pieces   n
//   paths    the adjacency table, "1: 2; 2: 1, 3; ..."
//   zones    zone goal, "hh2: 1 2 3; hh1: 4 5 6"   } one of the two
//   goal     `ansArr1`: the piece each slot 1..n must hold, "9 6 2 7 8 5 3 1 4"
class AdjacentSwapPuzzle final : public Behaviour {
 public:
  AdjacentSwapPuzzle(Clip& clip, const Params& params);

  static std::vector<Requirement> requirements(const Params& params, const std::string& name);

  void pressfunc(int piece);
  void movefunc(int first, int second);
  void checkfunc();
  // The highest-numbered slot the piece stands on, 0 if none.
  int slotOf(int piece) const;
  bool goalHolds() const;

  int len() const { return len_; }
  int temp1() const { return temp1_; }
  int hitNum() const { return hitNum_; }
  int hitNum1() const { return hitNum1_; }
  bool pressed() const { return pressed_; }
  const PathTable& pathArr() const { return pathArr_; }
  const PuzzleHost& host() const { return *host_; }

 private:
  void enter();
  void armPieces();
  DisplayObject* piece(int k) const;

  std::optional<PuzzleHost> host_;
  std::string owner_;
  int len_ = 0;
  PathTable pathArr_;
  ZoneGoal zones_;
  std::vector<int> ansArr1_;  // entry 0 a placeholder
  int temp1_ = 0;
  int hitNum_ = 0;
  int hitNum1_ = 0;
  bool pressed_ = false;
};

}  // namespace et

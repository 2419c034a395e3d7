/*
 * Runs a board where pressing one piece and then another swaps them if their slots are neighbours.
 * The params are parsed into a neighbour table and one of two goals at construction, and entering
 * frame 1 clears the pick. A first press remembers piece and slot; a second either starts the
 * glide or becomes the new pick. pressed_ locks the board from the start of a glide until the
 * check after it, which solves the puzzle or unlocks the board. The layout is not stored: slots
 * and goal are read from which clips overlap.
 */
#include "puzzles/adjacent_swap_puzzle.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/debug_check.h"
#include "platform/runtime.h"
#include "puzzles/param_reader.h"
#include "puzzles/swap_puzzle.h"

namespace et {
namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\n") - b + 1);
}

std::optional<int> number(const std::string& text) {
  const std::string t = trim(text);
  int n = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be one number: "2x" stops before the x and an empty text has none, so both
  // are refused, as is a value too big for int.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return n;
}

// A separator at the very end adds no part, while two in a row give an empty one: "1,2," splits
// into two parts, "1,,2" into three.
std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

constexpr double kSwapSeconds = 0.3;
constexpr double kCheckMs = 301;  // just after the glide ends, so the check sees pieces at rest

}  // namespace

std::optional<PathTable> parsePathTable(const std::string& text, int slots, std::string& error) {
  if (slots < 1) {
    error = "a board needs at least one slot";
    return std::nullopt;
  }
  // One entry more than there are slots, so slot numbers index the table directly and entry 0
  // stays empty.
  PathTable table(static_cast<std::size_t>(slots) + 1);
  std::vector<bool> seen(table.size(), false);
  for (const std::string& row : split(text, ';')) {
    if (trim(row).empty()) continue;
    const auto colon = row.find(':');
    // Without a colon substr takes the whole row, so a bare "3" still parses as a slot and needs
    // the colon test below to be refused.
    const auto slot = number(row.substr(0, colon));
    if (colon == std::string::npos || !slot || *slot < 1 || *slot > slots) {
      error = "row '" + trim(row) + "' does not start with a slot 1-" + std::to_string(slots) +
              " and ':'";
      return std::nullopt;
    }
    if (seen[*slot]) {
      error = "slot " + std::to_string(*slot) + " has two rows";
      return std::nullopt;
    }
    seen[*slot] = true;
    const std::string list = row.substr(colon + 1);
    if (trim(list).empty()) continue;  // a slot with no neighbours
    for (const std::string& item : split(list, ',')) {
      const auto n = number(item);
      if (!n || *n < 1 || *n > slots || *n == *slot) {
        error = "slot " + std::to_string(*slot) + ": '" + trim(item) + "' is no other slot 1-" +
                std::to_string(slots);
        return std::nullopt;
      }
      table[*slot].push_back(*n);
    }
  }
  // Symmetry can be tested only once all rows are read. "1: 2; 2:" on two slots fails here, since
  // 2 lists nothing and so does not lead back to 1.
  for (int s = 1; s <= slots; ++s) {
    if (!seen[s]) {
      error = "slot " + std::to_string(s) + " has no row";
      return std::nullopt;
    }
    for (int n : table[s])
      if (!neighbours(table, n, s)) {
        error = "slot " + std::to_string(s) + " lists " + std::to_string(n) + " but not back";
        return std::nullopt;
      }
  }
  return table;
}

bool neighbours(const PathTable& table, int from, int to) {
  // Slot 0, meaning a piece on no slot, has no neighbours; an empty table gives false for every
  // slot.
  if (from < 1 || from >= static_cast<int>(table.size())) return false;
  const auto& row = table[from];
  return std::find(row.begin(), row.end(), to) != row.end();
}

std::optional<ZoneGoal> parseZoneGoal(const std::string& text, int pieces, std::string& error) {
  ZoneGoal goal;
  for (const std::string& row : split(text, ';')) {
    if (trim(row).empty()) continue;
    const auto colon = row.find(':');
    const std::string zone =
        colon == std::string::npos ? std::string() : trim(row.substr(0, colon));
    if (zone.empty()) {
      error = "row '" + trim(row) + "' does not start with a zone name and ':'";
      return std::nullopt;
    }
    std::vector<int> members;
    for (const std::string& w : splitWords(row.substr(colon + 1))) {
      const auto n = number(w);
      if (!n || *n < 1 || *n > pieces) {
        error = "zone " + zone + ": '" + w + "' is no piece 1-" + std::to_string(pieces);
        return std::nullopt;
      }
      members.push_back(*n);
    }
    if (members.empty()) {
      error = "zone " + zone + " names no piece";
      return std::nullopt;
    }
    goal.emplace_back(zone, std::move(members));
  }
  if (goal.empty()) error = "no zone given";
  if (goal.empty()) return std::nullopt;
  return goal;
}

AdjacentSwapPuzzle::AdjacentSwapPuzzle(Clip& clip, const Params& params)
    : Behaviour(clip), owner_("AdjacentSwapPuzzle '" + clip.name() + "'") {
  const ParamReader p(params, owner_);
  len_ = p.number("pieces", 0);
  if (len_ < 1) debugCheckFailed(owner_ + ": param 'pieces' (how many pieces) is missing");
  std::string error;
  if (auto table = parsePathTable(p.text("paths"), len_, error)) {
    pathArr_ = std::move(*table);
  } else {
    debugCheckFailed(owner_ + ": param 'paths': " + error);
  }
  // Equal answers mean that both goals or neither were given.
  if (p.has("zones") == p.has("goal")) {
    debugCheckFailed(owner_ + ": give one goal, 'zones' or 'goal'");
  } else if (p.has("zones")) {
    if (auto z = parseZoneGoal(p.text("zones"), len_, error)) {
      zones_ = std::move(*z);
    } else {
      debugCheckFailed(owner_ + ": param 'zones': " + error);
    }
  } else {
    const std::vector<int> goal = p.numbers("goal");
    const bool fits =
        static_cast<int>(goal.size()) == len_ &&
        std::all_of(goal.begin(), goal.end(), [this](int k) { return k >= 1 && k <= len_; });
    if (fits) {
      // Padded so that index and slot agree: goal "3 1 2" asks for piece 3 on slot 1.
      ansArr1_.push_back(0);
      ansArr1_.insert(ansArr1_.end(), goal.begin(), goal.end());
    } else {
      debugCheckFailed(owner_ + ": param 'goal' needs one piece 1-" + std::to_string(len_) +
                       " for each of the " + std::to_string(len_) + " slots");
    }
  }
  onFrame(1, [this] { enter(); });
  host_.emplace(*this, params, "AdjacentSwapPuzzle");
  host_->setBoard([this] { armPieces(); });
}

std::vector<Requirement> AdjacentSwapPuzzle::requirements(const Params& params,
                                                          const std::string& name) {
  std::vector<Requirement> out = PuzzleHost::requirements(params, name);
  const ParamReader p(params, name);
  const int n = p.number("pieces", 0);
  for (int k = 1; k <= n; ++k) {
    out.push_back({Requirement::Where::Self, 1, {}, numbered("m", k)});
    out.push_back({Requirement::Where::Self, 1, {}, numbered("h", k)});
  }
  std::string error;
  // The error text is dropped here, as the constructor reports a faulty zone list itself; no zone
  // clip is then required.
  if (auto z = parseZoneGoal(p.text("zones"), n, error))
    for (const auto& [zone, members] : *z) out.push_back({Requirement::Where::Self, 1, {}, zone});
  return out;
}

DisplayObject* AdjacentSwapPuzzle::piece(int k) const {
  return host_->need(numbered("m", k));
}

void AdjacentSwapPuzzle::enter() {
  showPicked(clip(), len_, 0);
  temp1_ = hitNum_ = hitNum1_ = 0;
  pressed_ = false;
}

void AdjacentSwapPuzzle::armPieces() {
  for (int k = 1; k <= len_; ++k)
    if (DisplayObject* m = piece(k)) host_->armPress(*m, [this, k] { pressfunc(k); });
}

int AdjacentSwapPuzzle::slotOf(int k) const {
  const DisplayObject* m = clip().child(numbered("m", k));
  if (!m) return 0;
  int found = 0;
  // There is no early exit: a piece touching slots 2 and 5 counts as standing on 5.
  for (int s = 1; s <= len_; ++s)
    if (const DisplayObject* h = clip().child(numbered("h", s)); h && overlaps(*m, *h)) found = s;
  return found;
}

// With paths "1: 2; 2: 1, 3; 3: 2", pressing the pieces on slots 1 and 3 just moves the pick to
// the second; pressing the one on slot 2 next starts a swap. Pressing the picked piece again keeps
// it picked, since no slot lists itself.
void AdjacentSwapPuzzle::pressfunc(int p) {
  if (host_->solved() || pressed_) return;
  const int slot = slotOf(p);
  if (temp1_ == 0) {
    temp1_ = p;
    hitNum_ = slot;
    showPicked(clip(), len_, p);
    return;
  }
  hitNum1_ = slot;
  if (neighbours(pathArr_, hitNum_, hitNum1_)) {
    // Set before the glide, so presses are ignored until checkfunc has run; a slot read from a
    // piece on its way could be the wrong one.
    pressed_ = true;
    showPicked(clip(), len_, 0);
    movefunc(temp1_, p);
    return;
  }
  temp1_ = p;
  hitNum_ = slot;
  showPicked(clip(), len_, p);
}

void AdjacentSwapPuzzle::movefunc(int first, int second) {
  DisplayObject* a = piece(first);
  DisplayObject* b = piece(second);
  if (!a || !b) {
    // Without a glide no checkfunc follows, so the lock taken by pressfunc is released here.
    pressed_ = false;
    return;
  }
  glideSwap(runtime(), *a, *b, kSwapSeconds, lifetime());
  runtime().clock().delay(lifetime(), kCheckMs, [this] { checkfunc(); });
}

bool AdjacentSwapPuzzle::goalHolds() const {
  auto on = [this](int k, const std::string& place) {
    const DisplayObject* m = clip().child(numbered("m", k));
    const DisplayObject* z = clip().child(place);
    return m && z && overlaps(*m, *z);
  };
  if (!zones_.empty()) {
    for (const auto& [zone, members] : zones_)
      for (int k : members)
        if (!on(k, zone)) return false;
    return true;
  }
  // A goal that failed to parse leaves the table empty; without this test the loop would check
  // nothing and report a win.
  if (ansArr1_.size() < 2) return false;
  for (int s = 1; s < static_cast<int>(ansArr1_.size()); ++s)
    if (!on(ansArr1_[s], numbered("h", s))) return false;
  return true;
}

void AdjacentSwapPuzzle::checkfunc() {
  // Solved: the pick and the busy mark stay, so nothing moves again.
  if (goalHolds() && host_->trySucceed()) return;
  // Also reached when the goal holds but the host declines, so play goes on from the present
  // layout.
  temp1_ = hitNum_ = hitNum1_ = 0;
  pressed_ = false;
}

}  // namespace et

#include "hints/board_moves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <unordered_map>

#include "platform/stage.h"

namespace et::hints {
namespace {

// "1: 2, 4; 2: 1" as its rows, each split at its colon; rows without one are passed over.
std::vector<std::pair<std::string, std::string>> rowsOf(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(';', at), text.size());
    const std::string row = text.substr(at, end - at);
    if (const auto colon = row.find(':'); colon != std::string::npos)
      out.emplace_back(row.substr(0, colon), row.substr(colon + 1));
    at = end + 1;
  }
  return out;
}

std::string trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

const DisplayObject* numbered(const DisplayObject& board, const char* prefix, int n) {
  return board.child(prefix + std::to_string(n));
}

// Each piece on exactly one place (index 0 unused). Pieces caught mid-swap can read as two on
// one place and none on another.
bool oneEach(const std::vector<int>& pieceOnPlace) {
  std::vector<bool> seen(pieceOnPlace.size(), false);
  for (std::size_t h = 1; h < pieceOnPlace.size(); ++h) {
    const int p = pieceOnPlace[h];
    if (p < 1 || static_cast<std::size_t>(p) >= seen.size() || seen[static_cast<std::size_t>(p)])
      return false;
    seen[static_cast<std::size_t>(p)] = true;
  }
  return true;
}

// A tile board: each piece goes to its own place; a piece stands on the place nearest its centre.
std::optional<std::vector<Swap>> tileSwaps(const DisplayObject& board, int n, std::string& error) {
  std::vector<int> pieceOn(static_cast<std::size_t>(n) + 1, 0);
  for (int h = 1; h <= n; ++h) {
    const DisplayObject* slot = numbered(board, "h", h);
    if (!slot) {
      error = "no place h" + std::to_string(h);
      return std::nullopt;
    }
    double best = 1e18;
    for (int t = 1; t <= n; ++t) {
      const DisplayObject* m = numbered(board, "m", t);
      if (!m) continue;
      const Point a = m->globalBounds().centre(), b = slot->globalBounds().centre();
      const double d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
      if (d < best) best = d, pieceOn[static_cast<std::size_t>(h)] = t;
    }
  }
  if (!oneEach(pieceOn)) {
    error = "the pieces do not stand one to a place";
    return std::nullopt;
  }
  std::vector<Swap> out;
  for (int h = 1; h <= n; ++h) {
    const int t = pieceOn[static_cast<std::size_t>(h)];
    if (t == h) continue;
    // Piece h comes home from wherever it stands; the piece that was here goes there.
    const auto from = std::find(pieceOn.begin() + 1, pieceOn.end(), h) - pieceOn.begin();
    out.push_back({h, t, static_cast<int>(from), h, {}, {}});
    std::swap(pieceOn[static_cast<std::size_t>(h)], pieceOn[static_cast<std::size_t>(from)]);
  }
  // A board dealt solved is solved only by a swap: two that undo each other.
  if (out.empty() && n >= 2) out = {{1, 2, 1, 2, {}, {}}, {1, 2, 2, 1, {}, {}}};
  return out;
}

// A board of neighbours: a piece stands on the highest place it overlaps, as the board reads it;
// the fewest swaps along the lines that reach the goal, breadth-first over arrangements packed
// four bits a place.
std::optional<std::vector<Swap>> neighbourSwaps(const DisplayObject& board, const Step& s, int n,
                                                std::string& error) {
  std::vector<std::vector<int>> lines(static_cast<std::size_t>(n) + 1);
  for (const auto& [slot, list] : rowsOf(paramOf(s.params, "paths")))
    for (int m : numbersOf(list)) lines[static_cast<std::size_t>(std::stoi(slot))].push_back(m);
  std::vector<int> start(static_cast<std::size_t>(n) + 1, 0);  // place -> piece
  for (int p = 1; p <= n; ++p) {
    int found = 0;
    for (int h = 1; h <= n; ++h)
      if (numbered(board, "m", p) && numbered(board, "h", h) &&
          overlaps(*numbered(board, "m", p), *numbered(board, "h", h)))
        found = h;
    if (!found) {
      error = "piece " + std::to_string(p) + " is on no place";
      return std::nullopt;
    }
    start[static_cast<std::size_t>(found)] = p;
  }
  if (!oneEach(start)) {
    error = "the pieces do not stand one to a place";
    return std::nullopt;
  }
  const std::vector<int> goal = numbersOf(paramOf(s.params, "goal"));
  std::map<int, std::string> zoneOfPiece, zoneOfPlace;
  if (goal.empty())
    for (auto [zone, list] : rowsOf(paramOf(s.params, "zones"))) {
      zone = trimmed(zone);
      for (int p : numbersOf(list)) zoneOfPiece[p] = zone;
      for (int h = 1; h <= n; ++h)
        if (const DisplayObject* z = board.child(zone))
          if (z->globalBounds().contains(numbered(board, "h", h)->globalBounds().centre()))
            zoneOfPlace[h] = zone;
    }
  auto done = [&](const std::vector<int>& a) {
    for (int h = 1; h <= n; ++h) {
      const int p = a[static_cast<std::size_t>(h)];
      if (!goal.empty() ? goal[static_cast<std::size_t>(h - 1)] != p
                        : (zoneOfPiece.count(p) && zoneOfPlace[h] != zoneOfPiece[p]))
        return false;
    }
    return true;
  };
  auto pack = [&](const std::vector<int>& a) {
    std::uint64_t k = 0;
    for (int h = 1; h <= n; ++h)
      k |= static_cast<std::uint64_t>(a[static_cast<std::size_t>(h)]) << (4 * h);
    return k;
  };
  auto unpack = [&](std::uint64_t k) {
    std::vector<int> a(static_cast<std::size_t>(n) + 1, 0);
    for (int h = 1; h <= n; ++h)
      a[static_cast<std::size_t>(h)] = static_cast<int>((k >> (4 * h)) & 15);
    return a;
  };
  // How many swaps each arrangement is from the goal: breadth-first from every arrangement that
  // meets it, once per board and run (a board of nine has 362880 arrangements), packed four bits
  // a place.
  static std::map<std::string, std::unordered_map<std::uint64_t, int>> tables;
  const std::string key = s.id + "|" + paramOf(s.params, "paths") + "|" +
                          paramOf(s.params, "goal") + "|" + paramOf(s.params, "zones");
  auto found = tables.find(key);
  if (found == tables.end()) {
    std::unordered_map<std::uint64_t, int> dist;
    std::queue<std::uint64_t> queue;
    std::vector<int> perm(static_cast<std::size_t>(n) + 1, 0);
    for (int h = 1; h <= n; ++h) perm[static_cast<std::size_t>(h)] = h;
    do {
      if (done(perm)) {
        dist.emplace(pack(perm), 0);
        queue.push(pack(perm));
      }
    } while (std::next_permutation(perm.begin() + 1, perm.end()));
    while (!queue.empty()) {
      const std::uint64_t k = queue.front();
      queue.pop();
      const int d = dist[k];
      auto a = unpack(k);
      for (int h = 1; h <= n; ++h)
        for (int o : lines[static_cast<std::size_t>(h)]) {
          if (o < h) continue;
          std::swap(a[static_cast<std::size_t>(h)], a[static_cast<std::size_t>(o)]);
          if (dist.emplace(pack(a), d + 1).second) queue.push(pack(a));
          std::swap(a[static_cast<std::size_t>(h)], a[static_cast<std::size_t>(o)]);
        }
    }
    found = tables.emplace(key, std::move(dist)).first;
  }
  const auto& dist = found->second;
  auto at = dist.find(pack(start));
  if (at == dist.end()) {
    error = "no arrangement reaches the goal";
    return std::nullopt;
  }
  std::vector<Swap> out;
  std::vector<int> now = start;
  auto swapPlaces = [&](int h, int o) {
    out.push_back(
        {now[static_cast<std::size_t>(h)], now[static_cast<std::size_t>(o)], h, o, {}, {}});
    std::swap(now[static_cast<std::size_t>(h)], now[static_cast<std::size_t>(o)]);
  };
  // The goal is checked only after a swap: a board that starts solved wants one out and back.
  if (at->second == 0)
    for (int h = 1; h <= n && out.empty(); ++h)
      for (int o : lines[static_cast<std::size_t>(h)]) {
        swapPlaces(h, o);
        swapPlaces(h, o);
        break;
      }
  for (int d = at->second; d > 0; --d) {
    bool stepped = false;
    for (int h = 1; h <= n && !stepped; ++h)
      for (int o : lines[static_cast<std::size_t>(h)]) {
        auto b = now;
        std::swap(b[static_cast<std::size_t>(h)], b[static_cast<std::size_t>(o)]);
        auto it = dist.find(pack(b));
        if (it != dist.end() && it->second == d - 1) {
          swapPlaces(h, o);
          stepped = true;
          break;
        }
      }
    if (!stepped) {
      error = "lost the way to the goal";
      return std::nullopt;
    }
  }
  return out;
}

// "in row 2, 3rd from the left": rows from the top, places whose centres lie within a fifth of a
// place's height of each other sharing a row.
std::string whereIs(const DisplayObject& board, int place, int n) {
  const DisplayObject* self = numbered(board, "h", place);
  if (!self) return {};
  const Point at = self->globalBounds().centre();
  const double tolerance = self->globalBounds().height() / 5 + 1;
  std::vector<double> rows;
  int left = 1, inRow = 0;
  for (int h = 1; h <= n; ++h) {
    const DisplayObject* o = numbered(board, "h", h);
    if (!o) continue;
    const Point c = o->globalBounds().centre();
    if (std::none_of(rows.begin(), rows.end(),
                     [&](double y) { return std::abs(y - c.y) <= tolerance; }))
      rows.push_back(c.y);
    if (std::abs(c.y - at.y) <= tolerance) {
      ++inRow;
      if (c.x < at.x - 1) ++left;
    }
  }
  std::sort(rows.begin(), rows.end());
  int row = 1;
  for (double y : rows)
    if (y < at.y - tolerance) ++row;
  const std::string across = ordinal(left) + " from the left";
  return rows.size() == 1 ? "that is " + across
                          : "in row " + std::to_string(row) + (inRow == 1 ? "" : ", " + across);
}

}  // namespace

std::string ordinal(int n) {
  const int last = n % 10, tens = n % 100;
  const char* suffix = (tens >= 11 && tens <= 13) ? "th"
                       : last == 1                ? "st"
                       : last == 2                ? "nd"
                       : last == 3                ? "rd"
                                                  : "th";
  return std::to_string(n) + suffix;
}

std::optional<std::vector<Swap>> solvingSwaps(const DisplayObject& board, const Step& s,
                                              std::string& error) {
  std::optional<std::vector<Swap>> out;
  int n = 0;
  if (s.linkage == "SwapPuzzle") {
    n = std::stoi(paramOf(s.params, "tiles", "16"));
    out = tileSwaps(board, n, error);
  } else if (s.linkage == "AdjacentSwapPuzzle") {
    n = std::stoi(paramOf(s.params, "pieces", "0"));
    out = neighbourSwaps(board, s, n, error);
  } else {
    error = "no tile board";
  }
  if (out)
    for (Swap& w : *out) {
      w.firstWhere = whereIs(board, w.firstPlace, n);
      w.secondWhere = whereIs(board, w.secondPlace, n);
    }
  return out;
}

}  // namespace et::hints

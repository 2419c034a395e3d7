#include "puzzles/swap_puzzle.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace et {

void shuffle(std::vector<int>& list, RandomSource& random) {
  for (std::size_t i = list.size(); i-- > 0;) {
    auto j = static_cast<std::size_t>(std::floor(static_cast<double>(i + 1) * random.next()));
    if (j > i) j = i;  // a source that breaks its [0, 1) promise must not reach past i
    std::swap(list[i], list[j]);
  }
}

std::vector<int> dealOrder(int n, RandomSource& random) {
  std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
  std::iota(order.begin(), order.end(), 1);
  shuffle(order, random);
  return order;
}

}  // namespace et

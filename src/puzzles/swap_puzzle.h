#pragma once

#include <vector>

#include "platform/random.h"

namespace et {

// In-place Fisher–Yates: from the last index down, entry i swaps with j = floor((i + 1) * r).
void shuffle(std::vector<int>& list, RandomSource& random);

// `randsArr` of a dealt board: 1 to n in random order; entry k - 1 names the slot of tile k.
std::vector<int> dealOrder(int n, RandomSource& random);

}  // namespace et

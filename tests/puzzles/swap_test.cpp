#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "puzzles/swap_puzzle.h"

namespace et {
namespace {

// Hands out a fixed list of numbers, then repeats the last; counts the draws.
class ListRandom final : public RandomSource {
 public:
  explicit ListRandom(std::vector<double> values) : values_(std::move(values)) {}
  double next() override {
    const double v = values_[std::min(draws, values_.size() - 1)];
    ++draws;
    return v;
  }
  std::size_t draws = 0;

 private:
  std::vector<double> values_;
};

struct DrawCase {
  const char* name;
  std::vector<double> draws;  // first draw is for the last index
  std::vector<int> expected;
};

class ShuffleDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ShuffleDrawTest, ExchangesEntryIWithFloorOfIPlusOneTimesR) {
  const DrawCase& c = GetParam();
  std::vector<int> list{1, 2, 3, 4};
  ListRandom random(c.draws);
  shuffle(list, random);
  EXPECT_EQ(list, c.expected);
  EXPECT_EQ(random.draws, 4u) << "one draw per index, index 0 included";
}

// Worked by hand from j = floor((i + 1) * r), i = 3, 2, 1, 0.
INSTANTIATE_TEST_SUITE_P(
    Draws, ShuffleDrawTest,
    ::testing::Values(DrawCase{"near_one_keeps_order", {0.999}, {1, 2, 3, 4}},
                      DrawCase{"zero_rotates_left", {0.0}, {2, 3, 4, 1}},
                      DrawCase{"mixed", {0.0, 0.5, 0.99, 0.3}, {4, 3, 2, 1}},
                      DrawCase{"keeps_last_swaps_middle", {0.76, 0.6, 0.6, 0.1}, {1, 3, 2, 4}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Shuffle, SourceAtOneStaysInRange) {
  std::vector<int> list{1, 2, 3};
  ListRandom random({1.0});
  shuffle(list, random);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(Shuffle, EmptyAndSingleListsDrawAsManyAsEntries) {
  std::vector<int> none;
  ListRandom r0({0.5});
  shuffle(none, r0);
  EXPECT_EQ(r0.draws, 0u);
  std::vector<int> one{7};
  ListRandom r1({0.5});
  shuffle(one, r1);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(r1.draws, 1u);
}

TEST(DealOrder, SeededDealsArePermutationsReachingEveryOrder) {
  std::set<std::vector<int>> orders;
  for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
    SeededRandom random(seed);
    std::vector<int> deal = dealOrder(4, random);
    std::vector<int> sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4})) << "seed " << seed;
    orders.insert(deal);
  }
  // 24 orders: a cyclic-only variant would give 6, a missing last step 12.
  EXPECT_EQ(orders.size(), 24u);
}

TEST(DealOrder, SixteenTilesFromOneSeedRepeat) {
  SeededRandom a(42), b(42);
  const std::vector<int> first = dealOrder(16, a);
  EXPECT_EQ(first, dealOrder(16, b));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> want(16);
  std::iota(want.begin(), want.end(), 1);
  EXPECT_EQ(sorted, want);
}

}  // namespace
}  // namespace et

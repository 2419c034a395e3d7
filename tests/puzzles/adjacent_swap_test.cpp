#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/adjacent_swap_puzzle.h"

namespace et {
namespace {

const char* kChain = "1: 2; 2: 1, 3; 3: 2, 4; 4: 3, 5; 5: 4, 6; 6: 5";
const char* kGrid =
    "1: 2, 4, 5; 2: 1, 3; 3: 2, 5, 6; 4: 1, 7; 5: 1, 3, 7, 9; 6: 3, 9; 7: 4, 5, 8; 8: 7, 9;"
    " 9: 5, 6, 8";

struct PairCase {
  const char* table;
  int slots, from, to;
  bool expected;
};

class PathTableTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PathTableTest, NeighboursFollowTheTable) {
  const PairCase& c = GetParam();
  std::string error;
  const auto table = parsePathTable(c.table, c.slots, error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(neighbours(*table, c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PathTableTest,
    ::testing::Values(PairCase{kChain, 6, 2, 3, true}, PairCase{kChain, 6, 3, 2, true},
                      PairCase{kChain, 6, 2, 4, false}, PairCase{kChain, 6, 6, 1, false},
                      PairCase{kChain, 6, 2, 2, false}, PairCase{kGrid, 9, 2, 5, false},
                      PairCase{kGrid, 9, 1, 5, true}, PairCase{kGrid, 9, 9, 8, true},
                      PairCase{kGrid, 9, 0, 1, false}, PairCase{kGrid, 9, 10, 1, false}));

struct BadCase {
  const char* table;
  int slots;
  const char* fault;  // a piece of the message
};

class PathTableFaultTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(PathTableFaultTest, FaultIsNamed) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(parsePathTable(c.table, c.slots, error));
  EXPECT_NE(error.find(c.fault), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PathTableFaultTest,
    ::testing::Values(BadCase{"1: 2; 2: 1, 3; 3: 2", 4, "slot 4 has no row"},
                      BadCase{"1: 2; 2: 3; 3: 2", 3, "slot 1 lists 2 but not back"},
                      BadCase{"1: 2; 2: 1; 1: 2", 2, "slot 1 has two rows"},
                      BadCase{"1: 2; 2: 1, 7", 2, "'7' is no other slot"},
                      BadCase{"1: 1; 2:", 2, "'1' is no other slot"},
                      BadCase{"1: x; 2: 1", 2, "'x'"}, BadCase{"one: 2", 2, "row 'one: 2'"},
                      BadCase{"", 0, "at least one slot"}));

TEST(PathTable, SlotWithoutNeighboursIsAllowed) {
  std::string error;
  const auto table = parsePathTable("1: 2; 2: 1; 3:", 3, error);
  ASSERT_TRUE(table) << error;
  EXPECT_TRUE((*table)[3].empty());
}

}  // namespace
}  // namespace et

#include "puzzles/count_lock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace et {
namespace {

struct RunCase {
  const char* name;
  std::vector<int> presses;
  std::vector<int> counts;  // dials 1 to 4 after the presses
  std::vector<bool> fixed;
};

class DialRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(DialRunsTest, PressesLeaveCountsAndMarks) {
  const RunCase& c = GetParam();
  DialRuns runs({0, 4, 6, 2, 5});
  for (int d : c.presses) runs.press(d);
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(runs.counts(d), c.counts[d - 1]) << "dial " << d;
    EXPECT_EQ(runs.fixed(d), c.fixed[d - 1]) << "dial " << d;
  }
  const bool all = c.fixed[0] && c.fixed[1] && c.fixed[2] && c.fixed[3];
  EXPECT_EQ(runs.allFixed(), all);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DialRunsTest,
    ::testing::Values(RunCase{"fixed_dial_keeps_its_run",
                              {3, 3, 1, 1, 1, 1},
                              {4, 0, 2, 0},
                              {true, false, true, false}},
                      RunCase{"other_dial_breaks_a_run",
                              {1, 1, 1, 2},
                              {0, 1, 0, 0},
                              {false, false, false, false}},
                      RunCase{"broken_run_needs_fresh_presses",
                              {1, 1, 1, 2, 1, 1, 1, 1},
                              {4, 0, 0, 0},
                              {true, false, false, false}},
                      RunCase{"press_past_a_run_resets_all",
                              {3, 3, 1, 1, 1, 1, 4, 4, 4, 4, 4, 4},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"fixed_dial_pressed_again_resets_all",
                              {3, 3, 1, 1, 1, 1, 3},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"any_order_fixes_all",
                              {4, 4, 4, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1},
                              {4, 6, 2, 5},
                              {true, true, true, true}},
                      RunCase{"all_fixed_then_any_press_resets",
                              {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 4, 4, 4, 4, 4, 2},
                              {0, 0, 0, 0},
                              {false, false, false, false}},
                      RunCase{"unknown_dial_changes_nothing",
                              {3, 3, 0, 5},
                              {0, 0, 2, 0},
                              {false, false, true, false}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace et

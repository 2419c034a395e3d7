/*
 * Drives a three-switch panel through taps and drags on a headless scene and checks its lamps, its
 * flag and its pictures. The view pz110 is closed on frame 1, shows the switches on frame 2 and
 * the solved picture on frame 3, and zoomsvar is true while it is open. The third lamp sets
 * win12click at once, but frame 3 follows 250 ms later, so several tests act inside or around that
 * gap.
 */
#include "puzzles/switch_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"

namespace et {
namespace {

using testing::BoardTest;

class SwitchTest : public BoardTest {
 public:
  // Items are collected before the view opens, so a test can have something to drag while the
  // panel is up.
  void open(std::initializer_list<int> items = {}) {
    startAt("pg7");
    collect(items);
    ASSERT_TRUE(tap("pz11/hits"));
    ASSERT_EQ(frameOf("pz110"), 2);
    ASSERT_TRUE(game().zoomsvar);
  }
  void pressButton(int k) { tap("pz110/m" + std::to_string(k)); }
  int lit() {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += frameOf("pz110/n" + std::to_string(k)) == 2;
    return n;
  }
  SwitchPanelPuzzle* panel() { return behaviourAt<SwitchPanelPuzzle>("pz110"); }
};

// The two lists run in step and must be equally long and not empty: litAfter[i] belongs to
// presses[i], and its last entry decides whether the flag should be in the store. In
// two_lamps_only, presses 1, 3, 3, 1 give 1, 2, 2, 2, so nothing is solved.
struct OrderCase {
  const char* name;
  std::vector<int> presses;
  std::vector<int> litAfter;  // lamps lit after each press
};

class SwitchOrderTest : public SwitchTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SwitchOrderTest, ThePressThatLightsTheThirdLampSolves) {
  const OrderCase& c = GetParam();
  open();
  for (std::size_t i = 0; i < c.presses.size(); ++i) {
    pressButton(c.presses[i]);
    EXPECT_EQ(lit(), c.litAfter[i]) << "after press " << i + 1;
    EXPECT_EQ(frameOf("pz110/n" + std::to_string(c.presses[i])), 2) << "its own lamp";
    EXPECT_EQ(frameOf("pz110/m" + std::to_string(c.presses[i])), 2)
        << "the switch shows it is thrown";
    EXPECT_EQ(record.flag("win12click"), c.litAfter[i] == 3) << "after press " << i + 1;
  }
  EXPECT_EQ(stored("win12click"), c.litAfter.back() == 3);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SwitchOrderTest,
    ::testing::Values(OrderCase{"in_order", {1, 2, 3}, {1, 2, 3}},
                      OrderCase{"backwards", {3, 2, 1}, {1, 2, 3}},
                      OrderCase{"repeats_change_nothing", {2, 2, 1, 1, 3}, {1, 1, 2, 2, 3}},
                      OrderCase{"two_lamps_only", {1, 3, 3, 1}, {1, 2, 2, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SwitchTest, StaysOpenOnItsSolvedPictureAndRefusesDropsUntilExit) {
  open({3});
  pressButton(2);
  pressButton(1);
  pressButton(3);
  ASSERT_TRUE(record.flag("win12click"));
  EXPECT_TRUE(game().zoomsvar);
  wait(249);
  EXPECT_EQ(frameOf("pz110"), 2);
  wait(1);
  EXPECT_EQ(frameOf("pz110"), 3);
  EXPECT_TRUE(game().zoomsvar);
  EXPECT_EQ(frameOf("pz11"), 1) << "the opener is left alone";
  wait(1000);
  EXPECT_EQ(frameOf("pz110"), 3);
  // A successful drag() says only that the gesture was made; the refused item 3 stays held and
  // doors1 keeps frame 1.
  ASSERT_TRUE(drag(3, "doors1"));
  wait(500);
  EXPECT_FALSE(record.h[3]) << "a drop while the view stays open is refused";
  EXPECT_EQ(frameOf("doors1"), 1);
  EXPECT_TRUE(held(3));
  ASSERT_TRUE(tap("pz110/exitbtn"));
  EXPECT_EQ(frameOf("pz110"), 1);
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(drag(3, "doors1"));
  EXPECT_TRUE(record.h[3]);
  EXPECT_GE(frameOf("doors1"), 2);
}

TEST_F(SwitchTest, PressesDuringTheCompletionDelayAreIgnored) {
  open();
  pressButton(1);
  pressButton(2);
  pressButton(3);
  // The extra presses come 100 ms into the delay and the next wait ends at 100 + 150 = 250 ms, so
  // a timer restarted by them would still show frame 2.
  wait(100);
  pressButton(1);
  pressButton(3);
  EXPECT_EQ(lit(), 3);
  EXPECT_EQ(frameOf("pz110"), 2);
  wait(150);
  EXPECT_EQ(frameOf("pz110"), 3) << "one completion, 250 ms after the solving press";
  ASSERT_TRUE(tap("pz110/exitbtn"));
  wait(1000);
  EXPECT_EQ(frameOf("pz110"), 1) << "no later step reopens it";
  EXPECT_FALSE(game().zoomsvar);
}

TEST_F(SwitchTest, ExitDuringTheDelayKeepsTheViewClosed) {
  open();
  pressButton(1);
  pressButton(2);
  pressButton(3);
  wait(100);
  ASSERT_TRUE(tap("pz110/exitbtn"));
  // Runs well past the 250 ms mark, where a step left pending would turn the closed view to frame
  // 3.
  wait(500);
  EXPECT_EQ(frameOf("pz110"), 1);
  EXPECT_FALSE(game().zoomsvar);
  EXPECT_TRUE(record.flag("win12click"));
  // Opened again, a solved panel shows its picture, and exit still works.
  ASSERT_TRUE(tap("pz11/hits"));
  EXPECT_EQ(frameOf("pz110"), 3);
  EXPECT_EQ(obj("pz110/m1"), nullptr);
  ASSERT_TRUE(tap("pz110/exitbtn"));
  EXPECT_EQ(frameOf("pz110"), 1);
  EXPECT_FALSE(game().zoomsvar);
}

TEST_F(SwitchTest, ClosingWithLampsLitForgetsThem) {
  open();
  pressButton(1);
  pressButton(3);
  ASSERT_EQ(lit(), 2);
  ASSERT_TRUE(tap("pz110/exitbtn"));
  EXPECT_FALSE(game().zoomsvar);
  ASSERT_TRUE(tap("pz11/hits"));
  EXPECT_EQ(frameOf("pz110"), 2);
  EXPECT_EQ(lit(), 0);
  EXPECT_FALSE(record.flag("win12click"));
  // Had the earlier 1 and 3 survived the close, this press would light the third lamp instead of
  // the first.
  pressButton(2);
  EXPECT_EQ(lit(), 1);
}

TEST_F(SwitchTest, ContinuedSolvedPanelShowsItsPicture) {
  record.setFlag("win12click", true);
  startAt("pg7");
  EXPECT_EQ(frameOf("pz11"), 3) << "the opener shows its solved look";
  // Enters the frame directly instead of tapping the opener, so the change from 2 to 3 has to come
  // from the view itself.
  clipAt("pz110")->gotoAndStop(2);
  EXPECT_EQ(frameOf("pz110"), 3);
  ASSERT_TRUE(tap("pz110/exitbtn"));
  EXPECT_EQ(frameOf("pz110"), 1);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->len(), 3);
}

}  // namespace
}  // namespace et

/*
 * Checks the record of one run: flags reached by text name, the reset between runs, the input lock
 * and the draw of a look. Flags have two ways in, a name as used in saves and a plain array
 * element, and the tests make sure both lead to the same value.
 */
#include "state/gamevar.h"

#include <gtest/gtest.h>

#include "platform/debug_check.h"

namespace et {
namespace {

TEST(GamevarTest, EveryFamilyNameResolvesToItsField) {
  Gamevar g;
  struct Case {
    const char* name;
    bool* field;
  };
  const Case cases[] = {
      {"i1", &g.i[1]},
      {"i60", &g.i[60]},
      {"t50", &g.t[50]},
      {"h70", &g.h[70]},
      {"win15click", &g.win[15]},
      {"clickNum14_Corrected", &g.clickNum[14]},
      {"Clue10_Saw", &g.clue[10]},
      {"Clue1_Saw", &g.clue[1]},
  };
  for (const Case& c : cases) {
    // Set by name and read from the field, then cleared in the field and read by name, which shows
    // that the two share one storage.
    g.setFlag(c.name, true);
    EXPECT_TRUE(*c.field) << c.name;
    EXPECT_TRUE(g.flag(c.name)) << c.name;
    *c.field = false;
    EXPECT_FALSE(g.flag(c.name)) << c.name;
  }
  EXPECT_EQ(Gamevar::flagNames().size(), 60u + 50 + 70 + 15 + 14 + 10);
}

TEST(GamevarTest, UnknownNamesAreDebugChecksNotNewFields) {
  std::vector<std::string> debug;
  setDebugSink([&](const std::string& m) { debug.push_back(m); });
  Gamevar g;
  // Covers numbers just outside a range, leading zeros, wrong case, and gameover, which is a real
  // field but not a flag.
  for (const char* bad : {"i0", "i61", "h071", "win16click", "clickNum0_Corrected", "Clue11_Saw",
                          "gameover", "I1", "i01"}) {
    g.setFlag(bad, true);
    EXPECT_FALSE(g.flag(bad)) << bad;
    EXPECT_FALSE(Gamevar::isFlagName(bad)) << bad;
  }
  // The sink refers to the local vector, so it is taken out before the test returns.
  setDebugSink({});
  // Nine names, each reported once by setFlag and once by flag; isFlagName asks without reporting.
  EXPECT_EQ(debug.size(), 18u);
  EXPECT_FALSE(g.gameover);
}

TEST(GamevarTest, ResetsClearsFlagsAndKeepsGameoverTimeAndLook) {
  Gamevar g;
  for (const auto& name : Gamevar::flagNames()) g.setFlag(name, true);
  g.innerwindow = g.innerwindow1 = true;
  // Its resting value is true, unlike the flags, so it is set to false here to see the reset
  // restore it.
  g.effctsound = false;
  g.gameover = true;
  g.timeCount = 321;
  g.palno = 4;
  g.WalkThrough_url = "https://example.invalid/w";
  g.resets();
  for (const auto& name : Gamevar::flagNames()) EXPECT_FALSE(g.flag(name)) << name;
  EXPECT_FALSE(g.innerwindow);
  EXPECT_FALSE(g.innerwindow1);
  EXPECT_TRUE(g.effctsound);
  EXPECT_TRUE(g.gameover);
  EXPECT_EQ(g.timeCount, 321);
  EXPECT_EQ(g.palno, 4);
  EXPECT_EQ(g.WalkThrough_url, "https://example.invalid/w");
}

TEST(GamevarTest, InputLockIsNotCountedAndDoesNothingWithoutATarget) {
  Gamevar g;
  g.enablefalse();  // no stageIns yet
  g.enabletrue();
  DisplayObject host;
  g.stageIns = Handle<DisplayObject>(&host);
  g.enablefalse();
  g.enablefalse();
  EXPECT_FALSE(host.mouseEnabled());
  EXPECT_FALSE(host.mouseChildren());
  // One unlock undoes two locks, so nested callers cannot count on their own lock surviving.
  g.enabletrue();
  EXPECT_TRUE(host.mouseEnabled());
  EXPECT_TRUE(host.mouseChildren());
  g.enabletrue();
  EXPECT_TRUE(host.mouseChildren());
}

class FixedRandom : public RandomSource {
 public:
  explicit FixedRandom(double v) : v_(v) {}
  double next() override { return v_; }

 private:
  double v_;
};

TEST(GamevarTest, PalnoCoversOneToFive) {
  // The cases fit floor(r * 5) + 1: 0.1999 gives 0.9995 and so 1, while 0.2 gives exactly 1 and so
  // 2.
  const std::pair<double, int> cases[] = {{0.0, 1}, {0.1999, 1}, {0.2, 2}, {0.7, 4}, {0.9999, 5}};
  for (auto [r, expected] : cases) {
    FixedRandom random(r);
    Gamevar g;
    g.drawPalno(random);
    EXPECT_EQ(g.palno, expected) << r;
  }
}

}  // namespace
}  // namespace et

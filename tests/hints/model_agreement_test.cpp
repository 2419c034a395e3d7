// The model agrees with the game: every step it calls possible, done by presses and drags,
// changes exactly the flags it says; every step it calls impossible, tried, changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "case_name.h"
#include "content/games.h"
#include "hint_player.h"

namespace et {
namespace {

// Whether doing `s` now would complete the game's goal.
bool wouldFinish(const hints::ProgressModel& m, const hints::Step& s, const Gamevar& rec) {
  const hints::Effect e = m.effect(s, rec);
  for (const auto& f : m.goal())
    if (!hints::ProgressModel::holds(rec, f) &&
        std::find(e.set.begin(), e.set.end(), f) == e.set.end())
      return false;
  return true;
}

class ModelAgreement : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgreement, EveryStepDoneDoesWhatTheModelSaysAndEveryStepRefusedDoesNothing) {
  const int game = GetParam();
  testing::PlayedGame g(game, testing::freshDir("agree" + std::to_string(game)));
  ASSERT_TRUE(g.ok()) << g.error();
  const auto m = testing::modelFor(g, game);
  testing::HintPlayer p(g, m);
  std::set<std::string> done, refused;
  // Impossible steps are tried at a few states along the way (every state would take minutes).
  const int tryEvery = 12;
  for (int round = 0; g.ok() && !g.record().gameover; ++round) {
    ASSERT_LT(round, 400) << "no ending";
    p.calm();
    const std::string scene = g.scene();
    if (round % tryEvery == 0)
      for (const hints::Step& s : m.steps()) {
        if (m.possible(s, g.record(), scene)) continue;
        const auto c = p.attempt(s);
        EXPECT_TRUE(c.set.empty() && c.cleared.empty())
            << s.id << " was called impossible, yet set " << c.set.size() << " and cleared "
            << c.cleared.size() << " flags (round " << round << ")";
        refused.insert(s.id);
      }
    // Each step once: one not done yet that does not end the game, else the next hint.
    const hints::Step* pick = nullptr;
    for (const hints::Step* s : m.available(g.record(), g.scene()))
      if (!done.count(s->id) && !wouldFinish(m, *s, g.record())) {
        pick = s;
        break;
      }
    if (!pick) pick = m.next(g.record(), g.scene());
    ASSERT_NE(pick, nullptr) << "a dead end after " << done.size() << " steps";
    ASSERT_TRUE(p.perform(*pick)) << p.error();
    done.insert(pick->id);
  }
  std::vector<std::string> never;
  for (const hints::Step& s : m.steps())
    if (!done.count(s.id)) never.push_back(s.id);
  EXPECT_EQ(never, std::vector<std::string>{}) << "steps never possible before the ending";
  EXPECT_GT(refused.size(), m.steps().size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Games, ModelAgreement, ::testing::Values(1, 2, 3), testing::gameName);

}  // namespace
}  // namespace et

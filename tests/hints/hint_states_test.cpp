// No dead ends: from states a player can reach, following the hints still finishes the game.
// In CI a few states per game, picked by a fixed seed; with ET_HINT_PROOF_ALL=1 every state:
//   ET_HINT_PROOF_ALL=1 ./build/default/tests/hints/hint_tests --gtest_filter='*FromStates*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>

#include "case_name.h"
#include "content/games.h"
#include "hint_player.h"

namespace et {
namespace {

bool everyState() {
  const char* v = std::getenv("ET_HINT_PROOF_ALL");
  return v && *v && std::string(v) != "0";
}

// All of `from`, or `count` of them drawn with a fixed seed.
std::vector<std::size_t> pick(const std::vector<std::size_t>& from, std::size_t count,
                              unsigned seed) {
  if (everyState() || from.size() <= count) return from;
  std::vector<std::size_t> out = from;
  std::mt19937 rng(seed);
  std::shuffle(out.begin(), out.end(), rng);
  out.resize(count);
  std::sort(out.begin(), out.end());
  return out;
}

// The game is still being played there: its engine runs and the ending has not wiped the run.
bool inPlay(testing::GameHarness& h, int game) {
  EscapeGame* e = h.engine(game);
  if (!e || !e->bound() || h.ctx().records[game].gameover) return false;
  for (const auto& [key, value] :
       h.rt.services().stores->open(AppContext::storeName(game)).entries())
    if (key == "saved") return true;
  return false;
}

bool calmIn(testing::GameHarness& h, int game) {
  EscapeGame* e = h.engine(game);
  return inPlay(h, game) && !e->zoomsvar && e->windowClosed() && !e->clicked &&
         e->clip().mouseChildren();
}

// Walkthrough lines after which the game is in play (calm ones, or any when `calmOnly` is off),
// before its goal is reached.
std::vector<std::size_t> statesOf(int game, bool calmOnly) {
  const auto lines = testing::walkthrough("game" + std::to_string(game) + ".script");
  testing::GameHarness probe(testing::freshDir("states" + std::to_string(game)));
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!probe.runScrolling({lines[i]})) break;
    if (calmOnly ? calmIn(probe, game) : inPlay(probe, game)) out.push_back(i);
  }
  return out;
}

std::vector<std::string> upTo(int game, std::size_t line) {
  auto lines = testing::walkthrough("game" + std::to_string(game) + ".script");
  lines.resize(line + 1);
  return lines;
}

void expectFinished(testing::PlayedGame& g, int game, const std::string& from) {
  ASSERT_TRUE(g.ok()) << from << ": " << g.error();
  const auto model = testing::modelFor(g, game);
  testing::HintPlayer p(g, model);
  EXPECT_TRUE(p.finish()) << from << ": " << p.error() << " after " << p.stepsTaken() << " hints";
  // The ending's last picture may still be showing; the selection page follows.
  Clip* root = g.harness().appRoot();
  for (int k = 0; k < 200 && root->currentLabel() != "selectionpage"; ++k) g.wait(100);
  DisplayObject* cup = root->child("cup" + std::to_string(game));
  ASSERT_NE(cup, nullptr) << from << ": not back on the selection page";
  EXPECT_TRUE(cup->visible()) << from;
}

class HintsFromStates : public ::testing::TestWithParam<int> {};

TEST_P(HintsFromStates, EveryCalmStateOfTheWalkthroughFinishes) {
  const int game = GetParam();
  for (std::size_t line : pick(statesOf(game, true), 2, 18u + static_cast<unsigned>(game))) {
    testing::PlayedGame g(game, testing::freshDir("calm" + std::to_string(game)), upTo(game, line));
    expectFinished(g, game, "calm after walkthrough line " + std::to_string(line + 1));
  }
}

// The process ends at any moment of play (a crash keeps what the last turn committed); a new
// process continues the saved game, and the hints finish it.
TEST_P(HintsFromStates, EveryContinuedStateFinishes) {
  const int game = GetParam();
  const std::string host = "AppRoot/gmaemc" + std::to_string(game) + "/";
  for (std::size_t line : pick(statesOf(game, false), 2, 28u + static_cast<unsigned>(game))) {
    const std::string dir = testing::freshDir("cont" + std::to_string(game));
    {
      testing::GameHarness first(dir);
      ASSERT_TRUE(first.runScrolling(upTo(game, line))) << first.error();
    }
    testing::PlayedGame g(game, dir, true);
    expectFinished(g, game, "continued after walkthrough line " + std::to_string(line + 1));
  }
}

// The process ends after the last task is done but before the ending has wiped the run: the
// continued game has met its goal and its ending plays once the player walks to it.
TEST_P(HintsFromStates, ASaveWithItsGoalMetIsFinishedByWalkingToItsEnding) {
  const int game = GetParam();
  const auto lines = testing::walkthrough("game" + std::to_string(game) + ".script");
  std::optional<std::size_t> met;
  {
    testing::PlayedGame probe(game, testing::freshDir("met" + std::to_string(game)),
                              std::vector<std::string>{});
    std::optional<hints::ProgressModel> model;  // a game's art is there once its page is shown
    for (std::size_t i = 0; i < lines.size() && !met; ++i) {
      ASSERT_TRUE(probe.harness().runScrolling({lines[i]})) << probe.harness().error();
      if (!inPlay(probe.harness(), game)) continue;
      if (!model) model = testing::modelFor(probe, game);
      if (model->finished(probe.record())) met = i;
    }
  }
  ASSERT_TRUE(met) << "the walkthrough never rests with its goal met before the ending";
  const std::string dir = testing::freshDir("metcont" + std::to_string(game));
  {
    testing::GameHarness first(dir);
    ASSERT_TRUE(first.runScrolling(upTo(game, *met))) << first.error();
  }
  testing::PlayedGame g(game, dir, true);
  expectFinished(g, game, "continued with the goal met after line " + std::to_string(*met + 1));
}

// Random play: steps of the model drawn at random, useful or not, then the hints.
TEST_P(HintsFromStates, EveryStateOfRandomPlayFinishes) {
  const int game = GetParam();
  const int seeds = everyState() ? 20 : 1;
  for (int seed = 1; seed <= seeds; ++seed) {
    testing::PlayedGame g(game, testing::freshDir("rand" + std::to_string(game)));
    ASSERT_TRUE(g.ok()) << g.error();
    const auto model = testing::modelFor(g, game);
    testing::HintPlayer p(g, model);
    std::mt19937 rng(static_cast<unsigned>(seed * 7919 + game));
    const int steps = static_cast<int>(rng() % 60);
    for (int k = 0; k < steps && !model.finished(g.record()); ++k) {
      p.calm();
      auto now = model.available(g.record(), g.scene());
      now.erase(std::remove_if(now.begin(), now.end(),
                               [&](const hints::Step* s) {
                                 const auto e = model.effect(*s, g.record());
                                 for (const auto& f : e.set)
                                   if (std::find(model.goal().begin(), model.goal().end(), f) !=
                                       model.goal().end())
                                     return true;
                                 return false;
                               }),
                now.end());
      if (now.empty()) break;
      ASSERT_TRUE(p.perform(*now[rng() % now.size()])) << "seed " << seed << ": " << p.error();
    }
    EXPECT_TRUE(p.finish()) << "seed " << seed << ": " << p.error();
    DisplayObject* cup = g.harness().appRoot()->child("cup" + std::to_string(game));
    ASSERT_NE(cup, nullptr) << "seed " << seed << ": not back on the selection page";
    EXPECT_TRUE(cup->visible());
  }
}

INSTANTIATE_TEST_SUITE_P(Games, HintsFromStates, ::testing::Values(1, 2, 3), testing::gameName);

}  // namespace
}  // namespace et

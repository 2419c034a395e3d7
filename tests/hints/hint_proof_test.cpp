// A player who only follows the model's next step reaches each game's ending.
#include <gtest/gtest.h>

#include "case_name.h"
#include "content/games.h"
#include "hint_player.h"

namespace et {
namespace {

class HintProof : public ::testing::TestWithParam<int> {};

TEST_P(HintProof, FollowingTheHintsFromANewGameReachesTheEnding) {
  const int game = GetParam();
  testing::PlayedGame g(game, testing::freshDir("hints-new" + std::to_string(game)));
  ASSERT_TRUE(g.ok()) << g.error();
  const auto model = testing::modelFor(g, game);
  testing::HintPlayer p(g, model);
  ASSERT_TRUE(p.finish()) << p.error() << " after " << p.stepsTaken() << " steps";
  EXPECT_TRUE(g.record().gameover);
  EXPECT_EQ(g.harness().appRoot()->currentLabel(), "selectionpage");
  EXPECT_TRUE(g.harness().appRoot()->child("cup" + std::to_string(game))->visible());
  std::cout << "game " << game << ": " << p.stepsTaken() << " hints followed\n";
}

INSTANTIATE_TEST_SUITE_P(Games, HintProof, ::testing::Values(1, 2, 3), testing::gameName);

}  // namespace
}  // namespace et

// A player who only follows the model's next step reaches each game's ending.
#include <gtest/gtest.h>

#include "case_name.h"
#include "content/games.h"
#include "hint_player.h"
#include "platform/text_field.h"

namespace et {
namespace {

class HintProof : public ::testing::TestWithParam<int> {};

TEST_P(HintProof, FollowingTheHintsFromANewGameReachesTheEnding) {
  const int game = GetParam();
  testing::PlayedGame g(game, testing::freshDir("hints-new" + std::to_string(game)));
  ASSERT_TRUE(g.ok()) << g.error();
  const auto model = testing::modelFor(g, game);
  testing::HintPlayer p(g, model);
  p.askTheButton(true);
  ASSERT_TRUE(p.finish()) << p.error() << " after " << p.stepsTaken() << " steps";
  EXPECT_TRUE(g.record().gameover);
  EXPECT_EQ(g.harness().appRoot()->currentLabel(), "selectionpage");
  EXPECT_TRUE(g.harness().appRoot()->child("cup" + std::to_string(game))->visible());
  std::cout << "game " << game << ": " << p.stepsTaken() << " steps, " << p.hintsAsked()
            << " presses of the hint button\n";
  // The selection page shows how many hints the game took, beside its cup.
  DisplayObject* count =
      g.harness().appRoot()->child("cup" + std::to_string(game))->child("hinttx");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(textOf(*count), std::to_string(p.hintsAsked()) + " hints");
}

INSTANTIATE_TEST_SUITE_P(Games, HintProof, ::testing::Values(1, 2, 3), testing::gameName);

}  // namespace
}  // namespace et

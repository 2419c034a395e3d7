#pragma once

#include <string>
#include <vector>

#include "hints/progress_model.h"
#include "played_game.h"

namespace et::testing {

// A player who does nothing but follow the model's next step, by real presses and drags where
// the objects are drawn. Each step done is checked against the model: the flags it changed must
// be exactly those the model said.
// The model of the game that `g` plays, from the art its app loaded; problems fail the test.
hints::ProgressModel modelFor(PlayedGame& g, int game);

class HintPlayer {
 public:
  HintPlayer(PlayedGame& game, const hints::ProgressModel& model) : g_(game), m_(model) {}

  // Follows steps until the ending plays (true) or something goes wrong (false, see error()).
  bool finish(int maxSteps = 400);
  // Does one step as the model describes it; false with error() when the game did not go along.
  bool perform(const hints::Step& s);
  // Tries a step the model calls impossible, as a player would; what it changed (nothing, if
  // the game refused it).
  struct Change {
    std::vector<std::string> set, cleared;
  };
  Change attempt(const hints::Step& s);
  // Closes whatever close-up is open, waits for the input lock to lift.
  void calm();

  // Before each step, ask the game page's hint button until it shows its last level, and check
  // that it tells the step about to be done.
  void askTheButton(bool on) { askButton_ = on; }
  int hintsAsked() const { return asked_; }
  // Presses the hint button until its last level shows; that line.
  std::string askForHow();

  int stepsTaken() const { return steps_; }
  const std::string& error() const { return error_; }
  std::string scene() { return g_.scene(); }
  // Every flag of the record that holds.
  std::vector<std::string> flagsSet();

 private:
  bool approach(const hints::Step& s);
  bool act(const hints::Step& s);
  Change changeSince(const std::vector<std::string>& before);
  bool walkTo(const std::string& scene);
  bool solve(const hints::Step& s);
  bool solveCode(const hints::Step& s);
  bool solveBoard(const hints::Step& s);
  bool pressPiece(const std::string& path);
  bool openWindowOn(int item);
  void closeWindow();
  void settle(int minMs = 0);
  bool fail(const std::string& what);

  PlayedGame& g_;
  const hints::ProgressModel& m_;
  int steps_ = 0;
  bool askButton_ = false;
  int asked_ = 0;
  std::string error_;
};

}  // namespace et::testing

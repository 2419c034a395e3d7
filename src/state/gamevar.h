#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/display_object.h"
#include "platform/random.h"

namespace et {

// One game's progress for the whole run of the app. Flags are named "<prefix><N><suffix>";
// code that builds such a name at run time goes through flag()/setFlag(), which resolve it
// through one table generated from the family list below.
struct Gamevar {
  static constexpr int kItems = 60;   // i1..i60
  static constexpr int kTaken = 50;   // t1..t50
  static constexpr int kUsed = 70;    // h1..h70
  static constexpr int kOpened = 15;  // win1click..win15click
  static constexpr int kSolved = 14;  // clickNum1_Corrected..clickNum14_Corrected
  static constexpr int kClues = 10;   // Clue1_Saw..Clue10_Saw

  // Indexed by N; index 0 is never used.
  std::array<bool, kItems + 1> i{};
  std::array<bool, kTaken + 1> t{};
  std::array<bool, kUsed + 1> h{};
  std::array<bool, kOpened + 1> win{};
  std::array<bool, kSolved + 1> clickNum{};
  std::array<bool, kClues + 1> clue{};

  bool innerwindow = false;
  bool innerwindow1 = false;
  bool gameover = false;
  int timeCount = 0;
  int palno = 1;
  bool effctsound = true;
  Handle<DisplayObject> stageIns;
  std::string WalkThrough_url;
  std::string Game_android;

  void resets();
  // Input lock on stageIns and everything inside it; not counted, and a no-op before stageIns.
  void enablefalse();
  void enabletrue();
  void drawPalno(RandomSource& random);

  // Flags by name. An unknown name is a programming error: a debug check, read as false,
  // never a new field.
  bool flag(std::string_view name) const;
  void setFlag(std::string_view name, bool value);
  static bool isFlagName(std::string_view name);
  // Every flag name of every family, in family order (i, t, h, win, clickNum, Clue).
  static const std::vector<std::string>& flagNames();

  static std::string itemName(int n) { return "i" + std::to_string(n); }
  static std::string takenName(int n) { return "t" + std::to_string(n); }
  static std::string usedName(int n) { return "h" + std::to_string(n); }
  static std::string openedName(int n) { return "win" + std::to_string(n) + "click"; }
  static std::string solvedName(int n) { return "clickNum" + std::to_string(n) + "_Corrected"; }
  static std::string clueName(int n) { return "Clue" + std::to_string(n) + "_Saw"; }

 private:
  bool* slot(std::string_view name);
};

// The three records, alive for the whole run.
struct GameRecords {
  explicit GameRecords(RandomSource& random);
  std::array<Gamevar, 3> games;
  Gamevar& operator[](int game) { return games.at(static_cast<std::size_t>(game - 1)); }
};

}  // namespace et

/*
 * Drives one game inside a full run of the app, with object paths given relative to the prefix in
 * base_. Clicks, presses, drags and looks become script lines, so they pass through the pointer
 * and leave their message in the harness on failure. Giving items and changing scene call the
 * engine directly and then run the virtual clock.
 */
#include "played_game.h"

namespace et::testing {

PlayedGame::PlayedGame(int game, const std::string& dir, bool continued)
    : game_(game), base_("AppRoot/gmaemc" + std::to_string(game) + "/gameMc/"), h_(dir) {
  const std::string host = "AppRoot/gmaemc" + std::to_string(game) + "/";
  ok_ = h_.run("wait 9000\npress-on AppRoot/no" + std::to_string(game) + "\nwait 200\nclick-on " +
               host + (continued ? "continuebtn" : "Playgame1") + "\nwait 200\nclick-on " + host +
               "Playgame2\nwait 800");
  // Looked up only after the start succeeded; ok_ then takes the result of putting the letter
  // away.
  if (ok_ && h_.driver.find(base_ + "conshet"))
    ok_ = h_.run("wait 3800\nclick-on " + base_ + "conshet/con\nwait 1600");
}

PlayedGame::PlayedGame(int game, const std::string& dir, const std::vector<std::string>& lines)
    : game_(game), base_("AppRoot/gmaemc" + std::to_string(game) + "/gameMc/"), h_(dir) {
  ok_ = h_.runScrolling(lines);
}

void PlayedGame::give(std::initializer_list<int> items) {
  for (int n : items) {
    engine().clickFunction(n);
    h_.rt.clock().runFor(800);
  }
}

// Moves the timeline straight to the label, so a scene can be reached without opening the way to
// it.
void PlayedGame::goTo(const std::string& scene) {
  engine().clip().gotoAndStop(scene);
  h_.rt.clock().runFor(100);
}

// Frames count from 1, so 0 stands for a missing object or one that is not a clip.
int PlayedGame::frame(const std::string& path) {
  DisplayObject* o = at(path);
  return o && o->asClip() ? o->asClip()->currentFrame() : 0;
}

bool PlayedGame::shown(const std::string& path) {
  DisplayObject* o = at(path);
  return o && o->visible();
}

bool PlayedGame::click(const std::string& path, int waitMs) {
  return h_.run("click-on " + base_ + path + "\nwait " + std::to_string(waitMs));
}

// Stops at the first failed press, so the remaining ones are not made.
bool PlayedGame::press(const std::string& path, int times) {
  for (int k = 0; k < times; ++k)
    if (!h_.run("press-on " + base_ + path + "\nrelease 1 479\nwait 80")) return false;
  return true;
}

bool PlayedGame::drag(int n, const std::string& onto, int waitMs) {
  std::vector<std::string> lines{"drag " + base_ + "inventary/i" + std::to_string(n) + " " + base_ +
                                 onto};
  // Without a wait the caller sees the state right after the drop.
  if (waitMs > 0) lines.push_back("wait " + std::to_string(waitMs));
  return h_.runScrolling(lines);
}

bool PlayedGame::look(int n, const std::string& releaseAt) {
  return h_.runScrolling({"press-on " + base_ + "inventary/i" + std::to_string(n),
                          "release " + releaseAt, "wait 300"});
}

}  // namespace et::testing

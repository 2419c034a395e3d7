/*
 * Assembles the shell's screens from plain squares and short timelines, and starts a headless
 * runtime on them. addShellSymbols adds the small symbols first and then the larger ones that
 * place them by name: the ending inside the game, the game inside the host, and three hosts inside
 * AppRoot. The ShellFixture constructor then registers the behaviours, which the linkage and class
 * names tie to these symbols, and creates the root.
 */
#include "shell_fixture.h"

namespace et::testing {
namespace {

Shape square(double x, double y, double size) {
  return roundedBox(x, y, size, size, 0, {}, {});
}

Symbol button(const std::string& name, const std::string& linkage = {}) {
  Symbol s;
  s.name = name;
  s.linkage = linkage;
  s.graphics = {square(0, 0, 40)};
  return s;
}

// The single keyframe on the first frame keeps the child at x, y for its whole span.
Placement at(const std::string& name, const std::string& symbol, int from, int to, double x,
             double y, Params params = {}) {
  Placement p;
  p.name = name;
  p.symbol = symbol;
  p.from = from;
  p.to = to;
  p.depth = 0;
  p.params = std::move(params);
  Keyframe k;
  k.frame = from;
  k.x = x;
  k.y = y;
  p.keys.push_back(k);
  return p;
}

}  // namespace

void addShellSymbols(SymbolLibrary& lib) {
  lib.add(button("plainbtn"));
  lib.add(button("gamebtn", "GameButton"));
  lib.add(button("menubtn", "MenuButton"));
  Symbol text;
  text.name = "scoretext";
  Shape t;
  t.kind = ShapeKind::Text;
  t.w = 80;
  t.h = 20;
  t.text = "0";
  text.graphics = {t};
  lib.add(text);
  Symbol cup = button("cup");
  cup.placements.push_back(at("scrtx", "scoretext", 1, 1, 0, 40));
  lib.add(cup);

  Symbol intro;
  intro.name = "intro";
  intro.linkage = "IntroClip";
  // skipIntro() runs the clock for 210 frames at 24 a second plus 50 ms, so the two lengths must
  // change together.
  intro.totalFrames = 210;
  lib.add(intro);

  Symbol confirm = button("confirm", "NewGameConfirm");
  confirm.graphics = {square(0, 0, 300)};
  confirm.placements.push_back(at("Playgame1", "plainbtn", 1, 1, 50, 200));
  confirm.placements.push_back(at("continuebtn", "plainbtn", 1, 1, 200, 200));
  lib.add(confirm);

  Symbol ending;
  ending.name = "ending";
  ending.totalFrames = 12;
  ending.stops = {1};
  ending.graphics = {square(0, 0, 100)};
  for (int n = 10; n <= 13; ++n)
    ending.placements.push_back(at("obj" + std::to_string(n), "plainbtn", 1, 12, 0, 0));
  lib.add(ending);

  Symbol game;
  game.name = "game";
  game.linkage = "EscapeGame";
  game.totalFrames = 2;
  game.labels = {{"pg1", 2}};
  game.stops = {1, 2};
  game.graphics = {square(0, 0, 10)};
  // The ending tests count on these frames: the lock on 2, the wipe on 5 and gameover on 9 lie
  // apart so that a test can stop between them.
  Placement end = at("maindoors", "ending", 2, 2, 300, 100,
                     {{"lock", "2"},
                      {"reset", "5"},
                      {"gameover", "9"},
                      {"done", "h10,h11,h12,h13"},
                      {"slots", "10,11,12,13"}});
  end.className = "GameEndClip";
  game.placements.push_back(end);
  lib.add(game);

  Symbol host;
  host.name = "host";
  host.linkage = "GameHost";
  host.totalFrames = 20;
  host.labels = {{"inst", 8}, {"gamepage", 16}};
  host.placements.push_back(at("Playgame1", "plainbtn", 1, 7, 100, 300));
  host.placements.push_back(at("continuebtn", "plainbtn", 1, 7, 200, 300));
  // The box covers x 250 to 550, clear of the page's own buttons at 100 to 140 and 200 to 240.
  Placement img = at("img", "confirm", 1, 7, 250, 90);
  img.depth = 5;
  host.placements.push_back(img);
  host.placements.push_back(at("Playgame2", "plainbtn", 8, 15, 700, 400));
  host.placements.push_back(at("gameMc", "game", 16, 20, 0, 0));
  lib.add(host);

  Symbol root;
  root.name = "AppRoot";
  root.linkage = "AppRoot";
  root.totalFrames = 52;
  root.labels = {{"selectionpage", 8}, {"gmae1", 16}, {"gmae2", 23},
                 {"gmae3", 31},        {"cong", 38},  {"emp", 46}};
  root.placements.push_back(at("intro", "intro", 1, 7, 0, 0));
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    root.placements.push_back(at("no" + num, "gamebtn", 8, 15, 100.0 * n, 200));
    root.placements.push_back(at("cup" + num, "cup", 8, 15, 100.0 * n, 300));
  }
  // Each host lasts seven frames from its label: 16 to 22, 23 to 29 and 31 to 37. The menu button
  // spans 16 to 37 and so is there with all three.
  const int pages[] = {16, 23, 31};
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    root.placements.push_back(
        at("gmaemc" + num, "host", pages[n - 1], pages[n - 1] + 6, 0, 0, {{"game", num}}));
  }
  Placement menu = at("menubtn", "menubtn", 16, 37, 10, 10);
  menu.depth = 9;
  root.placements.push_back(menu);
  lib.add(root);
}

ShellFixture::ShellFixture(bool pushSupported, Settings settings)
    : ctx(rt, records, std::move(settings)) {
  // The push double is replaced before services() is taken, so the runtime starts with the
  // requested push support.
  doubles.push = RecordingPush(pushSupported);
  rt.services() = doubles.services();
  addShellSymbols(rt.library());
  registerShell(rt.behaviours(), ctx);
  root = rt.setRoot("AppRoot");
}

}  // namespace et::testing

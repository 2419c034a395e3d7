// escape-trio: the game in a window, or headless on a virtual clock for tests and scripts.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/monkey.h"
#include "app/session.h"
#include "app/shell/dump_commands.h"
#include "app/shell/reveal_command.h"
#include "platform/art/art_loader.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/headless/script/recorder.h"
#include "platform/headless/script/script.h"
#include "platform/net/spawn_browser.h"
#include "platform/net/web_client.h"
#include "platform/runtime.h"
#include "platform/sdl/desktop/loop.h"
#include "platform/sdl/desktop/sdl_sound.h"
#include "platform/sdl/desktop/window.h"

namespace {

using et::app::Options;
namespace script = et::script;

void say(const std::string& line) {
  std::fprintf(stderr, "escape-trio: %s\n", line.c_str());
}

// Set once by main before a run starts, then shared by the script's screenshot command and the
// final picture.
int gScreenshotScale = 1;

bool screenshot(et::Stage& stage, const std::string& path, std::string& error) {
  return et::writeScreenshot(stage, path, gScreenshotScale, error);
}

// True also when no picture was asked for, so callers can treat false as a failure.
bool finalScreenshot(et::Runtime& rt, const Options& o) {
  if (o.screenshot.empty()) return true;
  std::string error;
  if (screenshot(rt.stage(), o.screenshot, error)) return true;
  say(error);
  return false;
}

// Null `commands` means no script was given. The final picture is attempted even after a script
// has failed, and either failure makes the exit code 1.
int runHeadless(const Options& o, const script::CommandTable& table,
                const std::vector<script::Command>* commands) {
  et::Runtime rt(o.seed);
  // The services have to be in place before the session, which wraps the sound service it finds
  // there. The order of declaration matters at the end too: the session is destroyed first, and
  // its destructor still uses the runtime's stage and services.
  et::HeadlessServices services(rt.clock());
  rt.services() = services.services();
  et::app::AppSession session(rt, o);
  if (!session.ok()) return 1;

  bool ok = true;
  if (commands) {
    et::HeadlessDriver driver(rt);
    script::VirtualHost host(rt, [&rt](const std::string& path, std::string& error) {
      return screenshot(rt.stage(), path, error);
    });
    script::ScriptContext ctx{rt, driver, host, std::cout};
    ok = script::runCommands(*commands, table, ctx, std::cerr);
  } else {
    rt.clock().runFor(1000);  // let the first animations settle
  }
  if (!finalScreenshot(rt, o)) ok = false;
  return ok ? 0 : 1;
}

// A script at the window: real waits, with the window drawing and taking input meanwhile.
class WindowHost final : public script::ScriptHost {
 public:
  WindowHost(et::Runtime& rt, et::DesktopLoop& loop) : rt_(rt), loop_(loop) {}
  bool wait(double ms, std::string& error) override {
    // A false result means the window closed during the wait; passing it on as an error lets the
    // script fail.
    if (loop_.runFor(ms)) return true;
    error = "the window was closed";
    return false;
  }
  bool screenshot(const std::string& path, std::string& error) override {
    // The leading :: is needed: inside the class the plain name finds this two-argument member
    // instead of the function above.
    return ::screenshot(rt_.stage(), path, error);
  }
  // Gives the window a turn after each command, so a script without waits does not leave it
  // frozen.
  void afterCommand() override { loop_.pump(); }

 private:
  et::Runtime& rt_;
  et::DesktopLoop& loop_;
};

void noDisplay(const std::string& why) {
  say("no display available (" + why + "); run with --headless to play without a window");
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

int runWindow(const Options& o, const script::CommandTable& table,
              const std::vector<script::Command>* commands) {
  // SDL would fall back to an invisible off-screen window; without a display, say so instead,
  // unless a video driver was asked for by name.
  const bool driverChosen = envSet("SDL_VIDEODRIVER");
  // Asked before SDL_Init; the test on the driver's name further down covers the case where a
  // display variable is set but SDL still ends up on an invisible driver.
  if (!driverChosen && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    noDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
    return 1;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    noDisplay(SDL_GetError());
    return 1;
  }
  // Declared right after SDL_Init succeeds, so SDL_Quit runs on every return below, and only after
  // the window, sound and runtime declared later have been destroyed.
  struct SdlQuit {
    ~SdlQuit() { SDL_Quit(); }
  } sdlQuit;
  const char* current = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is active, and a std::string must not be built from
  // null.
  const std::string videoDriver = current ? current : "";
  if (!driverChosen && (videoDriver == "offscreen" || videoDriver == "dummy")) {
    noDisplay("only the " + videoDriver + " video driver works here");
    return 1;
  }
  std::string error;
  std::unique_ptr<et::DesktopWindow> window = et::DesktopWindow::create(error);
  if (!window) {
    noDisplay(error);
    return 1;
  }
  et::SdlSound sound;
  et::SdlDeviceServices device;
  device.keepAwake(true);
  device.stretchToFit();
  device.disableFocusAndContextMenu();

  et::Runtime rt(o.seed);
  sound.useClock(rt.clock());
  et::HeadlessServices services(rt.clock());  // stores come in later
  et::net::WebClient web(rt.clock());
  et::net::SpawnBrowser browser;
  // Starts from a copy of the headless set and replaces five members with desktop ones; whatever
  // is not replaced stays headless. The copy is stored in the runtime before the session is built,
  // as in runHeadless.
  et::Services s = services.services();
  s.sound = &sound;
  s.device = &device;
  s.http = &web;
  s.images = &web;
  s.browser = &browser;
  rt.services() = s;
  et::app::AppSession session(rt, o);
  if (!session.ok()) return 1;

  et::SdlLoopBackend backend;
  et::DesktopLoop loop(rt, *window, backend);
  std::unique_ptr<script::InputRecorder> recorder;
  if (!o.record.empty()) {
    // The recording's start, and its end in finish() below, are both read from the loop's elapsed
    // time. The observer is attached before the first pump so that no early input is missed.
    recorder = script::InputRecorder::toFile(o.record, loop.elapsedUs(), error);
    if (!recorder) {
      say(error);
      return 1;
    }
    loop.setInputObserver([&recorder](const et::InputRecord& r) {
      using K = et::InputRecord::Kind;
      switch (r.kind) {
        case K::Press:
          recorder->press(r.stage, r.tUs);
          break;
        case K::Release:
          recorder->release(r.stage, r.tUs);
          break;
        case K::Move:
          recorder->move(r.stage, r.tUs);
          break;
        case K::Leave:
          recorder->leave(r.tUs);
          break;
      }
    });
  }
  loop.pump();  // first frame

  int code = 0;
  // With a script the program ends when the script does; without one it stays in loop.run().
  if (commands) {
    et::HeadlessDriver driver(rt);
    WindowHost host(rt, loop);
    script::ScriptContext ctx{rt, driver, host, std::cout};
    if (!script::runCommands(*commands, table, ctx, std::cerr)) code = 1;
    if (!finalScreenshot(rt, o)) code = 1;
  } else {
    // Runs the loop for a second before the picture; if the window is closed meanwhile, the &&
    // skips the picture.
    if (!o.screenshot.empty() && loop.runFor(1000) && !finalScreenshot(rt, o)) code = 1;
    loop.run();
  }
  if (recorder) recorder->finish(loop.elapsedUs());
  device.keepAwake(false);
  return code;
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 for a script that cannot be read or parsed or a run that
// fails, 0 otherwise. Help wins over version, and both win over any run.
int main(int argc, char** argv) {
  // A file-size limit reached makes the write fail (and be reported), not the process die.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const et::app::CliResult cli = et::app::parseCommandLine(args, et::app::defaultAssetsDir());
  if (!cli.ok) {
    std::fprintf(stderr, "%s\n", cli.error.c_str());
    return et::app::kUsageExit;
  }
  const Options& o = cli.options;
  if (o.help) {
    std::fputs(et::app::usageText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts(et::app::kVersionLine);
    return 0;
  }
  if (o.monkey > 0) return et::app::monkeyMain(o);
  gScreenshotScale = o.screenshotScale;

  // The whole script is read and checked before anything starts.
  script::CommandTable table = script::CommandTable::standard();
  // Passes the function, not its result: no session exists yet, so calling current() here would
  // give null.
  et::addDumpCommands(table, &et::app::AppSession::current);
  et::addRevealCommand(table);
  script::ParseResult parsed;
  if (!o.script.empty()) {
    std::string text, error;
    if (!script::readScriptFile(o.script, text, error)) {
      say(error);
      return 1;
    }
    parsed = script::parseScript(text, table);
    if (!parsed.ok()) {
      for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
      return 1;
    }
  }
  // Points into `parsed`, which lives until main returns. Null differs from an empty list: an
  // empty script still takes the script path, so a headless run then skips its settling second.
  const std::vector<script::Command>* commands = o.script.empty() ? nullptr : &parsed.commands;
  return o.headless ? runHeadless(o, table, commands) : runWindow(o, table, commands);
}

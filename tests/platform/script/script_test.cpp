/*
 * Tests the script reader and the runner that carries out its commands. The first half feeds text
 * to parseLine and parseScript and compares commands, line numbers and messages against tables of
 * good and bad lines. The second half runs whole scripts on a fixture scene; a script is parsed to
 * its end first, and one bad line keeps the rest from running. The Runner fixture holds the
 * runtime, the host and the streams, so the clock and the click count carry over between runs
 * inside one test.
 */
#include "platform/headless/script/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "fixture.h"
#include "platform/headless/driver.h"

namespace et::script {
namespace {

// The expected parse of one line. args keeps the words as written while numbers holds their
// values, so "1e2" stays text in one and is 100 in the other. Commands that take paths leave
// numbers empty.
struct GoodLine {
  std::string text;
  std::string name;
  std::vector<std::string> args;
  std::vector<double> numbers;
};

class GoodLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, Parse) {
  const GoodLine& c = GetParam();
  const CommandTable table = CommandTable::standard();
  std::string error;
  const auto cmd = parseLine(c.text, 7, table, error);
  ASSERT_TRUE(cmd.has_value()) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(cmd->line, 7);
  EXPECT_EQ(cmd->name, c.name);
  EXPECT_EQ(cmd->args, c.args);
  EXPECT_EQ(cmd->numbers, c.numbers);
}

// Spaces, tabs and a trailing carriage return only separate words, so lines with CRLF endings
// work. A two-word name comes back with one space even when a tab stood between its words.
INSTANTIATE_TEST_SUITE_P(
    Script, GoodLines,
    ::testing::Values(GoodLine{"press 10 20", "press", {"10", "20"}, {10, 20}},
                      GoodLine{"  click\t1.5   -2  ", "click", {"1.5", "-2"}, {1.5, -2}},
                      GoodLine{"release 800 480\r", "release", {"800", "480"}, {800, 480}},
                      GoodLine{"move 1e2 0.25", "move", {"1e2", "0.25"}, {100, 0.25}},
                      GoodLine{"leave", "leave", {}, {}}, GoodLine{"wait 0", "wait", {"0"}, {0}},
                      GoodLine{"wait 250.5", "wait", {"250.5"}, {250.5}},
                      GoodLine{"press-on demo/playbtn", "press-on", {"demo/playbtn"}, {}},
                      GoodLine{"click-on a", "click-on", {"a"}, {}},
                      GoodLine{"drag a/b c/d", "drag", {"a/b", "c/d"}, {}},
                      GoodLine{"screenshot out/shot.png", "screenshot", {"out/shot.png"}, {}},
                      GoodLine{"dump frame demo/spinner", "dump frame", {"demo/spinner"}, {}},
                      GoodLine{"dump\tframe  x", "dump frame", {"x"}, {}}),
    [](const auto& p) { return testing::caseName(p.index, p.param.text); });

TEST(Script, BlankAndCommentLinesAreSkippedWithoutError) {
  const CommandTable table = CommandTable::standard();
  for (const char* text : {"", "   ", "\t\r", "# a comment", "   # press 1 2", "#"}) {
    // Starting with old text shows that parseLine clears the error itself. Callers need that: no
    // command with an empty error means skip the line, no command with a message means a bad line.
    std::string error = "stale";
    EXPECT_FALSE(parseLine(text, 1, table, error).has_value()) << text;
    EXPECT_EQ(error, "") << text;
  }
}

struct BadLine {
  std::string text;
  std::string message;  // expected to appear in the error
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, GiveOneLineError) {
  const BadLine& c = GetParam();
  const CommandTable table = CommandTable::standard();
  const ParseResult r = parseScript("leave\n\n" + c.text + "\nleave\n", table);
  ASSERT_EQ(r.errors.size(), 1u) << c.text;
  const std::string& e = r.errors[0];
  EXPECT_EQ(e.rfind("script:3: ", 0), 0u) << e;
  EXPECT_NE(e.find(c.message), std::string::npos) << e;
  EXPECT_EQ(e.find('\n'), std::string::npos) << e;
  // The rows with 2000 and 100000 characters stay under this bound only if quoted input is cut
  // short.
  EXPECT_LT(e.size(), 200u) << e;
  // Bytes from 0x80 up fail here whether char is signed or not: they are either negative, so below
  // 0x20, or above 0x7e.
  for (char ch : e) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "unprintable in " << e;
}

// Numbers are read strictly: nan, inf, hex, a comma and a leading plus are refused, and so is
// 1e400, which overflows a double. The explicit length 11 keeps the zero byte in its string, where
// the bare literal would end before it. "try" needs a command after it and does not nest.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLines,
    ::testing::Values(
        BadLine{"jump 1 2", "unknown command 'jump'"}, BadLine{"PRESS 1 2", "unknown command"},
        BadLine{"press 1", "expected 2 arguments (X Y), got 1"}, BadLine{"press 1 2 3", "got 3"},
        BadLine{"click", "got 0"}, BadLine{"press x 2", "not a number: 'x'"},
        BadLine{"press 2 y", "not a number: 'y'"}, BadLine{"press nan 2", "not a number"},
        BadLine{"press inf 2", "not a number"}, BadLine{"press 1e400 2", "not a number"},
        BadLine{"press 0x10 2", "not a number"}, BadLine{"press 1,5 2", "not a number"},
        BadLine{"press +1 2", "not a number"}, BadLine{"move 1e6 0", "out of range"},
        BadLine{"move 0 -100001", "out of range"}, BadLine{"wait", "expected 1 argument (MS)"},
        BadLine{"wait -5", "negative wait"}, BadLine{"wait 1e10", "longer than one hour"},
        BadLine{"wait soon", "not a number"}, BadLine{"leave now", "expected 0 arguments, got 1"},
        BadLine{"dump", "unknown command 'dump' (known: dump frame)"},
        BadLine{"dump store 3", "unknown command 'dump store'"},
        BadLine{"dump frame", "dump frame: expected 1 argument"},
        BadLine{"drag a", "expected 2 arguments"},
        BadLine{std::string("click-on a\x01z"), "control character in 'a\\x01z'"},
        BadLine{std::string("click-on a\0z", 11), "control character"},
        BadLine{"screenshot " + std::string(2000, 'f'), "name too long"},
        BadLine{std::string(100000, 'a'), "unknown command 'aaaa"},
        BadLine{"\xff\xfe press 1 2", "unknown command '\\xff\\xfe'"},
        BadLine{"\x1b[2J", "unknown command '\\x1b[2J'"}, BadLine{"try", "try: expected a command"},
        BadLine{"try jump 1 2", "unknown command 'jump'"}, BadLine{"try try leave", "unknown"}),
    [](const auto& p) { return testing::caseName(p.index, p.param.text); });

TEST(Script, ParseReportsEveryBadLineWithItsNumber) {
  const ParseResult r =
      parseScript("# start\npress 1 2\nbogus\n\nwait x\r\nrelease 1 2", CommandTable::standard());
  ASSERT_EQ(r.errors.size(), 2u);
  EXPECT_EQ(r.errors[0].rfind("script:3: ", 0), 0u) << r.errors[0];
  EXPECT_EQ(r.errors[1].rfind("script:5: ", 0), 0u) << r.errors[1];
  ASSERT_EQ(r.commands.size(), 2u);
  EXPECT_EQ(r.commands[0].line, 2);
  EXPECT_EQ(r.commands[1].line, 6);
  EXPECT_EQ(r.commands[1].name, "release");
}

TEST(Script, ReaderSurvivesArbitraryBytes) {
  // Every byte value in many arrangements: nothing throws, every error names a line.
  const CommandTable table = CommandTable::standard();
  std::string text;
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    // A linear congruential step in wrapping 32-bit arithmetic. The fixed start gives the same
    // text on each run, and the top byte is used because the low bits of such a sequence repeat
    // quickly.
    state = state * 1664525u + 1013904223u;
    const auto b = static_cast<char>(state >> 24);
    // Every seventh piece is a command word, "press " when i is a multiple of 14 and "wait "
    // otherwise, which gives the random bytes a chance to reach the argument checks as well.
    text += (i % 7 == 0) ? std::string(i % 14 == 0 ? "press " : "wait ") : std::string(1, b);
  }
  ParseResult r;
  ASSERT_NO_THROW(r = parseScript(text, table));
  for (const auto& e : r.errors) EXPECT_EQ(e.rfind("script:", 0), 0u);
}

// A name is refused when it is taken, empty, or has a leading or doubled space, and a null handler
// is refused too. The spacing rule fits the parser, which joins the words of a name with one
// space.
TEST(CommandTable, RegistersNewCommandsAndRefusesClashes) {
  CommandTable table = CommandTable::standard();
  auto handler = [](ScriptContext& ctx, const Command& c, std::string&) {
    ctx.out << "record " << c.number(0) << "\n";
    return true;
  };
  EXPECT_TRUE(table.add({"dump record", {ArgKind::Count}, "N", handler}));
  EXPECT_FALSE(table.add({"dump record", {ArgKind::Count}, "N", handler}));
  EXPECT_FALSE(table.add({"", {}, "", handler}));
  EXPECT_FALSE(table.add({" dump x", {}, "", handler}));
  EXPECT_FALSE(table.add({"dump  x", {}, "", handler}));
  EXPECT_FALSE(table.add({"dump y", {}, "", nullptr}));

  std::string error;
  const auto cmd = parseLine("dump record 3", 1, table, error);
  ASSERT_TRUE(cmd.has_value()) << error;
  EXPECT_EQ(cmd->name, "dump record");
  EXPECT_EQ(cmd->numbers, std::vector<double>{3});
  EXPECT_FALSE(parseLine("dump record 2.5", 1, table, error).has_value());
  EXPECT_NE(error.find("not a whole number"), std::string::npos) << error;
  // The older two-word command still resolves next to the new one.
  EXPECT_TRUE(parseLine("dump frame a", 1, table, error).has_value());
  EXPECT_FALSE(parseLine("dump", 1, table, error).has_value());
  EXPECT_NE(error.find("dump frame, dump record"), std::string::npos) << error;
}

// Runs scripts against the small fixture scene on the virtual clock.
class Runner : public ::testing::Test {
 protected:
  // The button's listener counts clicks and plays the clip, fetched through its handle at click
  // time and left alone if that gives null. The stage listeners note where presses and releases
  // land, so aiming can be checked apart from the button.
  Runner() {
    testing::buildLibrary(rt.library());
    root = rt.setRoot("root");
    spin = root->childAs<Clip>("spin");
    root->child("btn")->on(PointerType::Click, [this](PointerEvent&) {
      ++clicks;
      if (Clip* s = spin.get()) s->play();
    });
    rt.stage().on(PointerType::Press, [this](PointerEvent& e) { presses.push_back(e.stage); });
    rt.stage().on(PointerType::Release, [this](PointerEvent& e) { releases.push_back(e.stage); });
  }

  // Empties both streams first, so out and err hold the latest run alone. The runtime, clicks and
  // recorded points are not reset.
  bool run(const std::string& text) {
    out.str("");
    err.str("");
    ScriptContext ctx{rt, driver, host, out};
    return runScript(text, table, ctx, err);
  }

  // Declared first because driver and host are built from it, and members are built in declaration
  // order.
  Runtime rt{7};
  HeadlessDriver driver{rt};
  std::vector<std::string> shots;
  bool shotsFail = false;
  // Takes the place of writing an image: it notes the path and, with shotsFail set, returns false
  // and a message that must reach err. The flag is read at each call, so a test can change it
  // between runs.
  VirtualHost host{rt, [this](const std::string& path, std::string& error) {
                     shots.push_back(path);
                     if (shotsFail) error = "disk full";
                     return !shotsFail;
                   }};
  CommandTable table = CommandTable::standard();
  std::ostringstream out, err;
  Clip* root = nullptr;
  Handle<Clip> spin;
  int clicks = 0;
  std::vector<Point> presses, releases;
};

TEST_F(Runner, ClickOnStartsTheClipAndDumpShowsItAdvanced) {
  ASSERT_TRUE(run("dump frame root/spin\nclick-on root/btn\nwait 200\ndump frame root/spin\n"))
      << err.str();
  EXPECT_EQ(clicks, 1);
  std::istringstream lines(out.str());
  std::string before, after;
  std::getline(lines, before);
  std::getline(lines, after);
  EXPECT_EQ(before,
            "{\"path\":\"root/spin\",\"frame\":1,\"label\":\"start\",\"visible\":true,"
            "\"x\":300,\"y\":300}");
  // 200 ms at 24 fps is 4 ticks.
  EXPECT_EQ(spin->currentFrame(), 5);
  EXPECT_EQ(after, HeadlessDriver::toJson(*driver.frameInfo("root/spin")));
  EXPECT_NE(after.find("\"frame\":5,\"label\":\"middle\""), std::string::npos) << after;
  EXPECT_EQ(rt.clock().nowUs(), 200000);
}

TEST_F(Runner, CoordinateCommandsReachTheStage) {
  ASSERT_TRUE(run("press 60 70\nrelease 61 71\nclick 100 75\nclick 700 10\nmove 5 6\n"))
      << err.str();
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_DOUBLE_EQ(presses[0].x, 60);
  EXPECT_DOUBLE_EQ(presses[0].y, 70);
  EXPECT_DOUBLE_EQ(releases[0].x, 61);
  EXPECT_DOUBLE_EQ(releases[0].y, 71);
  // Press and release both on the button, then a click on empty stage.
  EXPECT_EQ(clicks, 2);
  EXPECT_DOUBLE_EQ(rt.stage().pointerPosition().x, 5);
  EXPECT_DOUBLE_EQ(rt.stage().pointerPosition().y, 6);
}

// Named objects are aimed at by their centre, not their origin: the clip's x and y are 300, yet
// the release lands at 310, 310.
TEST_F(Runner, DragPressesAtTheSourceAndReleasesOnTheTarget) {
  ASSERT_TRUE(run("drag root/btn root/spin")) << err.str();
  ASSERT_EQ(presses.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_DOUBLE_EQ(presses[0].x, 100);  // centre of the button
  EXPECT_DOUBLE_EQ(presses[0].y, 75);
  EXPECT_DOUBLE_EQ(releases[0].x, 310);  // centre of the clip
  EXPECT_DOUBLE_EQ(releases[0].y, 310);
}

struct RunFailure {
  std::string script;
  std::string message;  // the whole stderr line expected
};

// Runner already derives from ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in Test a second time.
class RunFailures : public Runner, public ::testing::WithParamInterface<RunFailure> {};

TEST_P(RunFailures, StopAtTheFailingLine) {
  const RunFailure& c = GetParam();
  EXPECT_FALSE(run(c.script));
  EXPECT_EQ(err.str(), c.message + "\n");
  // The line after the failure never ran.
  EXPECT_EQ(clicks, 0);
}

// In the first four rows the path fails while the script runs, so just the lines after it are
// lost. The last row has its good click ahead of the bad line, yet clicks stays 0, because an
// unknown command already fails the parse.
INSTANTIATE_TEST_SUITE_P(
    Script, RunFailures,
    ::testing::Values(
        RunFailure{"wait 10\nclick-on root/nope\nclick-on root/btn",
                   "script:2: no object at 'root/nope'"},
        RunFailure{"press-on root/hidden\nclick-on root/btn",
                   "script:1: 'root/hidden' is not reachable by the pointer (hidden, covered or "
                   "empty)"},
        RunFailure{"\n\ndump frame root/missing\nclick-on root/btn",
                   "script:3: no object at 'root/missing'"},
        RunFailure{"drag root/btn nowhere\nclick-on root/btn", "script:1: no object at 'nowhere'"},
        RunFailure{"click-on root/btn\nfly 1 2", "script:2: unknown command 'fly'"}),
    [](const auto& p) { return testing::caseName(p.index, p.param.message); });

// Three clicks count: the named one on root/btn, the point click right after it, and the last one,
// which the failed dump does not take away. The wait after the failed click still runs, hence the
// clock at 10000 us.
TEST_F(Runner, TriedCommandThatFailsIsSkippedWithThePointerInputAimedAfterIt) {
  // The clicks at the button's point belonged to the missing object; the named click after them
  // runs again, and a tried command that works counts as usual.
  ASSERT_TRUE(
      run("try click-on root/nope\nwait 10\nclick 100 75\nrelease 100 75\n"
          "try click-on root/btn\nclick 100 75\ntry dump frame root/gone\nleave\n"
          "click 100 75"))
      << err.str();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(rt.clock().nowUs(), 10000);
  EXPECT_EQ(err.str(), "");
  // Without "try" the same failure still stops the run.
  EXPECT_FALSE(run("click-on root/nope\nclick 100 75"));
  EXPECT_EQ(clicks, 3);
}

TEST_F(Runner, BadLineAnywhereRunsNothing) {
  EXPECT_FALSE(run("click-on root/btn\nwait 100\nwait later\n"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rt.clock().nowUs(), 0);
  EXPECT_EQ(err.str(), "script:3: wait: not a number of milliseconds: 'later'\n");
}

TEST_F(Runner, ScreenshotGoesToTheHostAndItsFailureStopsTheRun) {
  ASSERT_TRUE(run("screenshot a.png\nwait 1\nscreenshot b.png")) << err.str();
  EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
  shotsFail = true;
  EXPECT_FALSE(run("screenshot c.png\nclick-on root/btn"));
  EXPECT_EQ(err.str(), "script:1: disk full\n");
}

TEST_F(Runner, RegisteredCommandRunsWithTheContext) {
  ASSERT_TRUE(
      table.add({"dump ticks", {}, "", [](ScriptContext& ctx, const Command&, std::string&) {
                   ctx.out << ctx.runtime.tickCount() << "\n";
                   return true;
                 }}));
  ASSERT_TRUE(table.add({"fail here",
                         {ArgKind::Path},
                         "WHY",
                         [](ScriptContext&, const Command& c, std::string& error) {
                           error = "because " + c.arg(0);
                           return false;
                         }}));
  ASSERT_TRUE(run("click-on root/btn\nwait 100\ndump ticks")) << err.str();
  // The dump is the last command, so no tick follows it and the printed count equals the runtime's
  // count now.
  EXPECT_EQ(out.str(), std::to_string(rt.tickCount()) + "\n");
  EXPECT_FALSE(run("fail here reasons"));
  EXPECT_EQ(err.str(), "script:1: because reasons\n");
}

TEST(Script, SameScriptSameSeedSameOutput) {
  // Builds a new runtime, scene and host on each call, so the seed is the one thing that differs
  // between two results.
  auto once = [](std::uint64_t seed) {
    Runtime rt{seed};
    testing::buildLibrary(rt.library());
    Clip* root = rt.setRoot("root");
    Handle<Clip> spin(root->childAs<Clip>("spin"));
    // Each click jumps by a random number of frames, so the output depends on the seed.
    root->child("btn")->on(PointerType::Click, [&rt, spin](PointerEvent&) {
      // For a random value from 0 up to but not including 1 this gives frames 1 to 9: 0.5 * 9 is
      // 4.5, cut to 4, and plus 1 is 5.
      if (Clip* s = spin.get()) s->gotoAndPlay(1 + static_cast<int>(rt.random().next() * 9));
    });
    HeadlessDriver driver{rt};
    VirtualHost host{rt, nullptr};
    std::ostringstream out, err;
    ScriptContext ctx{rt, driver, host, out};
    const std::string text =
        "click-on root/btn\nwait 130\ndump frame root/spin\nclick 100 75\nwait 77\ndump frame "
        "root/spin\nclick-on root/btn\ndump frame root/spin\n";
    EXPECT_TRUE(runScript(text, CommandTable::standard(), ctx, err)) << err.str();
    return out.str();
  };
  const std::string a = once(3);
  EXPECT_EQ(a, once(3));
  bool anyDiffers = false;
  // Two seeds may happen to pick the same frames, so up to eight are tried, 4 to 11, and one
  // different output is enough.
  for (std::uint64_t s = 4; s < 12 && !anyDiffers; ++s) anyDiffers = once(s) != a;
  EXPECT_TRUE(anyDiffers);
}

}  // namespace
}  // namespace et::script

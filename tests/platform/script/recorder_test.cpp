/*
 * Checks that recorded pointer input becomes script text that the parser reads back as the same
 * commands. Timestamps go in as microseconds and come out as "wait" lines in whole milliseconds,
 * measured from the start time given to the recorder.
 */
#include "platform/headless/script/recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/script/script.h"

namespace et::script {
namespace {

TEST(Recorder, WritesInputWithWaitsBetween) {
  std::ostringstream out;
  InputRecorder rec(out, 1000000);
  rec.move({10, 20}, 1250000);
  rec.press({10.5, 20.25}, 1250400);  // under a millisecond later: no wait
  // Only 149.6 ms after the press, yet the wait is 150: 400 ms have passed since the start and 250
  // are already written, so the skipped 0.4 ms is not lost.
  rec.release({11.333, 19.999}, 1400000);
  rec.leave(3400000);
  // The 2900.999 ms elapsed are cut to 2900; with 2400 already written, 500 remain.
  rec.finish(3900999);
  EXPECT_EQ(out.str(),
            "wait 250\nmove 10 20\npress 10.5 20.25\nwait 150\nrelease 11.33 20\n"
            "wait 2000\nleave\nwait 500\n");
}

TEST(Recorder, WaitsAddUpToTheRealGapWithoutDrift) {
  std::ostringstream out;
  InputRecorder rec(out, 0);
  // 1000 moves 1.7 ms apart: rounding each gap separately would lose 700 ms.
  for (int i = 1; i <= 1000; ++i) rec.move({1, 1}, i * 1700);
  // Elapsed times of 1.7, 3.4 and 5.1 ms are cut to 1, 3 and 5, giving waits of 1, 2 and 2.
  const ParseResult r = parseScript(out.str(), CommandTable::standard());
  ASSERT_TRUE(r.ok());
  double total = 0;
  for (const auto& c : r.commands)
    if (c.name == "wait") total += c.number(0);
  EXPECT_EQ(total, 1700);
}

TEST(Recorder, OutputReadsBackAsTheSameInput) {
  std::ostringstream out;
  InputRecorder rec(out, 0);
  rec.press({799.99, 0}, 5000);
  rec.move({-3.25, 480}, 6000);
  rec.release({400, 240}, 9000);
  // Same timestamp as the release, so no wait is written between them.
  rec.leave(9000);
  const ParseResult r = parseScript(out.str(), CommandTable::standard());
  ASSERT_TRUE(r.ok()) << r.errors[0];
  std::vector<std::string> names;
  for (const auto& c : r.commands) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"wait", "press", "wait", "move", "wait", "release",
                                             "leave"}));
  // Indexes 1 and 3 skip the waits at 0 and 2.
  EXPECT_EQ(r.commands[1].numbers, (std::vector<double>{799.99, 0}));
  EXPECT_EQ(r.commands[3].numbers, (std::vector<double>{-3.25, 480}));
}

TEST(Recorder, FormatsNumbersShortAndSafe) {
  EXPECT_EQ(InputRecorder::formatNumber(12), "12");
  EXPECT_EQ(InputRecorder::formatNumber(12.5), "12.5");
  // Rounds to zero and must lose its sign too, rather than give "-0".
  EXPECT_EQ(InputRecorder::formatNumber(-0.001), "0");
  EXPECT_EQ(InputRecorder::formatNumber(0.004999), "0");
  EXPECT_EQ(InputRecorder::formatNumber(1.0 / 3), "0.33");
  EXPECT_EQ(InputRecorder::formatNumber(std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(Recorder, FileKeepsEachLineBeforeTheRecorderCloses) {
  const auto path = std::filesystem::path(::testing::TempDir()) / "recorder_test_input.txt";
  std::string error;
  auto rec = InputRecorder::toFile(path.string(), 0, error);
  ASSERT_TRUE(rec) << error;
  rec->press({1, 2}, 2000);
  // Read while the recorder is still open, as after a crash.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Searches instead of comparing the whole file, so other text may surround these lines as long
  // as everything still parses.
  EXPECT_NE(text.str().find("wait 2\npress 1 2\n"), std::string::npos) << text.str();
  EXPECT_TRUE(parseScript(text.str(), CommandTable::standard()).ok());
}

TEST(Recorder, UnwritablePathGivesAnError) {
  std::string error;
  const auto rec = InputRecorder::toFile("/nonexistent-dir/x/rec.txt", 0, error);
  EXPECT_FALSE(rec);
  EXPECT_EQ(error, "cannot write recording /nonexistent-dir/x/rec.txt");
}

}  // namespace
}  // namespace et::script

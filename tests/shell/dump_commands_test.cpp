/*
 * Runs the dump commands through the script runner and compares their JSON output, one line per
 * command, with what was put into a record and a store.
 */
#include "app/shell/dump_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell_fixture.h"

namespace et {
namespace {
using testing::ShellFixture;

TEST(DumpCommandsTest, RecordAndStoreDumpAsJsonLinesAndBadGameNumbersFail) {
  ShellFixture f;
  f.records[2].h[39] = true;
  f.records[2].clue[4] = true;
  f.records[2].timeCount = 12;
  f.store(3).write("saved", std::string("saved"));
  // Written after "saved" but expected before it, so the dump does not follow the order of
  // writing. A stored false is listed like any other value.
  f.store(3).write("i5", false);

  script::CommandTable table = script::CommandTable::standard();
  // The dump commands are added to the standard table and must be there before the script runs.
  addDumpCommands(table, f.ctx);
  script::VirtualHost host(f.rt, [](const std::string&, std::string&) { return true; });
  std::ostringstream out, err;
  script::ScriptContext sc{f.rt, f.driver, host, out};
  ASSERT_TRUE(script::runScript("dump record 2\ndump store 3\n", table, sc, err)) << err.str();
  std::istringstream lines(out.str());
  std::string record, store;
  std::getline(lines, record);
  std::getline(lines, store);
  // Only parts of the line are compared, so other record fields do not matter here.
  EXPECT_NE(record.find("\"flags\":[\"h39\",\"Clue4_Saw\"]"), std::string::npos) << record;
  EXPECT_NE(record.find("\"timeCount\":12"), std::string::npos) << record;
  EXPECT_EQ(store,
            "{\"store\":\"nimbra143ddd\",\"keys\":[{\"key\":\"i5\",\"type\":\"boolean\",\"value\":"
            "false},{\"key\":\"saved\",\"type\":\"text\",\"value\":\"saved\"}]}");

  std::ostringstream err2;
  // A rejected game number makes the whole run fail, and the message carries the line within this
  // new script, which is 1.
  EXPECT_FALSE(script::runScript("dump store 4\n", table, sc, err2));
  EXPECT_EQ(err2.str(), "script:1: game number must be 1, 2 or 3\n");
}

}  // namespace
}  // namespace et

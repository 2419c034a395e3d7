/*
 * Checks how saved progress is printed as one JSON line per dump, both through the script commands
 * and by calling storeJson directly. The script test fills a record and a store, runs the commands
 * over the fixture's runtime and reads the lines back from a string stream. A game number out of
 * range must make the script fail with a message.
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
  f.store(3).write("i5", false);

  script::CommandTable table = script::CommandTable::standard();
  addDumpCommands(table, f.ctx);
  script::VirtualHost host(f.rt, [](const std::string&, std::string&) { return true; });
  std::ostringstream out, err;
  script::ScriptContext sc{f.rt, f.driver, host, out};
  ASSERT_TRUE(script::runScript("dump record 2\ndump store 3\n", table, sc, err)) << err.str();
  std::istringstream lines(out.str());
  std::string record, store;
  std::getline(lines, record);
  std::getline(lines, store);
  EXPECT_NE(record.find("\"flags\":[\"h39\",\"Clue4_Saw\"]"), std::string::npos) << record;
  EXPECT_NE(record.find("\"timeCount\":12"), std::string::npos) << record;
  // Compared whole, so key order counts: i5 comes out before saved although it was written second,
  // and a false value is still listed.
  EXPECT_EQ(store,
            "{\"store\":\"nimbra143ddd\",\"keys\":[{\"key\":\"i5\",\"type\":\"boolean\",\"value\":"
            "false},{\"key\":\"saved\",\"type\":\"text\",\"value\":\"saved\"}]}");

  std::ostringstream err2;
  EXPECT_FALSE(script::runScript("dump store 4\n", table, sc, err2));
  EXPECT_EQ(err2.str(), "script:1: game number must be 1, 2 or 3\n");
}

// A saved key is any bytes; the dump stays JSON and shows what is not UTF-8 as \xNN.
TEST(DumpCommandsTest, KeysAndTextThatAreNotUtf8AreEscaped) {
  MemoryStore store;
  store.write("h\xff", true);
  store.write("note", std::string("caf\xc3\xa9 \xc3"));  // a well-formed é, then a cut one
  store.write("\xed\xa0\x80", true);                     // a surrogate is not UTF-8 either
  // Each bad byte is escaped by itself, and the backslash is doubled for JSON, so 0xff reads back
  // as \xff. The valid é stays as it is, while the lone 0xc3 after it becomes \xc3 and marks the
  // entry as escaped.
  EXPECT_EQ(storeJson("g", store),
            R"({"store":"g","keys":[{"key":"h\\xff","type":"boolean","value":true,"escaped":true},)"
            R"({"key":"note","type":"text","value":"café \\xc3","escaped":true},)"
            R"({"key":"\\xed\\xa0\\x80","type":"boolean","value":true,"escaped":true}]})");
}

}  // namespace
}  // namespace et

/*
 * Checks how a saved run gets from a key-value store into a Gamevar and how a single flag is
 * written to both. ReadLog wraps a MemoryStore and notes each key asked for, which lets the load
 * be compared with a complete expected list.
 */
#include "state/save_store.h"

#include <gtest/gtest.h>

#include "platform/headless/doubles.h"

namespace et {
namespace {

// Records the order in which keys are read.
class ReadLog final : public KeyValueStore {
 public:
  StoreValue read(const std::string& key) const override {
    reads.push_back(key);
    return inner.read(key);
  }
  void write(const std::string& key, StoreValue v) override { inner.write(key, std::move(v)); }
  void clear() override { inner.clear(); }
  void flush() override {}
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return inner.entries();
  }
  MemoryStore inner;
  // Mutable because read() is const in the interface but still has to log.
  mutable std::vector<std::string> reads;
};

TEST(SaveStoreTest, ContinueLoadsInTheFixedOrderAndAbsentIsFalse) {
  ReadLog log;
  SaveStore store(log, "nimbra143");
  store.write("h39", true);
  store.write("i5", true);
  store.write("i6", false);
  store.write("innerwindow", true);               // never written by play, but must load if present
  store.write("Clue3_Saw", std::string("true"));  // text is not a boolean: false
  Gamevar g;
  // Set beforehand to show that loading overwrites: i6 is stored as false and t1 is not stored at
  // all, yet both must end up false.
  g.i[6] = true;
  g.t[1] = true;
  sharedAfn(store, g);
  EXPECT_TRUE(g.h[39]);
  EXPECT_TRUE(g.i[5]);
  EXPECT_FALSE(g.i[6]);
  EXPECT_FALSE(g.t[1]);
  EXPECT_TRUE(g.innerwindow);
  EXPECT_FALSE(g.clue[3]);

  // The list has 222 keys, 3 plus the six families. An exact match also means that no key is read
  // twice and that the writes above read nothing from the store.
  std::vector<std::string> expected = {"gameover", "innerwindow", "innerwindow1"};
  for (int n = 1; n <= 15; ++n) expected.push_back("win" + std::to_string(n) + "click");
  for (int n = 1; n <= 50; ++n) expected.push_back("t" + std::to_string(n));
  for (int n = 1; n <= 70; ++n) expected.push_back("h" + std::to_string(n));
  for (int n = 1; n <= 14; ++n) expected.push_back("clickNum" + std::to_string(n) + "_Corrected");
  for (int n = 1; n <= 10; ++n) expected.push_back("Clue" + std::to_string(n) + "_Saw");
  for (int n = 1; n <= 60; ++n) expected.push_back("i" + std::to_string(n));
  EXPECT_EQ(log.reads, expected);
}

TEST(SaveStoreTest, WriteThroughSetsRecordAndStoreTogether) {
  MemoryStore raw;
  SaveStore store(raw, "nimbra1433");
  Gamevar g;
  setPersistent(g, store, "win11click", true);
  EXPECT_TRUE(g.win[11]);
  EXPECT_EQ(store.read("win11click"), StoreValue(true));
  // A neighbouring name stays absent, so the write touched just its own key.
  EXPECT_FALSE(store.has("win12click"));
}

}  // namespace
}  // namespace et

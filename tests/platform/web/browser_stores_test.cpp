/*
 * Tests key-value stores that live in memory and are copied to a browser storage. A fake storage
 * stands in for the page's and can refuse reads or writes. Tests open a store, write to it, and
 * look at the raw storage items to see when text arrives there; making a second BrowserStores over
 * the same fake acts as a page reload. The last two tests cover damaged text and refused storage.
 */
#include "platform/web/browser_stores.h"

#include <gtest/gtest.h>

namespace et {
namespace {

// localStorage as the page has it, with the refusals a denied or full storage gives.
class FakeStorage final : public BrowserStorage {
 public:
  // nullopt means that reading was refused, which differs from an empty map, where nothing is
  // stored under the prefix yet.
  std::optional<std::map<std::string, std::string>> load(const std::string& prefix) override {
    if (denyRead) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : items)
      if (k.rfind(prefix, 0) == 0) out[k] = v;
    return out;
  }
  bool save(const std::string& key, const std::string& text) override {
    // Counted before the refusal, so saves tells how often a save was tried, not how often one
    // worked.
    ++saves;
    if (full) return false;
    items[key] = text;
    return true;
  }
  bool remove(const std::string& key) override {
    if (full) return false;
    items.erase(key);
    return true;
  }
  std::map<std::string, std::string> items;
  bool denyRead = false, full = false;
  int saves = 0;
};

struct BrowserStoresTest : ::testing::Test {
  FakeStorage storage;
  std::vector<std::string> notices;
  std::unique_ptr<BrowserStores> make() {
    return std::make_unique<BrowserStores>(storage,
                                           [this](const std::string& t) { notices.push_back(t); });
  }
};

TEST_F(BrowserStoresTest, WritesReachTheStorageAtCommitAndComeBackAfterAReload) {
  auto stores = make();
  KeyValueStore& a = stores->open("nimbra143");
  a.write("h1", true);
  a.write("name", std::string("Ödön \"q\"\n"));
  a.write("gone", true);
  // Writing an empty StoreValue takes the key away, so after the reload it reads like one that was
  // never written.
  a.write("gone", StoreValue{});
  EXPECT_TRUE(storage.items.empty()) << "nothing before the turn ends";
  stores->commit();
  EXPECT_EQ(storage.saves, 1);
  stores->commit();
  EXPECT_EQ(storage.saves, 1) << "an unchanged store is not written again";

  auto again = make();
  KeyValueStore& b = again->open("nimbra143");
  EXPECT_EQ(b.read("h1"), StoreValue{true});
  EXPECT_EQ(b.read("name"), StoreValue{std::string("Ödön \"q\"\n")});
  EXPECT_EQ(b.read("gone"), StoreValue{});
  // This name begins with the other store's whole name, so entries must be matched by the full
  // store name and not by a prefix.
  EXPECT_TRUE(again->open("nimbra1433").entries().empty());
  EXPECT_TRUE(notices.empty());
}

TEST_F(BrowserStoresTest, ClearAndFlushActAtOnce) {
  auto stores = make();
  KeyValueStore& a = stores->open("s");
  a.write("k", true);
  a.flush();
  ASSERT_EQ(storage.items.count("escape-trio/s"), 1u);
  a.clear();
  EXPECT_EQ(storage.items.count("escape-trio/s"), 0u);
}

TEST_F(BrowserStoresTest, DamagedTextIsMovedAsideAndTheStoreStartsEmpty) {
  // Three kinds of damage: text that is not JSON, JSON that is not an object, and an object with a
  // number as a value. Store t beside it must load untouched.
  for (const char* text : {"{not json", "[1,2]", R"({"k": 3})"}) {
    storage.items = {{"escape-trio/s", text}, {"escape-trio/t", R"({"k":true})"}};
    auto stores = make();
    EXPECT_TRUE(stores->open("s").entries().empty()) << text;
    EXPECT_EQ(stores->open("t").read("k"), StoreValue{true}) << text;
    EXPECT_EQ(storage.items.count("escape-trio/s"), 0u) << text;
    bool kept = false;
    // The rest of the new key after "damaged-" is left open, so the loop searches by prefix and
    // compares the text, which must be kept unchanged.
    for (const auto& [k, v] : storage.items)
      kept = kept || (k.rfind("escape-trio/s.damaged-", 0) == 0 && v == text);
    EXPECT_TRUE(kept) << text;
    EXPECT_TRUE(stores->persistent());
  }
}

TEST_F(BrowserStoresTest, RefusedStorageGivesOneNoticeKeepsWhatWasSavedAndPlaysOnInMemory) {
  struct Case {
    const char* name;
    bool denyRead, full;
  };
  // In the denied case the fake would still accept a save or a remove. That the old item survives
  // thus shows that a store that could not be read is neither overwritten nor cleared in the
  // storage. In the full case the fake refuses both itself.
  for (const Case c : {Case{"denied", true, false}, Case{"full", false, true}}) {
    notices.clear();
    storage = FakeStorage{};
    storage.items = {{"escape-trio/s", R"({"old":true})"}};
    storage.denyRead = c.denyRead;
    storage.full = c.full;
    auto stores = make();
    KeyValueStore& s = stores->open("s");
    s.write("new", true);
    stores->commit();
    s.write("newer", true);
    stores->commit();
    s.clear();
    EXPECT_EQ(s.read("old"), StoreValue{}) << c.name;
    s.write("k", std::string("v"));
    EXPECT_EQ(s.read("k"), StoreValue{std::string("v")}) << c.name << ": play goes on in memory";
    EXPECT_FALSE(stores->persistent()) << c.name;
    EXPECT_EQ(notices.size(), 1u) << c.name;
    EXPECT_EQ(storage.items.at("escape-trio/s"), R"({"old":true})") << c.name;
  }
}

}  // namespace
}  // namespace et

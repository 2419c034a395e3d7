/*
 * Walks the engine from start-up through scene changes to its removal, checking the scene label,
 * the back target, the sounds and the saved state. Most tests begin with start(), but the first
 * builds the engine by hand because the spying store must be in place before the engine exists.
 * Time passes only through wait(), so a check placed before a wait sees the state inside a delay.
 */
#include "engine_fixture.h"

namespace et {
namespace {
using testing::EngineTest;

// Passes every call on to an in-memory store and notes, at each flush, which frame the engine
// stood on and whether the "saved" key already held a string. This turns the order of saving and
// scene change into something a test can compare. A flush with no engine on the stage is noted as
// -1.
class FlushSpy final : public KeyValueStore {
 public:
  explicit FlushSpy(Runtime& rt) : rt_(rt) {}
  StoreValue read(const std::string& key) const override { return inner.read(key); }
  void write(const std::string& key, StoreValue v) override { inner.write(key, std::move(v)); }
  void clear() override { inner.clear(); }
  void flush() override {
    Clip* engine = rt_.stage().child("gameMc") ? rt_.stage().child("gameMc")->asClip() : nullptr;
    framesAtFlush.push_back(engine ? engine->currentFrame() : -1);
    savedAtFlush = std::holds_alternative<std::string>(inner.read("saved"));
  }
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return inner.entries();
  }
  MemoryStore inner;
  std::vector<int> framesAtFlush;
  bool savedAtFlush = false;

 private:
  Runtime& rt_;
};

TEST_F(EngineTest, StartMarksTheRunSavedBeforeTheFirstSceneAndWaitsTenMsForInput) {
  FlushSpy spy(rt);
  store = SaveStore(spy, "teststore");
  Clip* c = rt.createChild(rt.stage(), "testgame", "gameMc");
  engine = c->behaviourAs<EscapeGame>();
  // A single entry of 1 means one flush, made while the engine was still on its first frame.
  EXPECT_EQ(spy.framesAtFlush, std::vector<int>{1});
  EXPECT_TRUE(spy.savedAtFlush);
  EXPECT_EQ(clip().currentLabel(), "pg1");
  EXPECT_TRUE(record.clue[3]) << "the start-up clue";
  EXPECT_EQ(spy.read("Clue3_Saw"), StoreValue(true));
  EXPECT_EQ(record.stageIns.get(), c);

  ASSERT_TRUE(click("pg2"));  // inside the 10 ms gap: no router yet
  EXPECT_EQ(clip().currentLabel(), "pg1");
  wait(10);
  EXPECT_EQ(game().window()->scaleX(), 0);
  ASSERT_TRUE(click("pg2"));
  EXPECT_EQ(clip().currentLabel(), "pg2");
}

TEST_F(EngineTest, BackNavigationFollowsEachScenesBackTarget) {
  start();
  ASSERT_TRUE(click("downbtn") == false) << "no back button on the hub";
  ASSERT_TRUE(click("pg2"));
  EXPECT_TRUE(record.clue[2]);
  ASSERT_TRUE(click("pg4"));
  EXPECT_EQ(game().backFrame, "pg2");
  ASSERT_TRUE(click("downbtn"));
  EXPECT_EQ(clip().currentLabel(), "pg2");
  ASSERT_TRUE(click("downbtn"));
  EXPECT_EQ(clip().currentLabel(), "pg1");
  EXPECT_EQ(game().backFrame, "pg1") << "entering the hub leaves it";
  driver.click({600, 450});  // the unnamed-route background
  EXPECT_EQ(clip().currentLabel(), "pg1");
  // Four scene changes, to pg2, to pg4 and back twice, account for the four sounds, so the
  // background click added none.
  EXPECT_EQ(doubles.sound.played.size(), 4u);
}

TEST_F(EngineTest, RouterMatchesExactNamesOnly) {
  start();
  struct Case {
    const char* from;
    const char* name;
    const char* label;  // where the engine stands afterwards
    bool sound;
  };
  const Case cases[] = {
      {"pg1", "PG2", "pg1", false},        {"pg1", "pg25", "pg1", false},
      {"pg1", "zoomnowhere", "pg1", true}, {"pg1", "zoomdesk", "zoomdesk", true},
      {"zoomdesk", "main", "main", false},
  };
  for (const Case& c : cases) {
    go(c.from);
    // Cleared after go() so that only sounds of the click itself are counted.
    doubles.sound.played.clear();
    ASSERT_TRUE(click(c.name)) << c.name;
    EXPECT_EQ(clip().currentLabel(), c.label) << c.name;
    EXPECT_EQ(doubles.sound.played.size(), c.sound ? 1u : 0u) << c.name;
  }
}

TEST_F(EngineTest, PassageHotspotShowsOnlyWithItsFlagAndAtOnceWhenTheRuleFires) {
  start();
  collect({4});
  go("pg5");
  EXPECT_FALSE(obj("pg6")->visible());
  ASSERT_TRUE(drag(4, "torts"));
  EXPECT_TRUE(obj("pg6")->visible());
  // Leaving and coming back makes the scene's entry decide again from the saved flag, so the
  // hotspot is not merely left over from the drag.
  go("pg1");
  go("pg5");
  EXPECT_TRUE(obj("pg6")->visible());
}

TEST_F(EngineTest, InputLockSilencesHotspotsAndRemovelLeavesNothingAlive) {
  start();
  record.enablefalse();
  EXPECT_FALSE(click("pg2"));
  record.enabletrue();
  wait(65000);
  EXPECT_EQ(record.timeCount, 65);
  collect({3});
  game().removel();
  EXPECT_EQ(doubles.sound.stopAllCount, 1);
  doubles.sound.played.clear();
  // The click still lands, unlike under the input lock where click() gives false, but after
  // removel nothing answers it and the scene stays.
  EXPECT_TRUE(click("pg2"));
  EXPECT_EQ(clip().currentLabel(), "pg1");
  EXPECT_TRUE(driver.pressOn("gameMc/inventary/i3"));
  EXPECT_FALSE(game().clicked);
  wait(5000);
  EXPECT_EQ(record.timeCount, 65);
  EXPECT_TRUE(doubles.sound.played.empty());

  // Delays scheduled before the engine goes must not touch it afterwards (ASan watches).
  game().clickFunction(5);
  rt.stage().destroyChild(&clip());
  // Two seconds run well past the 0.7 s that a pickup takes, so each of its delays would have come
  // due.
  wait(2000);
}

}  // namespace
}  // namespace et

// The art checker: the real artwork of the three games against what the logic expects of it —
// every behaviour's children, frames and labels, and every name the engine data refers to.
#include <gtest/gtest.h>

#include "case_name.h"
#include "clips/register_clips.h"
#include "content/games.h"
#include "game_harness.h"
#include "puzzles/placement_check.h"
#include "puzzles/puzzle_host.h"

namespace et {
namespace {
using testing::GameHarness;

// The parameter is the game number. It picks the game to prepare and a directory of its own, such
// as art2. The helpers read symbols straight from the library, without putting a scene on the
// stage.
class ArtCheckTest : public ::testing::TestWithParam<int> {
 protected:
  // The app reads a game's art when its door is chosen; these read it at once.
  ArtCheckTest() : h(testing::freshDir("art" + std::to_string(GetParam()))) {
    h.ctx().prepareGame(GetParam());
  }
  const SymbolLibrary& lib() { return h.rt.library(); }
  const Symbol* sym(const std::string& name) { return lib().find(name); }
  // The symbol placed under `name` on `frame` of `s`, or null.
  const Symbol* placed(const Symbol& s, const std::string& name, int frame) {
    // Takes the first placement that has the name and covers the frame. Null can mean that there
    // is none, or that its symbol is not in the library.
    for (const Placement& p : s.placements)
      if (p.name == name && p.covers(frame)) return sym(p.symbol);
    return nullptr;
  }
  // Unlike placed, this ignores frames: a child that appears on any frame of the symbol counts.
  bool hasChild(const Symbol& s, const std::string& name) {
    for (const Placement& p : s.placements)
      if (p.name == name) return true;
    return false;
  }
  // Goes through the placement tree depth first and gathers faults as text, so one run reports
  // them all. parent is the symbol that holds s, null at the root; the puzzle check needs it to
  // look two levels up. No symbol may contain itself, or the walk would not end.
  void walk(const Symbol& s, const Symbol* parent, std::vector<std::string>& faults) {
    for (const Placement& p : s.placements) {
      const Symbol* child = sym(p.symbol);
      if (!child) continue;
      // A class name on the placement takes precedence over the symbol's own linkage, so one
      // symbol can behave differently in different places.
      const std::string linkage = p.className.empty() ? child->linkage : p.className;
      const std::string where = s.name + "/" + p.name;
      if (!linkage.empty() && !h.rt.behaviours().contains(linkage))
        faults.push_back(where + ": no behaviour '" + linkage + "'");
      if (clips::isClipLinkage(linkage))
        for (auto& f : clips::checkClipPlacement(linkage, p.params, *child, &s, lib()))
          faults.push_back(where + ": " + f);
      // Called for every known child, even one with no linkage, whereas the clip check runs only
      // for clip linkages.
      for (auto& f : checkPuzzlePlacement(linkage, p, *child, &s, parent))
        faults.push_back(where + ": " + f);
      walk(*child, &s, faults);
    }
  }

  GameHarness h;
};

TEST_P(ArtCheckTest, EveryBehaviourFindsTheArtItNeeds) {
  const Symbol* engine = sym("game" + std::to_string(GetParam()));
  ASSERT_NE(engine, nullptr);
  std::vector<std::string> faults;
  walk(*engine, nullptr, faults);
  // Comparing with an empty list makes a failure print every fault found.
  EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_P(ArtCheckTest, EveryNameOfTheEngineDataIsInTheArt) {
  const GameData& d = *content::gameData(GetParam());
  const Symbol* engine = sym("game" + std::to_string(GetParam()));
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->linkage, "EscapeGame");
  // A missing label is reported but does not stop the test. It yields 0, which lies before the
  // first frame, as frames count from 1.
  auto scene = [&](const std::string& label) {
    auto f = engine->frameOf(label);
    EXPECT_TRUE(f) << "no scene " << label;
    return f.value_or(0);
  };
  for (int s = 1; s <= 7; ++s) scene("pg" + std::to_string(s));

  const Symbol* panel = placed(*engine, "inventary", 2);
  const Symbol* window = placed(*engine, "iner", 2);
  ASSERT_TRUE(panel && window);
  // Compares symbol pointers, so each frame must place the very symbol found on frame 2; another
  // symbol under the same name fails.
  for (int f = 1; f <= engine->totalFrames; ++f) {
    EXPECT_EQ(placed(*engine, "inventary", f), panel) << "panel on frame " << f;
    EXPECT_EQ(placed(*engine, "iner", f), window) << "window on frame " << f;
  }
  for (int n = 1; n <= 48; ++n) EXPECT_TRUE(hasChild(*panel, "box" + std::to_string(n))) << n;
  for (int n = 1; n <= d.itemCount; ++n)
    EXPECT_TRUE(hasChild(*panel, "i" + std::to_string(n))) << n;
  const Symbol* flight = sym(d.flightSymbol);
  ASSERT_NE(flight, nullptr);
  // The flight symbol needs at least one frame for each item.
  EXPECT_GE(flight->totalFrames, d.itemCount);
  EXPECT_TRUE(window->frameOf("end")) << "credits frame";
  for (int f = 2; f <= window->totalFrames; ++f)
    EXPECT_TRUE(placed(*window, "closeBtn", f)) << "closeBtn on window frame " << f;
  for (const auto& [item, view] : d.inspection) {
    EXPECT_LE(view.frame, window->totalFrames) << "close-up of i" << item;
  }
  if (!d.combining.pieces.empty()) {
    const Symbol* combine = placed(*window, d.combining.child, d.combining.frame);
    ASSERT_NE(combine, nullptr) << d.combining.child;
    for (int n : d.combining.pieces) {
      EXPECT_TRUE(hasChild(*combine, "obj" + std::to_string(n))) << n;
    }
  }

  // Looks a rule's target up on the frame of its scene and returns null if it is absent, so
  // callers can skip its children and go on. Frame 2 is required because a target clip moves there
  // once its rule or group is done.
  auto target = [&](const std::string& label, const std::string& name) {
    const Symbol* t = placed(*engine, name, scene(label));
    EXPECT_NE(t, nullptr) << name << " on " << label;
    if (t) {
      EXPECT_GE(t->totalFrames, 2) << name << " must have a frame 2";
    }
    return t;
  };
  for (const SingleRule& r : d.singles) {
    const Symbol* t = target(r.scene, r.target);
    if (!t) continue;
    // Both children are optional in a rule, and an empty name means there is none to look for.
    for (const std::string& c : {r.overlapChild, r.showChild}) {
      if (!c.empty()) {
        EXPECT_TRUE(hasChild(*t, c)) << r.target << "/" << c;
      }
    }
    // The hotspot is placed in the engine symbol beside the target, not inside it, and must be
    // there on the same scene's frame.
    if (!r.revealHotspot.empty()) {
      EXPECT_TRUE(placed(*engine, r.revealHotspot, scene(r.scene))) << r.revealHotspot;
    }
  }
  for (const SlotGroup& g : d.slotGroups) {
    if (const Symbol* t = target(g.scene, g.target)) {
      // Slot groups name their children by slot number, while the keyed groups below name them by
      // item number, so item 10 needs obj10.
      for (int m : g.slots) {
        EXPECT_TRUE(hasChild(*t, "obj" + std::to_string(m))) << g.target << m;
      }
    }
  }
  for (const KeyedGroup& g : d.keyedGroups) {
    if (const Symbol* t = target(g.scene, g.target)) {
      for (int n : g.items) {
        EXPECT_TRUE(hasChild(*t, "obj" + std::to_string(n))) << g.target << n;
      }
    }
  }
  // These targets are inside the window, so r.frame is a window frame and not a scene. Only keyed
  // rules need a child for each item.
  for (const WindowRule& r : d.windowRules) {
    const Symbol* t = placed(*window, r.target, r.frame);
    ASSERT_NE(t, nullptr) << r.target << " on window frame " << r.frame;
    if (r.keyed) {
      for (int n : r.items) {
        EXPECT_TRUE(hasChild(*t, "obj" + std::to_string(n))) << r.target << n;
      }
    }
  }
  for (const auto& [label, entry] : d.scenes) {
    if (!entry.hideHotspot.empty()) {
      EXPECT_TRUE(placed(*engine, entry.hideHotspot, scene(label))) << entry.hideHotspot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ArtCheckTest, ::testing::Values(1, 2, 3), testing::gameName);

}  // namespace
}  // namespace et

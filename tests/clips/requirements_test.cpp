/*
 * Checks the validation of clip placements, which compares a behaviour's params with the art it is
 * put on and returns one line of text for each problem. The first test walks the fixture art and
 * expects no lines, the second feeds single mistakes and expects a matching line, and the third
 * builds faulty clips for real and reads what they report at run time. All of them use one symbol
 * library, which holds the fixture art and a few further symbols made for these tests.
 */
#include "clip_fixture.h"
#include "clips/register_clips.h"

namespace et {
namespace {
using testing::SceneClipTest;

// Puts each line on its own row, which serves both as a failure message and as one text to search.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// Art for the checks below, beside the fixture game.
const char* kExtraArt = R"({"symbols": {
  "x_stopping": {"frames": 6, "stops": [4], "layers": [{"shapes": [{"rect": [0, 0, 9, 9]}]}]},
  "x_three": {"frames": 3, "layers": [{"shapes": [{"rect": [0, 0, 9, 9]}]}]},
  "x_holder": {"frames": 2, "layers": [
    {"name": "bad", "symbol": "c_torts", "class": "StateClip", "params": {"gaet": "h1"}},
    {"name": "lost", "symbol": "c_torts", "class": "StateClip",
     "params": {"gate": "h1", "protocol": "frame-1-only"}}
  ]}
}})";

// Adds the x_ symbols to the library that the base constructor has already filled, so a test can
// mix them with the fixture's c_ symbols.
class ClipRequirementsTest : public SceneClipTest {
 public:
  ClipRequirementsTest() {
    std::vector<std::string> errors;
    loadArtText(kExtraArt, "extra.json", rt.library(), errors);
    // A parse error becomes a test failure here, where its cause is still clear, and not a
    // puzzling missing symbol later.
    for (const auto& e : errors) ADD_FAILURE() << e;
  }
  // The name must exist in the library, because the result of find() is dereferenced at once.
  const Symbol& sym(const std::string& name) { return *rt.library().find(name); }
};

TEST_F(ClipRequirementsTest, EveryClipPlacementOfTheFixtureArtMeetsItsBehavioursNeeds) {
  int checked = 0;
  std::vector<std::string> problems;
  for (const auto& [name, symbol] : rt.library().all()) {
    // The x_ symbols are left out since x_holder carries a misspelt param on purpose and would be
    // reported.
    if (name.rfind("c_", 0) != 0) continue;
    for (const Placement& p : symbol->placements) {
      const Symbol* child = rt.library().find(p.symbol);
      ASSERT_NE(child, nullptr) << p.symbol;
      // A class named on the placement wins over the linkage of the symbol, so one drawing can
      // serve several behaviours.
      const std::string linkage = p.className.empty() ? child->linkage : p.className;
      if (!clips::isClipLinkage(linkage)) continue;
      ++checked;
      // The enclosing symbol is handed over too, because a partner is looked up among the clip's
      // siblings there.
      for (auto& line :
           clips::checkClipPlacement(linkage, p.params, *child, symbol.get(), rt.library()))
        problems.push_back(name + "/" + p.name + ": " + line);
    }
  }
  EXPECT_TRUE(problems.empty()) << joined(problems);
  // Every kind is placed at least once, so the walk covers them all.
  EXPECT_GE(checked, static_cast<int>(clips::clipLinkages().size()));
}

// Each row holds a mistake and a fragment of the line it must produce. The fragments avoid full
// sentences, so wording around them can change without breaking the test.
TEST_F(ClipRequirementsTest, FaultsInParamsOrArtAreReportedOneLineEach) {
  struct Case {
    const char* linkage;
    Params params;
    const char* symbol;
    const char* expect;
  };
  // Frame limits come from the symbol: c_door8 has eight frames, so end 12 falls outside 1-8, lock
  // 5 with unlock 4 runs backwards, and unlock 8 is not below the default end 8. Slot numbers turn
  // into child names, so slots 1,5 look for obj1 and obj5. A StateClip looks for its objects on
  // the end frame, a PickupClip on frame 1.
  const std::vector<Case> cases = {
      {"StateClip", {}, "c_door8", "needs param 'gate'"},
      {"StateClip", {{"gate", "h99"}}, "c_door8", "'h99' is no flag"},
      {"StateClip", {{"gate", "h1"}, {"gaet", "h1"}}, "c_door8", "unknown param 'gaet'"},
      {"StateClip",
       {{"gate", "h1"}, {"lock", "5"}, {"unlock", "4"}},
       "c_door8",
       "frames must rise"},
      {"StateClip", {{"gate", "h1"}, {"unlock", "8"}}, "c_door8", "frames must rise"},
      {"StateClip", {{"gate", "h1"}, {"end", "open"}}, "c_door8", "no frame labelled 'open'"},
      {"StateClip", {{"gate", "h1"}, {"end", "12"}}, "c_door8", "outside 1-8"},
      {"StateClip",
       {{"gate", "h1"}, {"protocol", "two-frame"}, {"lock", "2"}},
       "c_box2",
       "two-frame"},
      {"StateClip", {{"gate", "h1"}, {"protocol", "spinning"}}, "c_door8", "not one of"},
      {"StateClip", {{"gate", "h1"}, {"protocol", "ungated"}}, "c_door6", "no gate"},
      {"StateClip",
       {{"gate", "h1"}, {"protocol", "frame-1-only"}, {"obj", "3"}},
       "c_torts",
       "holds no objects"},
      {"StateClip", {{"gate", "h1"}}, "x_stopping", "stop mark on frame 4"},
      {"StateClip", {{"gate", "h1"}, {"obj", "3"}}, "c_door8", "no child 'obj' on frame 8"},
      {"StateClip", {{"gate", "h1"}, {"reveals", "pg4"}}, "c_door8", "no child 'pg4' on frame 8"},
      {"StateClip",
       {{"gate", "h1"}, {"obj", "3"}, {"whenTaken", "next"}},
       "c_door8",
       "nothing follows it"},
      {"SlotClip", {{"slots", "1,x"}}, "c_slots3", "'x' is not a whole number"},
      {"SlotClip", {{"slots", "1,1"}}, "c_slots3", "listed twice"},
      {"SlotClip",
       {{"slots", "1,5"}, {"protocol", "two-frame"}},
       "c_slots3",
       "no child 'obj5' on frame 1"},
      {"SlotClip",
       {{"slots", "4,6"}, {"protocol", "two-frame"}, {"partner", "doors1"}},
       "c_slots2",
       "no frame labelled 'ends'"},
      {"SlotClip",
       {{"slots", "4,6"}, {"protocol", "two-frame"}, {"partner", "nobody"}},
       "c_slots2",
       "no sibling 'nobody'"},
      {"SlotClip", {{"gate", "h1"}}, "c_slots3", "gated by 'slots'"},
      {"TriggerClip",
       {{"gate", "win1click"}, {"hotspot", "lever"}},
       "c_flap",
       "no child 'lever' on frame 1"},
      {"TriggerClip",
       {{"gate", "win1click"}, {"protocol", "ungated"}},
       "c_flap",
       "only a StateClip"},
      {"PickupClip", {}, "c_pickup", "needs param 'obj' or 'obj1'"},
      {"PickupClip", {{"obj1", "3"}}, "c_pickup", "no child 'obj1' on frame 1"},
      {"PickupClip", {{"obj", "51"}}, "c_pickup", "from 1 to 50"},
      {"ClueViewer", {}, "c_viewer", "needs param 'sets'"},
      {"ClueViewer", {{"sets", "Clue8_Saw"}, {"open", "38"}}, "c_viewer", "no room"},
      {"ClueViewer",
       {{"sets", "Clue8_Saw"}, {"hotspot", "eye"}},
       "c_viewer",
       "no child 'eye' on frame 1"},
      {"PaletteClip", {}, "x_three", "needs a frame for each of the 5 looks"},
      {"InertClip", {{"form", "some"}}, "c_deco", "not one of all, self"},
      {"HotspotClip", {{"leadsTo", "pg3"}}, "c_hot", "unknown param 'leadsTo'"},
      {"IntroOverlay", {}, "c_intro", "needs param 'wait'"},
      {"IntroOverlay", {{"wait", "90"}}, "c_intro", "no child 'con' on frame 90"},
      {"IntroOverlay", {{"wait", "134"}}, "c_intro", "no room"},
      {"ClueFrames", {{"flags", "1=Clue1_Saw"}}, "c_window", "frame 1 is the closed frame"},
      {"ClueFrames", {{"flags", "3:Clue1_Saw"}}, "c_window", "is not frame=flag"},
      {"Opener", {}, "c_door8", "no scene clip behaviour"},
  };
  for (const Case& c : cases) {
    // Rows have no name of their own, so the trace is put together from linkage, symbol and
    // expected text.
    SCOPED_TRACE(std::string(c.linkage) + " on " + c.symbol + ", expecting: " + c.expect);
    // The game symbol acts as parent in each row. It matters for the partner rows: doors1 is found
    // there but lacks the label, while nobody is not found at all.
    const auto problems =
        clips::checkClipPlacement(c.linkage, c.params, sym(c.symbol), &sym("c_game"), rt.library());
    ASSERT_FALSE(problems.empty());
    // Searches all lines since one row can break several rules. The row with obj 3 and whenTaken
    // next also lacks the child obj, as an earlier row shows, so the expected line need not be the
    // first.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
      return p.find(c.expect) != std::string::npos;
    });
    EXPECT_TRUE(found) << joined(problems);
    // Callers prefix each problem and print it as one line, so none may contain a line break.
    for (const auto& p : problems) EXPECT_EQ(p.find('\n'), std::string::npos) << p;
  }
}

TEST_F(ClipRequirementsTest, ClipWithBadParamsReportsAndOnlyStops) {
  // The holder goes straight onto the stage and start() is not called, so even the child with good
  // params finds no game around it.
  Clip* holder = rt.createChild(rt.stage(), "x_holder");
  ASSERT_NE(holder, nullptr);
  Clip* bad = holder->childAs<Clip>("bad");
  ASSERT_NE(bad, nullptr);
  EXPECT_FALSE(bad->playing()) << "its six frames would otherwise play";
  // More steps than the clip has frames, so one that had gone on playing would be caught.
  frames(10);
  EXPECT_EQ(bad->currentFrame(), 1);
  const std::string all = joined(debugLines);
  EXPECT_NE(all.find("StateClip 'bad'"), std::string::npos) << all;
  // The single misspelling counts twice: gaet is unknown, and the gate it should have been is
  // missing.
  EXPECT_NE(all.find("unknown param 'gaet'"), std::string::npos) << all;
  EXPECT_NE(all.find("needs param 'gate'"), std::string::npos) << all;
  // A good clip placed outside any game says so instead of crashing.
  EXPECT_NE(all.find("'lost'"), std::string::npos) << all;
  EXPECT_NE(all.find("not inside a running escape game"), std::string::npos) << all;
  EXPECT_EQ(holder->childAs<Clip>("lost")->currentFrame(), 1);
  debugLines.clear();
}

}  // namespace
}  // namespace et

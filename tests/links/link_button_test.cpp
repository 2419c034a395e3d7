#include "app/links/link_button.h"

#include <gtest/gtest.h>

#include "app/links/links.h"
#include "platform/debug_check.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"

namespace et {
namespace {

// Gives every link a source, but walkthrough2 alone does not make the walkthrough button work:
// that button reads game 2's record, which a test has to fill itself. The store link gets only an
// id, which ends up in a longer store address.
Settings filledSettings() {
  Settings s;
  s.storeDeveloperId = "5550123";
  s.video1 = "https://video.example/one";
  s.video2 = "https://video.example/two";
  s.video3 = "https://video.example/three";
  s.androidDeveloper = "https://store.example/developer?id=Maker+Games";
  s.makerSite = "https://maker.example/";
  s.walkthrough2 = "https://walkthrough.example/2";
  return s;
}

// A page with one 40 x 40 button per link, side by side.
struct LinkPage {
  // `walkthrough`: game 2's address as its title page would have set it before this page.
  explicit LinkPage(Settings settings, std::string walkthrough = {})
      : ctx(rt, records, std::move(settings)) {
    // This has to come before setRoot below, because a walkthrough button built while the record
    // is empty is hidden and cannot be clicked.
    records[2].WalkThrough_url = std::move(walkthrough);
    rt.services() = doubles.services();
    registerLinkBehaviours(rt.behaviours(), ctx);
    Symbol button;
    button.name = "linkbtn";
    Shape sq;
    sq.w = sq.h = 40;
    sq.fill.kind = Fill::Kind::Solid;
    button.graphics = {sq};
    rt.library().add(button);
    Symbol page;
    page.name = "page";
    int x = 0;
    for (const char* link : kLinks) {
      Placement p;
      p.name = std::string("btn_") + link;
      p.symbol = "linkbtn";
      p.className = "LinkButton";
      p.params = {{"link", link}};
      Keyframe k;
      k.x = x;
      // A step of 60 leaves a gap of 20 between buttons 40 wide, so no button covers another and a
      // click reaches the one it names.
      x += 60;
      p.keys.push_back(k);
      page.placements.push_back(p);
    }
    rt.library().add(page);
    rt.setRoot("page");
  }
  DisplayObject* button(const std::string& link) { return rt.stage().find("page/btn_" + link); }
  // A click through the pointer, which needs the button to be visible and on top.
  bool click(const std::string& link) { return driver.clickOn("page/btn_" + link); }

  static constexpr const char* kLinks[] = {"store",       "video1",  "video2", "video3",
                                           "walkthrough", "android", "site"};
  // The order of these members matters: the doubles, records, context and driver are all built
  // from the runtime, and the context also takes the records.
  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  GameRecords records{rt.random()};
  AppContext ctx;
  HeadlessDriver driver{rt};
};

TEST(LinkButton, EachButtonOpensItsAddress) {
  LinkPage page(filledSettings(), "https://walkthrough.example/2");
  const std::pair<const char*, const char*> cases[] = {
      {"store", "https://play.google.com/store/apps/dev?id=5550123"},
      {"video1", "https://video.example/one"},
      {"video2", "https://video.example/two"},
      {"video3", "https://video.example/three"},
      {"walkthrough", "https://walkthrough.example/2"},
      {"android", "https://store.example/developer?id=Maker+Games"},
      {"site", "https://maker.example/"},
  };
  for (const auto& [link, url] : cases) {
    // Cleared for each link so that the comparison below demands exactly one opened address.
    page.doubles.browser.opened.clear();
    ASSERT_TRUE(page.click(link)) << link << ": " << page.driver.error();
    EXPECT_EQ(page.doubles.browser.opened, std::vector<std::string>{url}) << link;
    EXPECT_TRUE(page.button(link)->handCursor()) << link;
  }
}

TEST(LinkButton, TheAndroidStoreAddressIsGame2sRecordFilledAtStartUp) {
  LinkPage page(filledSettings());
  EXPECT_EQ(page.records[2].Game_android, "https://store.example/developer?id=Maker+Games");
  EXPECT_TRUE(page.records[1].Game_android.empty());
  EXPECT_TRUE(page.records[3].Game_android.empty());
  // Changing the record after the page is built shows that the click reads the record and not a
  // copy kept by the button or the settings.
  page.records[2].Game_android = "https://store.example/changed";
  ASSERT_TRUE(page.click("android"));
  EXPECT_EQ(page.doubles.browser.opened, std::vector<std::string>{"https://store.example/changed"});
}

TEST(LinkButton, TheWalkthroughIsReadAtTheClickAndDoesNothingWhileEmpty) {
  LinkPage page(filledSettings());
  DisplayObject* btn = page.button("walkthrough");
  ASSERT_NE(btn, nullptr);
  // Before game 2's title page has been shown the record holds no address.
  EXPECT_FALSE(btn->visible());
  EXPECT_FALSE(page.click("walkthrough"));
  // The pointer cannot reach a hidden button, so the handler is called directly to show that it
  // ignores an empty address by itself.
  auto* behaviour = btn->asClip()->behaviourAs<LinkButton>();
  ASSERT_NE(behaviour, nullptr);
  PointerEvent e;
  behaviour->enaClick(e);
  EXPECT_TRUE(page.doubles.browser.opened.empty());

  page.records[2].WalkThrough_url = "https://walkthrough.example/late";
  behaviour->enaClick(e);
  EXPECT_EQ(page.doubles.browser.opened,
            std::vector<std::string>{"https://walkthrough.example/late"});
}

TEST(LinkButton, ButtonsWithoutAnAddressAreHiddenAndInert) {
  // With default settings even the store button must be hidden: an empty developer id has to count
  // as no address, not give a store address with nothing after the id.
  LinkPage page(Settings{});
  for (const char* link : LinkPage::kLinks) {
    DisplayObject* b = page.button(link);
    ASSERT_NE(b, nullptr) << link;
    EXPECT_FALSE(b->visible()) << link;
    PointerEvent e;
    b->asClip()->behaviourAs<LinkButton>()->enaClick(e);
  }
  EXPECT_TRUE(page.doubles.browser.opened.empty());
}

TEST(LinkButton, AnUnknownLinkNameIsAnArtFaultReportedOnceAndGivesNoBehaviour) {
  std::vector<std::string> faults;
  // The sink must be set before setRoot, as the faults are reported while the page is being built.
  setDebugSink([&faults](const std::string& m) { faults.push_back(m); });
  Runtime rt;
  GameRecords records{rt.random()};
  AppContext ctx(rt, records, filledSettings());
  registerLinkBehaviours(rt.behaviours(), ctx);
  Symbol page;
  page.name = "page";
  for (const char* link : {"video4", ""}) {
    Placement p;
    p.name = std::string("btn_") + link;
    p.symbol = "page";
    p.className = "LinkButton";
    p.params = {{"link", link}};
    page.placements.push_back(p);
  }
  Symbol leaf;
  leaf.name = "leaf";
  rt.library().add(leaf);
  // Each placement ends up on the empty leaf, replacing the symbol set in the loop above;
  // otherwise the page would contain itself.
  for (auto& p : page.placements) p.symbol = "leaf";
  rt.library().add(page);
  rt.setRoot("page");
  // Removed before the assertions because the sink holds a reference to the local faults, and a
  // failing ASSERT leaves the function at once.
  setDebugSink({});
  // One fault for each of the two bad names, the empty one included.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("video4"), std::string::npos) << faults[0];
  // The clip itself is still placed; it just carries no behaviour.
  EXPECT_EQ(rt.stage().find("page/btn_video4")->asClip()->behaviour(), nullptr);
}

}  // namespace
}  // namespace et

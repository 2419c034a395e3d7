// The real artwork with every address set and a promotion server of the test's own on
// 127.0.0.1: each link button can be pressed where it is drawn and opens its address, the
// congratulations page shows ten thumbnails that open their pages, and both pages are drawn to
// PNGs for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "app/links/feed.h"
#include "app/links/promotion_feed.h"
#include "app/shell/app_context.h"
#include "content/game_manifest.h"
#include "platform/canvas/cairo/screenshot.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/image_registry.h"
#include "platform/net/net_log.h"
#include "platform/net/web_client.h"
#include "test_http_server.h"
#include "test_pictures.h"

namespace et {
namespace {

using testing::Reply;

// A thumbnail that looks like a game's: a sky in entry j's hue with a door in it.
std::string thumbnail(int j) {
  const double hue = j * 36.0;
  auto channel = [&](double shift, double light) {
    const double v = 0.5 + 0.5 * std::cos((hue + shift) * M_PI / 180);
    return static_cast<std::uint8_t>(std::lround(255 * (0.25 + 0.6 * v) * light));
  };
  const int n = 96;
  std::vector<std::uint8_t> px;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double light = 0.55 + 0.45 * y / n;
      const bool door = x > 34 && x < 62 && y > 36 && y < 84;
      const bool knob = (x - 57) * (x - 57) + (y - 62) * (y - 62) < 6;
      if (knob) {
        px.insert(px.end(), {250, 220, 120});
      } else if (door) {
        px.insert(px.end(), {channel(180, 0.55), channel(300, 0.55), channel(60, 0.55)});
      } else {
        px.insert(px.end(), {channel(0, light), channel(120, light), channel(240, light)});
      }
    }
  return testing::rgbPng(n, n, px);
}

class LinksArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::bypassProxies(); }

  void SetUp() override {
    net::setNetLogSink([this](const std::string& line) { log.push_back(line); });
    std::string doc = "<games>";
    for (int j = 0; j < 12; ++j) {
      const std::string pic = "/t/" + std::to_string(j) + ".png";
      server.route(pic, Reply{200, thumbnail(j), {}, false});
      doc += "<tracks><mname>" + server.url(pic) + "</mname><murl>" +
             server.url("/g/" + std::to_string(j)) + "</murl></tracks>";
    }
    server.route(kFeedPath, Reply{200, doc + "</games>", {}, false});

    Services s = doubles.services();
    s.http = &web;
    s.images = &web;
    rt.services() = s;
    std::vector<std::string> errors;
    content::loadAppArt(ET_ASSETS_DIR, rt.library(), errors);
    // Faults in the pages these links sit on fail here; the games' own art has its own tests.
    for (const auto& e : errors) {
      const bool ours = e.find("/shell/links.json") != std::string::npos ||
                        e.find("/shell/approot.json") != std::string::npos ||
                        e.find("/shell/congrats.json") != std::string::npos ||
                        e.find("/shell/selection.json") != std::string::npos;
      if (ours)
        ADD_FAILURE() << e;
      else
        std::fprintf(stderr, "note: %s\n", e.c_str());
    }
    registerShell(rt.behaviours(), ctx);
    rt.setRoot("AppRoot");
    rt.clock().runFor(9000);
  }
  void TearDown() override {
    // The tree goes before the records and stores its behaviours refer to.
    while (rt.stage().numChildren() > 0)
      rt.stage().destroyChild(rt.stage().children().back().get());
    net::setNetLogSink({});
  }

  Settings settings() const {
    Settings s;
    s.promotionServer = server.url("");
    s.storeDeveloperId = "5550123";
    s.video1 = "https://video.example/1";
    s.video2 = "https://video.example/2";
    s.video3 = "https://video.example/3";
    s.androidDeveloper = "https://store.example/dev?id=Maker";
    s.makerSite = "https://maker.example/";
    s.walkthrough2 = "https://walkthrough.example/2";
    return s;
  }
  Clip* root() { return ctx.appRoot.get(); }
  void shoot(const std::string& name) {
    const auto dir = std::filesystem::path(ET_SCREENS_DIR);
    std::filesystem::create_directories(dir);
    std::string error;
    EXPECT_TRUE(writeScreenshot(rt.stage(), (dir / name).string(), 1, error)) << error;
  }
  // Clicks where the button is drawn and returns what the browser was asked to open.
  std::vector<std::string> clickOpens(const std::string& path) {
    doubles.browser.opened.clear();
    EXPECT_TRUE(driver.clickOn(path)) << driver.error();
    return doubles.browser.opened;
  }

  testing::TestHttpServer server;
  Runtime rt;
  HeadlessServices doubles{rt.clock()};
  net::WebClient web{rt.clock()};
  GameRecords records{rt.random()};
  AppContext ctx{rt, records, settings()};
  HeadlessDriver driver{rt};
  std::vector<std::string> log;
};

TEST_F(LinksArtTest, SelectionPageLinksOpenTheirPagesAndTheWalkthroughComesWithGame2) {
  ASSERT_EQ(root()->currentLabel(), "selectionpage");
  EXPECT_FALSE(root()->child("btnWalkthrough")->visible());
  EXPECT_EQ(clickOpens("AppRoot/btnStore"),
            std::vector<std::string>{"https://play.google.com/store/apps/dev?id=5550123"});
  EXPECT_EQ(clickOpens("AppRoot/btnSite"), std::vector<std::string>{"https://maker.example/"});
  shoot("links-selection.png");

  // Game 2's title page sets its walkthrough; back on the selection page the button is there.
  ASSERT_TRUE(driver.pressOn("AppRoot/no2"));
  ASSERT_TRUE(driver.pressOn("AppRoot/menubtn"));
  ASSERT_EQ(root()->currentLabel(), "selectionpage");
  EXPECT_EQ(clickOpens("AppRoot/btnWalkthrough"),
            std::vector<std::string>{"https://walkthrough.example/2"});
  shoot("links-selection-walkthrough.png");
  // The doors are still where a player presses them.
  for (int n = 1; n <= 3; ++n)
    EXPECT_TRUE(driver.reachablePoint(*root()->child("no" + std::to_string(n)))) << n;
}

TEST_F(LinksArtTest, CongratulationsPageShowsTenThumbnailsThatOpenTheirGames) {
  for (int n = 1; n <= 3; ++n) records[n].gameover = true;
  root()->gotoAndStop("cong");
  DisplayObject* promo = root()->child("promo");
  ASSERT_NE(promo, nullptr);
  auto* feed = promo->asClip()->behaviourAs<PromotionFeed>();
  ASSERT_NE(feed, nullptr);
  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < 10; ++i) {
      DisplayObject* h = promo->find("L" + std::to_string(i) + "/" + std::to_string(i));
      n += h && !h->graphics().empty() && ImageRegistry::find(h->graphics()[0].text);
    }
    return n;
  };
  ASSERT_TRUE(testing::pumpUntil(rt.clock(), [&] { return shown() == 10 && web.pending() == 0; }));
  EXPECT_TRUE(log.empty()) << log.front();
  rt.clock().runFor(1500);  // confetti on its way
  shoot("links-congratulations.png");

  std::set<std::string> pages;
  for (int i = 0; i < 10; ++i) {
    const auto opened = clickOpens("AppRoot/promo/L" + std::to_string(i));
    ASSERT_EQ(opened.size(), 1u);
    const int entry = feed->shuffledLetters[static_cast<std::size_t>(i)];
    EXPECT_EQ(opened[0], server.url("/g/" + std::to_string(entry)));
    pages.insert(opened[0]);
  }
  EXPECT_EQ(pages.size(), 10u);
  const std::pair<const char*, const char*> links[] = {
      {"AppRoot/btnVideo1", "https://video.example/1"},
      {"AppRoot/btnVideo2", "https://video.example/2"},
      {"AppRoot/btnVideo3", "https://video.example/3"},
      {"AppRoot/btnAndroid", "https://store.example/dev?id=Maker"},
  };
  for (const auto& [path, url] : links) EXPECT_EQ(clickOpens(path), std::vector<std::string>{url});
  ASSERT_TRUE(driver.pressOn("AppRoot/congback"));
  EXPECT_EQ(root()->currentLabel(), "selectionpage");
}

TEST_F(LinksArtTest, APromotionServerThatIsDownLeavesTheDoorsInTheTiles) {
  server.route(kFeedPath, Reply{500, "", {}, false});
  root()->gotoAndStop("cong");
  ASSERT_TRUE(testing::pumpUntil(rt.clock(), [&] { return web.pending() == 0; }));
  EXPECT_EQ(log.size(), 1u);
  rt.clock().runFor(1500);
  shoot("links-congratulations-feed-down.png");
  EXPECT_TRUE(clickOpens("AppRoot/promo/L0").empty());
}

}  // namespace
}  // namespace et

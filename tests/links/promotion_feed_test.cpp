// The promotion feed panel with the real web client against a server of the test's own on
// 127.0.0.1. Entry j's thumbnail is a picture of red j, so a tile tells which entry it shows.
#include "app/links/promotion_feed.h"

#include <gtest/gtest.h>

#include <set>

#include "app/links/links.h"
#include "platform/headless/doubles.h"
#include "platform/headless/driver.h"
#include "platform/net/net_log.h"
#include "platform/net/web_client.h"
#include "test_http_server.h"
#include "test_pictures.h"

namespace et {
namespace {

using testing::pumpUntil;
using testing::Reply;
using testing::TestHttpServer;

// Route of entry j's thumbnail, shared by the feed and the server's routes so that both always
// agree.
std::string picturePath(int j) {
  return "/thumbs/" + std::to_string(j) + ".png";
}
// Address of entry j's page. Nothing is routed here: pages go to the browser double, which just
// records them, and openedEntry() reads j back from the end.
std::string pagePath(int j) {
  return "/games/" + std::to_string(j);
}

class PromotionFeedTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is built, so the environment has changed before this suite's
  // server threads and web clients exist.
  static void SetUpTestSuite() { testing::bypassProxies(); }

  // Log lines are collected so that tests can count them: a failure is expected to give exactly
  // one, a normal run none.
  void SetUp() override {
    net::setNetLogSink([this](const std::string& line) { log.push_back(line); });
  }
  // The sink captures this fixture, so it has to be dropped before the log it writes to is
  // destroyed.
  void TearDown() override { net::setNetLogSink({}); }

  // Serves n entries, each with its own thumbnail and page.
  std::string feedOf(int n) {
    // Also routes the pictures as a side effect, so a test that wants a picture to fail must
    // replace its route after this call.
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<games>\n";
    for (int j = 0; j < n; ++j) {
      doc += "  <tracks><mname>" + server.url(picturePath(j)) + "</mname><murl>" +
             server.url(pagePath(j)) + "</murl></tracks>\n";
      // Red is j cast to a byte, so entries can be told apart up to j = 255. The 8 x 6 size is not
      // square, which lets the stretching test tell the two scales apart.
      server.route(
          picturePath(j),
          Reply{200, testing::solidPng(8, 6, static_cast<std::uint8_t>(j), 100, 200), {}, false});
    }
    return doc + "</games>\n";
  }
  // Call it before showPanel(): without a route the server answers the feed request with 404.
  void serveFeed(const std::string& doc) { server.route(kFeedPath, Reply{200, doc, {}, false}); }

  // Builds the app side (once) and shows a new panel: ten 132.75 tiles at 40 % in a row.
  void showPanel(net::NetLimits limits = {}) {
    // The limits count only on the first call in a test; later calls keep the client already built
    // and just put a new panel on the stage.
    if (!web) build(limits);
    rt.setRoot("panel");
  }
  // Wires the real client in as both http and images while the other services stay doubles, then
  // adds a tile and a panel symbol to the library. Call it once per test, through showPanel().
  void build(net::NetLimits limits) {
    web = std::make_unique<net::WebClient>(rt.clock(), limits);
    Services s = doubles.services();
    s.http = web.get();
    s.images = web.get();
    rt.services() = s;
    Settings settings;
    // The address has no trailing slash, as the feed's path, which begins with one, is joined
    // straight onto it.
    settings.promotionServer = server.url("");
    ctx = std::make_unique<AppContext>(rt, records, settings);
    registerLinkBehaviours(rt.behaviours(), *ctx);

    Symbol tile;
    tile.name = "tile";
    Shape sq;
    sq.w = sq.h = PromotionFeed::kPictureSide;
    sq.fill.kind = Fill::Kind::Solid;
    tile.graphics = {sq};
    rt.library().add(tile);
    Symbol panel;
    panel.name = "panel";
    // The linkage name ties this symbol to the behaviour that registerLinkBehaviours() registered,
    // so it must stay the same as the name used there.
    panel.linkage = "PromotionFeed";
    // Two frames, so that a panel left running would move on; the first test checks that it has
    // stopped. Each tile's placement runs to frame 2 as well.
    panel.totalFrames = 2;
    for (int i = 0; i < PromotionFeed::kTiles; ++i) {
      Placement p;
      p.name = "L" + std::to_string(i);
      p.symbol = "tile";
      p.to = 2;
      Keyframe k;
      // A tile's side on the stage is 132.75 * 0.4 = 53.1, so steps of 78 leave 24.9 between
      // neighbours and a pointer aimed at one tile cannot touch the next.
      k.x = 10 + 78 * i;
      k.y = 200;
      k.scaleX = k.scaleY = 0.4;
      p.keys.push_back(k);
      panel.placements.push_back(p);
    }
    rt.library().add(panel);
  }

  PromotionFeed* feed() {
    // Needs a panel on the stage. Fetch it anew after each showPanel(), since the behaviour
    // belongs to the panel shown at the time.
    return rt.stage().child("panel")->asClip()->behaviourAs<PromotionFeed>();
  }
  DisplayObject* tile(int i) { return rt.stage().find("panel/L" + std::to_string(i)); }
  // The holder is a child the panel adds to tile i under the name i, so tile 3's is "panel/L3/3".
  // A tile without a picture may have none, which is why shownEntry() checks for null.
  DisplayObject* holder(int i) { return tile(i)->child(std::to_string(i)); }
  // The entry whose thumbnail tile i shows, or -1.
  int shownEntry(int i) {
    DisplayObject* h = tile(i) ? holder(i) : nullptr;
    // No holder, or one without exactly one shape, counts as no picture.
    if (!h || h->graphics().size() != 1) return -1;
    // The shape's text is the picture's name in the registry. The lookup gives null once the entry
    // has gone, and the tile then counts as empty.
    const auto img = ImageRegistry::find(h->graphics()[0].text);
    // The first byte is the red of the top left pixel, which is the entry number.
    return img ? img->rgba[0] : -1;
  }
  int picturesShown() {
    int n = 0;
    // Each comparison adds 1 or 0, so n ends as the number of tiles with a picture.
    for (int i = 0; i < PromotionFeed::kTiles; ++i) n += shownEntry(i) >= 0;
    return n;
  }
  bool waitForPictures(int n) {
    // Waiting for pending() to reach 0 too means that no late answer can add a picture or a log
    // line after the checks begin.
    return pumpUntil(rt.clock(), [&] { return picturesShown() == n && web->pending() == 0; });
  }
  bool waitIdle() {
    return pumpUntil(rt.clock(), [&] { return web->pending() == 0; });
  }
  // The entry number of a page the browser was asked to open, or -1.
  int openedEntry(const std::string& url) {
    const std::string prefix = server.url("/games/");
    // True unless the address starts with the prefix: rfind from position 0 can match only at the
    // very start.
    if (url.rfind(prefix, 0) != 0) return -1;
    // What follows the prefix is the number alone: "/games/7" gives 7.
    return std::stoi(url.substr(prefix.size()));
  }
  // An unused tile has no holder, no hand cursor and no pointer listeners, so it can neither react
  // nor look as if it would.
  bool inert(int i) {
    DisplayObject* t = tile(i);
    return t->numChildren() == 0 && !t->handCursor() && !t->hasListeners(PointerType::Click) &&
           !t->hasListeners(PointerType::Over) && !t->hasListeners(PointerType::Out);
  }
  std::vector<std::string>& opened() { return doubles.browser.opened; }

  // Members are destroyed in reverse order: the context goes before the client and the runtime it
  // was built with, and the server goes last, so it outlives the client that talks to it.
  TestHttpServer server;
  Runtime rt{42};
  HeadlessServices doubles{rt.clock()};
  GameRecords records{rt.random()};
  std::unique_ptr<net::WebClient> web;
  std::unique_ptr<AppContext> ctx;
  HeadlessDriver driver{rt};
  std::vector<std::string> log;
};

TEST_F(PromotionFeedTest, ExactlyTenEntriesAreEachShownOnceAndEachTileOpensItsOwnPage) {
  serveFeed(feedOf(10));
  showPanel();
  // Shows how the server address and the feed's path are joined.
  EXPECT_EQ(feed()->URL_DOMAIN1, server.url("/games/walkthrough/congra.xml"));
  EXPECT_EQ(rt.stage().child("panel")->asClip()->currentFrame(), 1);
  ASSERT_TRUE(waitForPictures(10));
  EXPECT_FALSE(rt.stage().child("panel")->asClip()->playing());

  std::set<int> shown;
  for (int i = 0; i < 10; ++i) {
    const int j = shownEntry(i);
    shown.insert(j);
    // Tile i shows the entry at place i of the shuffled order, which is the link between a tile
    // and an entry that the later tests rely on.
    EXPECT_EQ(j, feed()->shuffledLetters[static_cast<std::size_t>(i)]) << i;
    // Cleared for each tile, so that the one address found below comes from this click.
    opened().clear();
    ASSERT_TRUE(driver.clickOn("panel/L" + std::to_string(i))) << driver.error();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(openedEntry(opened()[0]), j) << "tile " << i;
  }
  // Ten tiles and ten different numbers: no entry is repeated and none is left out.
  EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(log.empty()) << log.front();
  // The shuffle drew from the runtime's random source: a different order from 0..9.
  std::vector<int> identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_NE(feed()->shuffledLetters, identity);
}

TEST_F(PromotionFeedTest, MoreThanTenEntriesGiveTenDifferentOnesFromTheShuffle) {
  serveFeed(feedOf(37));
  showPanel();
  ASSERT_TRUE(waitForPictures(10));
  // The shuffle covers the whole feed, not just the ten entries shown, so entries beyond the tenth
  // can appear too.
  ASSERT_EQ(feed()->shuffledLetters.size(), 37u);
  ASSERT_EQ(feed()->recentname1.size(), 37u);
  std::set<int> shown;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(shownEntry(i), feed()->shuffledLetters[static_cast<std::size_t>(i)]);
    shown.insert(shownEntry(i));
  }
  EXPECT_EQ(shown.size(), 10u);
  // Only the ten shown thumbnails were fetched.
  int thumbs = 0;
  // Adds 1 for each request whose path starts with "/thumbs/"; the feed itself is not counted.
  for (const std::string& p : server.requests()) thumbs += p.rfind("/thumbs/", 0) == 0;
  EXPECT_EQ(thumbs, 10);
  opened().clear();
  ASSERT_TRUE(driver.clickOn("panel/L9"));
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(openedEntry(opened()[0]), shownEntry(9));
}

TEST_F(PromotionFeedTest, HoldersAreStretchedToTheSquareAndTilesDimUnderThePointer) {
  serveFeed(feedOf(10));
  showPanel();
  ASSERT_TRUE(waitForPictures(10));
  DisplayObject* h = holder(3);
  const Bounds b = h->boundsInParent();
  // Bounds in the tile's own space, before the tile's 0.4 scale, hence 132.75 and not 53.1.
  EXPECT_DOUBLE_EQ(b.width(), 132.75);
  EXPECT_DOUBLE_EQ(b.height(), 132.75);
  // The sides are fitted separately and the proportions are not kept: 132.75 / 8 = 16.59375
  // across, 132.75 / 6 = 22.125 down.
  EXPECT_DOUBLE_EQ(h->scaleX(), 132.75 / 8);
  EXPECT_DOUBLE_EQ(h->scaleY(), 132.75 / 6);

  // Kept in a variable because the pointer returns to the same point at the end.
  const Point over = *driver.reachablePoint(*tile(3));
  driver.move(over);
  EXPECT_DOUBLE_EQ(tile(3)->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(tile(4)->alpha(), 1);
  // A move straight from one tile to the next must both restore the first and dim the second.
  driver.move(*driver.reachablePoint(*tile(4)));
  EXPECT_DOUBLE_EQ(tile(3)->alpha(), 1);
  EXPECT_DOUBLE_EQ(tile(4)->alpha(), 0.5);
  // A point far above the row of tiles, so the pointer leaves tile 4 without entering another.
  driver.move({790, 10});
  EXPECT_DOUBLE_EQ(tile(4)->alpha(), 1);
  driver.move(over);
  EXPECT_TRUE(rt.stage().wantsHandCursor());
}

TEST_F(PromotionFeedTest, FewerThanTenEntriesLeaveTheOtherTilesEmptyAndInert) {
  serveFeed(feedOf(4));
  showPanel();
  ASSERT_TRUE(waitForPictures(4));
  for (int i = 0; i < 4; ++i) EXPECT_GE(shownEntry(i), 0) << i;
  for (int i = 4; i < 10; ++i) {
    EXPECT_TRUE(inert(i)) << i;
    // The click has to reach the tile; otherwise an empty list of opened pages would prove
    // nothing.
    ASSERT_TRUE(driver.clickOn("panel/L" + std::to_string(i)));
  }
  EXPECT_TRUE(opened().empty());
}

TEST_F(PromotionFeedTest, TilesAreInertUntilTheFeedArrives) {
  // The last field makes the server send half the feed and then stall, although Content-Length
  // promises all of it.
  Reply slow{200, feedOf(10), {}, true};
  server.route(kFeedPath, slow);
  net::NetLimits limits;
  // Well below the 5000 ms that pumpUntil() allows, so the client gives up before waitIdle() does.
  limits.timeoutMs = 400;
  showPanel(limits);
  // Once the server has the request, the tiles are checked while the answer is still outstanding.
  ASSERT_TRUE(pumpUntil(rt.clock(), [&] { return !server.requests().empty(); }));
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(inert(i));
    ASSERT_TRUE(driver.clickOn("panel/L" + std::to_string(i)));
  }
  // The response never completes: after the time-out the panel stays as it was.
  ASSERT_TRUE(waitIdle());
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(inert(i)) << i;
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(log.size(), 1u);
  // No second try and no thumbnail, even though half of the feed had been sent.
  EXPECT_EQ(server.requests(), std::vector<std::string>{kFeedPath});
}

// One way for the feed to fail; what labels the case in a failure message.
struct BadFeed {
  const char* what;
  Reply reply;
};

TEST_F(PromotionFeedTest, AFeedThatFailsLeavesEveryTileEmptyWithOneLine) {
  // The two tags add 7 + 8 = 15 bytes to kMaxFeedBytes spaces, so the body is just over the limit
  // while still being well-formed.
  const std::string big = "<games>" + std::string(kMaxFeedBytes, ' ') + "</games>";
  // The 500 answer carries a good feed, so its status alone must rule it out. The malformed one
  // names a picture the server does have, so a fetch of it would show in the request count.
  const BadFeed cases[] = {
      {"not found", Reply{404, "<games/>", {}, false}},
      {"server error", Reply{500, feedOf(10), {}, false}},
      {"malformed", Reply{200, "<games><tracks><mname>" + server.url(picturePath(0)), {}, false}},
      {"not xml", Reply{200, "\x89PNG\r\n\x1a\n binary", {}, false}},
      {"oversized", Reply{200, big, {}, false}},
      {"redirect to a file", Reply{302, "", {{"Location", "file:///etc/passwd"}}, false}},
  };
  for (const BadFeed& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    server.route(kFeedPath, c.reply);
    // The server's list grows over all cases, so each case compares with the count at its start.
    const std::size_t before = server.requests().size();
    showPanel();
    ASSERT_TRUE(waitIdle());
    // Gives work that the answer might have queued time to run, so a wrongly started fetch would
    // be noticed.
    rt.clock().runFor(100);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(inert(i)) << i;
    EXPECT_TRUE(feed()->shuffledLetters.empty());
    EXPECT_EQ(server.requests().size(), before + 1);  // the feed, nothing more
    EXPECT_EQ(log.size(), 1u);
    ASSERT_TRUE(driver.clickOn("panel/L0"));
    EXPECT_TRUE(opened().empty());
  }
}

TEST_F(PromotionFeedTest, NoServerMeansNoFetchNothingSaidAndNoPanel) {
  // Set up by hand, as build() would fill in promotionServer. The real client is still in place,
  // so a fetch would show in pending().
  web = std::make_unique<net::WebClient>(rt.clock());
  Services s = doubles.services();
  s.http = web.get();
  rt.services() = s;
  ctx = std::make_unique<AppContext>(rt, records, Settings{});
  Symbol panel;
  panel.name = "panel";
  panel.linkage = "PromotionFeed";
  rt.library().add(panel);
  registerLinkBehaviours(rt.behaviours(), *ctx);
  rt.setRoot("panel");
  rt.clock().runFor(100);
  EXPECT_EQ(web->pending(), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(rt.stage().child("panel")->visible());
}

TEST_F(PromotionFeedTest, OnlyWebAddressesAreLoadedOrOpened) {
  std::string doc = "<games>";
  const char* bad[] = {"file:///etc/passwd", "javascript:alert(document.cookie)",
                       "data:image/png;base64,iVBORw0KGgo=", "/relative/thumb.png"};
  // Entries 0-3: bad picture, good page. Entries 4-7: good picture, bad page.
  for (int j = 0; j < 4; ++j)
    doc += "<tracks><mname>" + std::string(bad[j]) + "</mname><murl>" + server.url(pagePath(j)) +
           "</murl></tracks>";
  // The unusable addresses are used again as pages: entry 4 gets bad[0], entry 7 gets bad[3].
  for (int j = 4; j < 8; ++j) {
    doc += "<tracks><mname>" + server.url(picturePath(j)) + "</mname><murl>" +
           std::string(bad[j - 4]) + "</murl></tracks>";
    server.route(
        picturePath(j),
        Reply{200, testing::solidPng(4, 4, static_cast<std::uint8_t>(j), 0, 0), {}, false});
  }
  serveFeed(doc + "</games>");
  showPanel();
  ASSERT_TRUE(waitForPictures(4));
  EXPECT_EQ(log.size(), 4u);  // one per picture not loaded
  for (int i = 0; i < 8; ++i) {
    // A tile without a picture cannot tell its entry, so the entry is taken from the shuffled
    // order. Eight entries fill tiles 0 to 7.
    const int j = feed()->shuffledLetters[static_cast<std::size_t>(i)];
    opened().clear();
    ASSERT_TRUE(driver.clickOn("panel/L" + std::to_string(i)));
    if (j < 4) {
      EXPECT_EQ(shownEntry(i), -1) << "entry " << j;
      // A refused picture does not take the link away: the page still opens.
      ASSERT_EQ(opened().size(), 1u) << "entry " << j;
      EXPECT_EQ(openedEntry(opened()[0]), j);
    } else {
      EXPECT_EQ(shownEntry(i), j);
      EXPECT_TRUE(opened().empty()) << "entry " << j;
    }
  }
  EXPECT_EQ(log.size(), 8u);  // and one per page not opened
  // The client asks for the feed and thumbnails only. Pages are left to the browser, and the
  // relative picture address is not resolved against the server, or it would be listed here.
  for (const std::string& p : server.requests())
    EXPECT_TRUE(p == kFeedPath || p.rfind("/thumbs/", 0) == 0) << p;
}

TEST_F(PromotionFeedTest, APictureThatFailsLeavesItsTileEmptyButClickable) {
  // Has to come first: it routes ten good pictures, and the routes for entries 0 to 5 are then
  // replaced.
  std::string doc = feedOf(10);
  // Too many bytes, too many pixels, not a picture, missing, never completing.
  server.route(picturePath(0), Reply{200, std::string((4u << 20) + 1, 'x'), {}, false});
  // One pixel over 2048 in width here and in height in the next route, so each side is tested by
  // itself.
  server.route(picturePath(1), Reply{200, testing::solidPng(2049, 1, 1, 0, 0), {}, false});
  server.route(picturePath(2), Reply{200, testing::solidPng(1, 2049, 2, 0, 0), {}, false});
  server.route(picturePath(3), Reply{200, "<html>not a picture</html>", {}, false});
  server.route(picturePath(4), Reply{404, "", {}, false});
  server.route(picturePath(5), Reply{200, testing::solidPng(8, 8, 5, 0, 0), {}, true});
  serveFeed(doc);
  net::NetLimits limits;
  // Ends the stalled picture while leaving waitIdle() plenty of its 5000 ms.
  limits.timeoutMs = 1500;
  showPanel(limits);
  ASSERT_TRUE(waitIdle());
  // Entries 6 to 9 remain, and the six failures give one log line each.
  EXPECT_EQ(picturesShown(), 4);
  EXPECT_EQ(log.size(), 6u);
  for (int i = 0; i < 10; ++i) {
    const int j = feed()->shuffledLetters[static_cast<std::size_t>(i)];
    EXPECT_EQ(shownEntry(i), j <= 5 ? -1 : j) << "entry " << j;
    opened().clear();
    ASSERT_TRUE(driver.clickOn("panel/L" + std::to_string(i)));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(openedEntry(opened()[0]), j);
  }
}

TEST_F(PromotionFeedTest, APanelGoneBeforeItsFeedArrivesIsLeftAlone) {
  serveFeed(feedOf(10));
  showPanel();
  // Destroyed before the clock has run, so the answer finds its panel gone.
  rt.stage().destroyChild(rt.stage().child("panel"));
  ASSERT_TRUE(waitIdle());
  rt.clock().runFor(100);
  // The feed was asked for, but no thumbnail followed.
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_TRUE(log.empty());
}

TEST_F(PromotionFeedTest, PicturesLeaveTheRegistryWithThePanel) {
  serveFeed(feedOf(10));
  // The registry is shared by the whole process, so the test compares with the count found at the
  // start.
  const std::size_t before = ImageRegistry::size();
  showPanel();
  ASSERT_TRUE(waitForPictures(10));
  EXPECT_EQ(ImageRegistry::size(), before + 10);
  rt.stage().destroyChild(rt.stage().child("panel"));
  // Checked without running the clock: the pictures go as the panel is destroyed, not some time
  // later.
  EXPECT_EQ(ImageRegistry::size(), before);
}

}  // namespace
}  // namespace et

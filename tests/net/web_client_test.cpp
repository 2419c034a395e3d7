// The curl client against a server of the test's own on 127.0.0.1.
#include "platform/net/web_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/clock.h"
#include "platform/net/net_log.h"
#include "test_http_server.h"
#include "test_pictures.h"

namespace et::net {
namespace {

using testing::pumpUntil;
using testing::Reply;
using testing::TestHttpServer;

// gtest builds a new fixture for each test, so each starts with its own clock, server and empty
// log. The clients are locals of the test bodies and are therefore destroyed before the clock they
// were given and before the server they talk to.
class WebClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::bypassProxies(); }
  void SetUp() override {
    setNetLogSink([this](const std::string& line) { log.push_back(line); });
  }
  // The sink installed by SetUp captures this fixture, so it has to be replaced before the fixture
  // and its log are destroyed; otherwise a later log line would be written into a dead vector.
  void TearDown() override { setNetLogSink({}); }

  // One GET, waited for.
  std::optional<HttpResponse> fetch(WebClient& client, const std::string& url) {
    // Empty means the callback has not run yet, which is what the pump waits for. A failed request
    // still fills it, with ok false, so callers can tell a failure from a wait that ran out.
    std::optional<HttpResponse> got;
    client.get(url, [&got](HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(pumpUntil(clock, [&] { return got.has_value(); })) << url;
    return got;
  }
  std::optional<ImageData> picture(WebClient& client, const std::string& url, bool& arrived) {
    std::optional<ImageData> got;
    // A picture that fails arrives as nullopt, the same value got starts with, so a separate flag
    // has to say that the callback ran.
    arrived = false;
    client.load(url, [&](std::optional<ImageData> img) {
      got = std::move(img);
      arrived = true;
    });
    EXPECT_TRUE(pumpUntil(clock, [&] { return arrived; })) << url;
    return got;
  }

  Clock clock;
  TestHttpServer server;
  std::vector<std::string> log;
};

TEST_F(WebClientTest, GetDeliversTheBodyOnTheEventThreadNeverInsideTheCall) {
  server.route("/doc.xml", Reply{200, "<tracks/>", {}, false});
  WebClient client(clock);
  bool called = false;
  HttpResponse got;
  const auto eventThread = std::this_thread::get_id();
  std::thread::id ranOn;
  client.get(server.url("/doc.xml"), [&](HttpResponse r) {
    called = true;
    ranOn = std::this_thread::get_id();
    got = std::move(r);
  });
  EXPECT_FALSE(called);
  // However long the network takes, nothing arrives while the clock does not run.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(called);
  // Only pumping the clock lets the client hand over the finished reply, which is why the callback
  // lands on this thread and not on the one doing the transfer.
  ASSERT_TRUE(pumpUntil(clock, [&] { return called; }));
  EXPECT_EQ(ranOn, eventThread);
  EXPECT_TRUE(got.ok);
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "<tracks/>");
  EXPECT_EQ(client.pending(), 0u);
  // Idle again: the collecting timer is gone, so an idle app has nothing due.
  EXPECT_FALSE(clock.nextDueUs().has_value());
}

// Threads of this process, from /proc.
int threadCount() {
  int n = 0;
  // Linux lists one directory entry per thread under this path, so the number of entries is the
  // number of threads.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST_F(WebClientTest, TheWorkerStartsWithTheFirstRequestNotBefore) {
  server.route("/doc.xml", Reply{200, "<tracks/>", {}, false});
  // Taken after the fixture has started its server, so threads already running are in the baseline
  // and the difference is the client's own.
  const int before = threadCount();
  WebClient client(clock);
  EXPECT_EQ(threadCount(), before);
  ASSERT_TRUE(fetch(client, server.url("/doc.xml")));
  EXPECT_EQ(threadCount(), before + 1);
  // Idle, it sleeps until the next request wakes it, which it serves at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(fetch(client, server.url("/doc.xml")));
  // Timed from just before the second get, so waking the worker, the loopback exchange and the
  // pumping must together fit into 900 ms.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(WebClientTest, FailuresCarryNoBody) {
  server.route("/broken", Reply{500, "secret error page", {}, false});
  WebClient client(clock);
  // One path has no route and the other answers 500 with text. Both are complete HTTP exchanges,
  // so it is the status that must turn them into failures, and the error page must not reach the
  // caller as a body.
  for (const char* path : {"/missing", "/broken"}) {
    const auto r = fetch(client, server.url(path));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok) << path;
    EXPECT_TRUE(r->body.empty()) << path;
    EXPECT_NE(r->error.find("HTTP status"), std::string::npos) << r->error;
  }
}

TEST_F(WebClientTest, ARefusedConnectionFails) {
  int port = 0;
  {
    // This server lives just long enough to supply a port number. Once the block ends nothing of
    // the test's listens there, so the connect is turned away.
    TestHttpServer gone;
    port = gone.port();
  }
  WebClient client(clock);
  const auto r = fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/x");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->ok);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(WebClientTest, DocumentsBeyondTheLimitFailWithOrWithoutALength) {
  NetLimits limits;
  // The limit is inclusive: 1000 bytes pass and 1001 fail.
  limits.maxDocumentBytes = 1000;
  server.route("/fits", Reply{200, std::string(1000, 'a'), {}, false});
  server.route("/big", Reply{200, std::string(1001, 'a'), {}, false});
  // Without a length the cap holds on the bytes as they arrive.
  server.route("/stream", Reply{200, std::string(50000, 'a'), {}, false, true});
  // Exactly at the limit and without a length, so counting the arriving bytes must not reject one
  // byte too early.
  server.route("/stream-fits", Reply{200, std::string(1000, 'a'), {}, false, true});
  WebClient client(clock, limits);
  EXPECT_TRUE(fetch(client, server.url("/fits"))->ok);
  EXPECT_TRUE(fetch(client, server.url("/stream-fits"))->ok);
  for (const char* path : {"/big", "/stream"}) {
    const auto r = fetch(client, server.url(path));
    EXPECT_FALSE(r->ok) << path;
    EXPECT_NE(r->error.find("larger than 1000"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
  }
}

TEST_F(WebClientTest, TheDefaultLimitsAreTheDocumentedOnes) {
  const NetLimits l;
  // 1u << 20 is 1048576 bytes and 4u << 20 is 4194304. The values are spelled out here so that a
  // changed default fails this test.
  EXPECT_EQ(l.maxDocumentBytes, 1u << 20);
  EXPECT_EQ(l.maxImageBytes, 4u << 20);
  EXPECT_EQ(l.maxImageSide, 2048);
  EXPECT_EQ(l.timeoutMs, 10000);
  EXPECT_EQ(l.maxRedirects, 3);
}

TEST_F(WebClientTest, AResponseThatNeverCompletesTimesOut) {
  NetLimits limits;
  limits.timeoutMs = 300;
  server.route("/slow", Reply{200, std::string(100, 'x'), {}, true});
  WebClient client(clock, limits);
  bool called = false;
  HttpResponse got;
  const auto t0 = std::chrono::steady_clock::now();
  client.get(server.url("/slow"), [&](HttpResponse r) {
    called = true;
    got = std::move(r);
  });
  // The pump's own bound of 5000 lies far above the client's 300 ms, so the client's timeout is
  // what ends the wait.
  ASSERT_TRUE(pumpUntil(
      clock, [&] { return called; }, 5000));
  // 250 rather than 300 leaves slack for timer rounding; the check is that the failure came from
  // waiting and not at once.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(250));
  EXPECT_FALSE(got.ok);
  EXPECT_TRUE(got.body.empty());
}

TEST_F(WebClientTest, RedirectsAreFollowedUpToThreeAndOnlyToTheWeb) {
  // Builds the chain r1 to r2 to r3 to r4 to r5, so the starting path picks the number of hops: r2
  // needs three, r1 four.
  for (int i = 1; i <= 4; ++i)
    server.route("/r" + std::to_string(i),
                 Reply{302, "", {{"Location", server.url("/r" + std::to_string(i + 1))}}, false});
  server.route("/r5", Reply{200, "arrived", {}, false});
  server.route("/tofile", Reply{302, "", {{"Location", "file:///etc/passwd"}}, false});
  server.route("/toftp", Reply{302, "", {{"Location", "ftp://127.0.0.1/x"}}, false});
  WebClient client(clock);

  // /r2 -> r3 -> r4 -> r5: three redirects.
  const auto three = fetch(client, server.url("/r2"));
  EXPECT_TRUE(three->ok) << three->error;
  EXPECT_EQ(three->body, "arrived");
  // /r1 needs four.
  const auto four = fetch(client, server.url("/r1"));
  EXPECT_FALSE(four->ok);
  EXPECT_TRUE(four->body.empty());

  // The first address is plain http and passes the check made on the URL given to get, so these
  // two show that the scheme is checked again on each redirect target.
  for (const char* path : {"/tofile", "/toftp"}) {
    const auto r = fetch(client, server.url(path));
    EXPECT_FALSE(r->ok) << path;
    EXPECT_TRUE(r->body.empty()) << path;
  }
}

TEST_F(WebClientTest, OtherSchemesAreRefusedWithoutAnyRequestLater) {
  WebClient client(clock);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", ""}) {
    bool called = false;
    HttpResponse got;
    client.get(url, [&](HttpResponse r) {
      called = true;
      got = std::move(r);
    });
    // The refusal needs no network, yet it is still delivered through the clock, so callers can
    // rely on the callback not running inside get.
    EXPECT_FALSE(called) << url;
    clock.runFor(50);
    EXPECT_TRUE(called) << url;
    EXPECT_FALSE(got.ok);
    EXPECT_NE(got.error.find("not an http or https address"), std::string::npos);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(WebClientTest, ManyRequestsAtOnceAllArrive) {
  for (int i = 0; i < 40; ++i)
    server.route("/n" + std::to_string(i), Reply{200, std::to_string(i), {}, false});
  WebClient client(clock);
  std::map<int, std::string> bodies;
  // i is captured by value because the loop moves on before the replies come, and the map is keyed
  // by it because replies may finish in another order. A failed request stores a marker, so it
  // shows up as a wrong body below and not as a wait that never reaches 40.
  for (int i = 0; i < 40; ++i)
    client.get(server.url("/n" + std::to_string(i)),
               [&bodies, i](HttpResponse r) { bodies[i] = r.ok ? r.body : "failed"; });
  ASSERT_TRUE(pumpUntil(clock, [&] { return bodies.size() == 40; }));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(bodies[i], std::to_string(i));
}

TEST_F(WebClientTest, DestroyingTheClientAbandonsRequestsInFlight) {
  server.route("/slow", Reply{200, std::string(100, 'x'), {}, true});
  bool called = false;
  {
    WebClient client(clock);
    client.get(server.url("/slow"), [&](HttpResponse) { called = true; });
    client.load(server.url("/slow"), [&](std::optional<ImageData>) { called = true; });
    // Waits until the server has seen both requests, so the client is destroyed with transfers
    // under way and not merely queued.
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.requests().size() == 2; }));
    // Refused, so due on the next collection, which never comes.
    client.get("file:///x", [&](HttpResponse) { called = true; });
  }
  // Runs the clock after the client is gone: a timer or callback left behind would fire here and
  // set called, which outlives the inner block.
  clock.runFor(1000);
  EXPECT_FALSE(called);
}

TEST_F(WebClientTest, PicturesAreDecodedAndFailuresLoggedOnce) {
  NetLimits limits;
  limits.maxImageBytes = 64 * 1024;
  limits.maxImageSide = 64;
  const std::string big = testing::solidPng(256, 256, 9, 9, 9);
  server.route("/ok.png", Reply{200, testing::solidPng(4, 5, 200, 100, 50), {}, false});
  // One pixel over the 64 limit in width and just 1 high, so a single side is enough to reject it.
  // The next route is one byte over the 65536 byte limit.
  server.route("/wide.png", Reply{200, testing::solidPng(65, 1, 0, 0, 0), {}, false});
  server.route("/heavy.png", Reply{200, std::string(64 * 1024 + 1, '\x89'), {}, false});
  server.route("/page.html", Reply{200, "<html></html>", {}, false});
  WebClient client(clock, limits);

  bool arrived = false;
  const auto ok = picture(client, server.url("/ok.png"), arrived);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->width, 4);
  EXPECT_EQ(ok->height, 5);
  EXPECT_EQ(ok->rgba[0], 200);
  EXPECT_TRUE(log.empty());

  for (const char* path : {"/wide.png", "/heavy.png", "/page.html", "/missing.png"}) {
    // Cleared for each path, so the size check below counts the lines of this one failure.
    log.clear();
    EXPECT_FALSE(picture(client, server.url(path), arrived)) << path;
    EXPECT_TRUE(arrived);
    ASSERT_EQ(log.size(), 1u) << path;
    EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  }
  log.clear();
  EXPECT_FALSE(picture(client, "file:///usr/share/pixmaps/debian-logo.png", arrived));
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace et::net

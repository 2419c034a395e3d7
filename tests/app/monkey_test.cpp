/*
 * Drives the random player with one fixed seed: first to see that it reaches the listed pages with
 * its normal checks holding, then with a planted check that must fail. The failing run is cut at
 * the fault, shortened and replayed with the same options and seed.
 */
#include "app/monkey.h"

#include <gtest/gtest.h>

#include "app/shell/app_context.h"

namespace et::app {
namespace {

Options realArt() {
  Options o;
  o.assets = ET_ASSETS_DIR;
  o.headless = true;
  return o;
}

TEST(MonkeyTest, RandomPlayReachesTheGamePagesAndEveryInvariantHolds) {
  const MonkeyResult r = runMonkey(realArt(), 11, 4000);
  EXPECT_TRUE(r.ok) << r.what;
  // One check for each event played.
  EXPECT_EQ(r.checks, r.events.size());
  for (const char* page : {"selectionpage", "gmae1", "gmae2", "gmae3"})
    EXPECT_TRUE(r.pages.count(page)) << page;
}

TEST(MonkeyTest, APlantedFaultIsFoundAndShrunkToAScriptThatStillFails) {
  // The fault: game 2's title page shown (early, so the search stays short under the sanitizers).
  const MonkeyCheck fault = [](AppContext& ctx) -> std::string {
    return ctx.host(2) ? "planted" : "";
  };
  const MonkeyResult r = runMonkey(realArt(), 11, 2000, fault);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.what, "planted");
  // failedAt is an index, so the + 1 keeps the failing event itself: a failure at 7 keeps events 0
  // to 7.
  std::vector<MonkeyEvent> upTo(r.events.begin(),
                                r.events.begin() + static_cast<long>(r.failedAt + 1));
  const std::vector<MonkeyEvent> shortest = shrinkMonkey(realArt(), 11, upTo, fault, 30);
  EXPECT_LT(shortest.size(), upTo.size());
  EXPECT_FALSE(replayMonkey(realArt(), 11, shortest, fault).ok);
  EXPECT_TRUE(replayMonkey(realArt(), 11, shortest).ok) << "only the planted fault";
}

}  // namespace
}  // namespace et::app

/*
 * Checks the two halves of the promotion feed: parseFeed, which turns XML text into a list of
 * picture addresses and a list of page addresses or refuses it, and shuffleOrder, which turns
 * random draws into an order of indices. The parser is fed small documents written in place,
 * including ones at and just past its limits. The shuffle is checked exactly with scripted draws,
 * then statistically with a seeded generator.
 */
#include "app/links/feed.h"

#include <gtest/gtest.h>

#include <deque>

namespace et {
namespace {

// Hands out the numbers it was given, in order.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<double> values) : values_(std::move(values)) {}
  // Running out fails the test but still returns 0, since front() on an empty deque is undefined
  // and the caller can then finish.
  double next() override {
    if (values_.empty()) {
      ADD_FAILURE() << "more numbers drawn than scripted";
      return 0;
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
  }
  // Catches too few draws, as next() catches too many; together they pin the exact number.
  bool used() const { return values_.empty(); }

 private:
  std::deque<double> values_;
};

// The text goes in unescaped, so callers must pass names and addresses free of & and <.
std::string entry(const std::string& name, const std::string& url) {
  return "<tracks><mname>" + name + "</mname><murl>" + url + "</murl></tracks>";
}

TEST(FeedParser, ReadsMnameAndMurlOfEveryTracksInDocumentOrder) {
  const auto lists = parseFeed(
      "<?xml version=\"1.0\"?>\n<games>\n"
      "  <tracks><mname>\n  https://p.example/a.png \n</mname><murl>https://p.example/a</murl>"
      "    <note>ignored</note></tracks>\n"
      "  <other><mname>https://not.example/nested-elsewhere.png</mname></other>\n"
      "  <tracks><murl>https://p.example/b</murl><mname><![CDATA[https://p.example/b.png]]>"
      "</mname></tracks>\n"
      "  <tracks><mname>https://p.example/c.png?x=1&amp;y=2</mname>"
      "<mname>https://p.example/d.png</mname><murl>https://p.example/c</murl></tracks>\n"
      "</games>");
  ASSERT_TRUE(lists);
  // Whitespace is trimmed, CDATA and &amp; are decoded, and the mname under another element is
  // left out. The last tracks has two mname and one murl, giving four names but three urls, so
  // equal indices need not belong together.
  EXPECT_EQ(lists->names, (std::vector<std::string>{
                              "https://p.example/a.png", "https://p.example/b.png",
                              "https://p.example/c.png?x=1&y=2", "https://p.example/d.png"}));
  EXPECT_EQ(lists->urls, (std::vector<std::string>{"https://p.example/a", "https://p.example/b",
                                                   "https://p.example/c"}));
}

TEST(FeedParser, RefusesWhatIsNoDocument) {
  for (const char* text : {"", "   ", "not xml at all", "<games><tracks></games>",
                           "<games><tracks>", "<?xml version=\"1.0\"?>", "<!-- only -->"})
    EXPECT_FALSE(parseFeed(text)) << text;
}

TEST(FeedParser, DeclaredEntitiesAreNotExpanded) {
  const auto lists = parseFeed(
      "<!DOCTYPE g [<!ENTITY big \"https://evil.example/x\"><!ENTITY b2 \"&big;&big;&big;\">]>"
      "<g><tracks><mname>&b2;</mname><murl>x</murl></tracks></g>");
  ASSERT_TRUE(lists);
  // The name still counts as an entry; only the text behind &b2;, which would be three copies of
  // the address, must not appear in it.
  ASSERT_EQ(lists->names.size(), 1u);
  EXPECT_EQ(lists->names[0].find("evil"), std::string::npos) << lists->names[0];
}

TEST(FeedParser, KeepsAtMostAHundredEntries) {
  std::string doc = "<g>";
  for (int i = 0; i < 150; ++i)
    doc += entry("https://p.example/" + std::to_string(i) + ".png",
                 "https://p.example/" + std::to_string(i));
  doc += "</g>";
  const auto lists = parseFeed(doc);
  ASSERT_TRUE(lists);
  ASSERT_EQ(lists->names.size(), 100u);
  ASSERT_EQ(lists->urls.size(), 100u);
  EXPECT_EQ(lists->names.back(), "https://p.example/99.png");
  EXPECT_EQ(lists->urls.back(), "https://p.example/99");
}

TEST(FeedParser, RefusesDocumentsOverOneMebibyte) {
  std::string doc = "<g>" + entry("https://p.example/a.png", "https://p.example/a") + "<pad>";
  const std::string tail = "</pad></g>";
  // The padding brings the total to exactly kMaxFeedBytes, which is still accepted.
  std::string fits = doc + std::string(kMaxFeedBytes - doc.size() - tail.size(), 'x') + tail;
  ASSERT_EQ(fits.size(), kMaxFeedBytes);
  EXPECT_TRUE(parseFeed(fits));
  // The extra byte goes inside the pad element, so the document stays well formed and its length
  // is the only reason to refuse it.
  fits.insert(doc.size(), "x");
  EXPECT_FALSE(parseFeed(fits));
}

// One draw is scripted for each of the n picks, even the last, where a single index is left.
struct ShuffleCase {
  int n;
  std::deque<double> draws;
  std::vector<int> order;
};

// Here m is how many indices are still left, and a pick closes the gap it leaves. For draws 0.25,
// 0.5, 0.0 the list 0 1 2 gives up 1, then 0 2 gives up 2, then 0 remains.
TEST(FeedShuffle, TakesPositionRTimesMMinusOneRoundedHalfUp) {
  const ShuffleCase cases[] = {
      {0, {}, {}},
      {1, {0.99}, {0}},
      // m = 3: 0.5 * 2 = 1 -> position 1; m = 2: 0.25 -> 0; m = 1: always 0.
      {3, {0.5, 0.25, 0.7}, {1, 0, 2}},
      // Halves go up: 0.25 * 2 = 0.5 -> 1, then 0.5 * 1 = 0.5 -> 1.
      {3, {0.25, 0.5, 0.0}, {1, 2, 0}},
      // Just below a half goes down.
      {3, {0.2499, 0.4999, 0.3}, {0, 1, 2}},
      // 0.75 * 2 = 1.5 -> 2: the last.
      {3, {0.75, 0.0, 0.0}, {2, 0, 1}},
      {5, {0.999, 0.999, 0.999, 0.999, 0.999}, {4, 3, 2, 1, 0}},
      {5, {0.0, 0.0, 0.0, 0.0, 0.0}, {0, 1, 2, 3, 4}},
  };
  for (const ShuffleCase& c : cases) {
    ScriptedRandom r(c.draws);
    EXPECT_EQ(shuffleOrder(c.n, r), c.order) << "n=" << c.n;
    EXPECT_TRUE(r.used()) << "n=" << c.n;
  }
}

TEST(FeedShuffle, EndsOfTheListAreHalfAsLikelyAsTheMiddle) {
  // First pick out of 4: r*3 rounds to 0 on [0, 1/6), 1 on [1/6, 1/2), 2 on [1/2, 5/6), 3 after.
  SeededRandom random(7);
  std::array<int, 4> first{};
  const int runs = 40000;
  for (int i = 0; i < runs; ++i) ++first[static_cast<std::size_t>(shuffleOrder(4, random)[0])];
  const double expected[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
  // The tolerance is over six standard deviations at 40000 runs, yet an even shuffle would miss by
  // about 0.083, since it gives 0.25 everywhere.
  for (std::size_t k = 0; k < 4; ++k)
    EXPECT_NEAR(first[k] / static_cast<double>(runs), expected[k], 0.015) << k;
}

}  // namespace
}  // namespace et

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"

namespace et {

// The promotion feed document: <anything><tracks><mname>picture</mname><murl>page</murl>
// </tracks>...</anything>. Untrusted: capped in size and entries, no DTD, no entities beyond
// XML's five and character references.
struct FeedLists {
  std::vector<std::string> names;  // every mname of every tracks, in document order
  std::vector<std::string> urls;   // every murl likewise
};

constexpr const char* kFeedPath = "/games/walkthrough/congra.xml";
constexpr std::size_t kMaxFeedBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxFeedEntries = 100;

// Nullopt when the text is larger than kMaxFeedBytes or is not well-formed XML with a document
// element. Entries past kMaxFeedEntries are dropped; texts are trimmed of surrounding white space.
std::optional<FeedLists> parseFeed(std::string_view text);

// A random order of 0..n-1: repeatedly takes, from the numbers left, the one at position
// r * (m - 1) rounded half up (m numbers left, r uniform in [0, 1)), so the first and the last
// left are half as likely as each between them.
std::vector<int> shuffleOrder(int n, RandomSource& random);

}  // namespace et

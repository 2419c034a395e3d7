#include "app/links/feed.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace et {
namespace {

std::string trimmed(const char* s) {
  std::string_view v(s);
  const auto first = v.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = v.find_last_not_of(" \t\r\n");
  return std::string(v.substr(first, last - first + 1));
}

}  // namespace

std::optional<FeedLists> parseFeed(std::string_view text) {
  if (text.size() > kMaxFeedBytes) return std::nullopt;
  pugi::xml_document doc;
  // Default parsing keeps no DOCTYPE and expands only the predefined entities and character
  // references; pugixml never reads external entities.
  const pugi::xml_parse_result r =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!r) return std::nullopt;
  const pugi::xml_node root = doc.document_element();
  if (!root) return std::nullopt;
  FeedLists lists;
  for (pugi::xml_node tracks : root.children("tracks")) {
    for (pugi::xml_node n : tracks.children("mname"))
      if (lists.names.size() < kMaxFeedEntries) lists.names.push_back(trimmed(n.child_value()));
    for (pugi::xml_node u : tracks.children("murl"))
      if (lists.urls.size() < kMaxFeedEntries) lists.urls.push_back(trimmed(u.child_value()));
    if (lists.names.size() >= kMaxFeedEntries && lists.urls.size() >= kMaxFeedEntries) break;
  }
  return lists;
}

std::vector<int> shuffleOrder(int n, RandomSource& random) {
  std::vector<int> left;
  for (int i = 0; i < n; ++i) left.push_back(i);
  std::vector<int> order;
  order.reserve(left.size());
  while (!left.empty()) {
    const auto m = static_cast<double>(left.size());
    const double k = std::floor(random.next() * (m - 1) + 0.5);
    // r < 1 keeps k below m; the clamp only guards against a source that breaks that promise.
    const std::size_t at = k < 0 ? 0 : std::min(static_cast<std::size_t>(k), left.size() - 1);
    order.push_back(left[at]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return order;
}

}  // namespace et

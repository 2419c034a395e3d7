// libFuzzer target: any bytes through the feed parser and the shuffle must keep the parser's
// promises and never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/links/feed.h"

namespace {

// Deterministic numbers in [0, 1) taken from the input itself.
class BytesRandom final : public et::RandomSource {
 public:
  BytesRandom(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  double next() override {
    if (size_ == 0) return 0.5;
    const std::uint8_t b = data_[pos_++ % size_];
    return b / 256.0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lists = et::parseFeed(text);
  if (!lists) return 0;
  check(size <= et::kMaxFeedBytes);
  check(lists->names.size() <= et::kMaxFeedEntries);
  check(lists->urls.size() <= et::kMaxFeedEntries);
  BytesRandom random(data, size);
  const int n = static_cast<int>(lists->names.size());
  const std::vector<int> order = et::shuffleOrder(n, random);
  // A permutation of 0..n-1.
  check(order.size() == lists->names.size());
  std::vector<bool> seen(order.size(), false);
  for (int v : order) {
    check(v >= 0 && v < n && !seen[static_cast<std::size_t>(v)]);
    seen[static_cast<std::size_t>(v)] = true;
  }
  return 0;
}

/*
 * Keeps storage, HTTP and image loading in memory. Stores are maps made on first open; the two
 * loaders log the URL, look up a prepared answer at once and hand it over in a task posted to the
 * clock.
 */
#include "platform/headless/doubles.h"

#include "platform/clock.h"

namespace et {

StoreValue MemoryStore::read(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? StoreValue{} : it->second;
}

void MemoryStore::write(const std::string& key, StoreValue value) {
  // Writing an empty value removes the key, so entries() never lists a key that holds monostate.
  if (std::holds_alternative<std::monostate>(value))
    values_.erase(key);
  else
    values_[key] = std::move(value);
}

std::vector<std::pair<std::string, StoreValue>> MemoryStore::entries() const {
  return {values_.begin(), values_.end()};
}

KeyValueStore& MemoryStores::open(const std::string& name) {
  auto& slot = stores_[name];
  if (!slot) slot = std::make_unique<MemoryStore>();
  return *slot;
}

MemoryStore* MemoryStores::existing(const std::string& name) const {
  auto it = stores_.find(name);
  return it == stores_.end() ? nullptr : it->second.get();
}

void FakeHttp::get(const std::string& url, std::function<void(HttpResponse)> done) {
  requested.push_back(url);
  HttpResponse r;
  if (auto it = responses.find(url); it != responses.end())
    r = it->second;
  else
    r.error = "no canned response";
  // The answer is fixed when the request is made; changing responses before the posted task runs
  // does not alter it.
  clock_.post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
}

void FakeImages::load(const std::string& url, std::function<void(std::optional<ImageData>)> done) {
  requested.push_back(url);
  std::optional<ImageData> img;
  if (auto it = images.find(url); it != images.end()) img = it->second;
  clock_.post([done = std::move(done), img = std::move(img)]() mutable { done(std::move(img)); });
}

}  // namespace et

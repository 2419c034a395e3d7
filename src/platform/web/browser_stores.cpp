#include "platform/web/browser_stores.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace et {

class BrowserStores::Store final : public KeyValueStore {
 public:
  Store(BrowserStores& owner, std::string key) : owner_(owner), key_(std::move(key)) {}

  StoreValue read(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? StoreValue{} : it->second;
  }
  void write(const std::string& key, StoreValue value) override {
    if (std::holds_alternative<std::monostate>(value))
      values_.erase(key);
    else
      values_[key] = std::move(value);
    dirty_ = true;
  }
  void clear() override {
    values_.clear();
    dirty_ = false;
    owner_.clearNow(*this);
  }
  void flush() override { owner_.commit(); }
  std::vector<std::pair<std::string, StoreValue>> entries() const override {
    return {values_.begin(), values_.end()};
  }

  const std::string& key() const { return key_; }
  std::map<std::string, StoreValue>& values() { return values_; }
  bool& dirtyFlag() { return dirty_; }

 private:
  BrowserStores& owner_;
  std::string key_;
  std::map<std::string, StoreValue> values_;
  bool dirty_ = false;
};

namespace {

void say(const std::string& line) {
  std::fprintf(stderr, "escape-trio: saves: %s\n", line.c_str());
}

std::string stamp() {
  char buf[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&now));
  return buf;
}

}  // namespace

BrowserStores::BrowserStores(BrowserStorage& storage,
                             std::function<void(const std::string&)> notice)
    : storage_(storage), notice_(std::move(notice)) {
  std::optional<std::map<std::string, std::string>> all = storage_.load(kPrefix);
  if (!all) {
    fail("the browser does not let the game keep its saves");
    return;
  }
  loaded_ = std::move(*all);
}

BrowserStores::~BrowserStores() {
  commit();
}

void BrowserStores::fail(const std::string& what) {
  if (!persistent_) return;
  persistent_ = false;
  say(what + "; progress is kept in memory");
  if (notice_) notice_("Progress cannot be saved in this browser; it lasts until the page closes.");
}

std::string BrowserStores::encode(const std::map<std::string, StoreValue>& values) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    if (const bool* b = std::get_if<bool>(&value))
      j[key] = *b;
    else if (const std::string* s = std::get_if<std::string>(&value))
      j[key] = *s;
  }
  return j.dump();
}

std::optional<std::map<std::string, StoreValue>> BrowserStores::decode(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::map<std::string, StoreValue> values;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_boolean())
      values[it.key()] = it->get<bool>();
    else if (it->is_string())
      values[it.key()] = it->get<std::string>();
    else
      return std::nullopt;
  }
  return values;
}

KeyValueStore& BrowserStores::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return *it->second;
  auto store = std::make_unique<Store>(*this, kPrefix + name);
  auto saved = loaded_.find(store->key());
  if (saved != loaded_.end()) {
    if (std::optional<std::map<std::string, StoreValue>> values = decode(saved->second)) {
      store->values() = std::move(*values);
    } else if (persistent_) {
      // Kept under another key for whoever wants to look; the store starts afresh.
      const std::string aside = store->key() + ".damaged-" + stamp();
      if (storage_.save(aside, saved->second) && storage_.remove(store->key()))
        say("store " + name + " was damaged; kept as " + aside + ", starting empty");
      else
        fail("cannot move the damaged store " + name + " aside");
    }
    loaded_.erase(saved);
  }
  return *stores_.emplace(name, std::move(store)).first->second;
}

void BrowserStores::commit() {
  for (auto& [name, store] : stores_) {
    if (!store->dirtyFlag()) continue;
    store->dirtyFlag() = false;
    if (!persistent_) continue;
    const bool ok = store->values().empty() ? storage_.remove(store->key())
                                            : storage_.save(store->key(), encode(store->values()));
    if (!ok) fail("the browser refused to keep store " + name + " (storage full or denied)");
  }
}

void BrowserStores::clearNow(Store& store) {
  if (persistent_ && !storage_.remove(store.key()))
    fail("the browser refused to clear store " + store.key());
}

}  // namespace et

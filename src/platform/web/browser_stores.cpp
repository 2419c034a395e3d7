/*
 * Keeps each named store as one JSON object under its own key in the browser's storage. The
 * constructor reads them all, hands the entries to the base class and remembers them in saved_.
 * persist() later applies a batch to copies of saved_, writes each touched store whole and updates
 * saved_ as each write succeeds. The first failure goes through fail(), which turns persistent_
 * off; ready() reports that to the base class.
 */
#include "platform/web/browser_stores.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

namespace et {
namespace {

void say(const std::string& line) {
  std::fprintf(stderr, "escape-trio: saves: %s\n", line.c_str());
}

// UTC time as 15 characters, which fits the buffer with its closing zero.
std::string stamp() {
  char buf[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::gmtime(&now));
  return buf;
}

// Marks the key of a kept damaged copy; the constructor skips keys containing it, so a copy is not
// loaded as a store.
constexpr const char* kAside = ".damaged-";

}  // namespace

BrowserStores::BrowserStores(BrowserStorage& storage,
                             std::function<void(const std::string&)> notice)
    : storage_(storage), notice_(std::move(notice)) {
  std::optional<std::map<std::string, std::string>> all = storage_.load(kPrefix);
  if (!all) {
    readable_ = false;
    fail("the browser does not let the game keep its saves");
    return;
  }
  const std::string prefix = kPrefix;
  for (const auto& [key, text] : *all) {
    if (key.find(kAside) != std::string::npos) continue;
    const std::string name = key.substr(prefix.size());
    if (std::optional<std::map<std::string, StoreValue>> values = decode(text)) {
      for (const auto& [k, v] : *values) loaded(name, k, v);
      saved_[name] = std::move(*values);
      continue;
    }
    // Kept under another key for whoever wants to look; the store starts afresh.
    const std::string aside = key + kAside + stamp();
    // The copy must be saved before the original is removed: if the storage refuses the copy, the
    // damaged text stays under its own key.
    if (storage_.save(aside, text) && storage_.remove(key))
      say("store " + name + " was damaged; kept as " + aside + ", starting empty");
    else
      fail("cannot move the damaged store " + name + " aside");
  }
}

// Must commit here, because once this destructor has ended a virtual call no longer reaches
// persist() of this class.
BrowserStores::~BrowserStores() {
  commit();
}

void BrowserStores::fail(const std::string& what) {
  if (!persistent_) return;
  persistent_ = false;
  say(what + "; progress is kept in memory");
  if (notice_) notice_("Progress cannot be saved in this browser; it lasts until the page closes.");
}

// Only booleans and strings are written; an entry holding anything else is left out.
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

// All or nothing: {"a":true,"b":1} is rejected whole because of the number. An empty object is a
// valid, empty store.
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

bool BrowserStores::persist(const StoreBatch& batch) {
  // Each store is one key: its whole new text is worked out first, then written.
  std::map<std::string, std::map<std::string, StoreValue>> next;
  for (const StoreBatch::Part& part : batch.parts) {
    // The first part for a store starts from a copy of what is saved; emplace leaves an existing
    // entry alone, so a second part for the same store builds on the first.
    auto& values = next.emplace(part.store, saved_[part.store]).first->second;
    if (part.clearFirst) values.clear();
    for (const auto& [key, value] : part.changes) {
      if (std::holds_alternative<std::monostate>(value))
        values.erase(key);
      else
        values[key] = value;
    }
  }
  for (const auto& [name, values] : next) {
    const std::string key = kPrefix + name;
    // A store left with no entries loses its key instead of being kept as an empty object.
    const bool ok = values.empty() ? storage_.remove(key) : storage_.save(key, encode(values));
    if (!ok) {
      fail("the browser refused to keep store " + name + " (storage full or denied)");
      return false;
    }
    // Updated store by store, so when a later write fails, saved_ still matches what the storage
    // took before it.
    saved_[name] = values;
  }
  return true;
}

}  // namespace et

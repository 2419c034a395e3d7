/*
 * Saves and removes single texts in the page's storage, and loads the entries for a prefix as one
 * JSON text that is turned into a map of strings.
 */
#include "platform/web/web_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

// The page side is etWeb.storage* in front.js; text crosses as UTF-8.
// clang-format off
EM_JS(char*, et_js_storage_load, (const char* prefix), {
  const text = etWeb.storageLoad(UTF8ToString(prefix));
  if (text === null) return 0;
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
EM_JS(int, et_js_storage_save, (const char* key, const char* text),
      { return etWeb.storageSave(UTF8ToString(key), UTF8ToString(text)) ? 1 : 0; });
EM_JS(int, et_js_storage_remove, (const char* key),
      { return etWeb.storageRemove(UTF8ToString(key)) ? 1 : 0; });
// clang-format on

namespace et {

std::optional<std::map<std::string, std::string>> LocalStorage::load(const std::string& prefix) {
  char* raw = et_js_storage_load(prefix.c_str());
  // Null from the page becomes nullopt, which a caller can tell from the empty map returned for
  // text that is no JSON object.
  if (!raw) return std::nullopt;
  // The false turns exceptions off: broken JSON gives a discarded value, which is_object() below
  // refuses.
  const nlohmann::json j = nlohmann::json::parse(raw, nullptr, false);
  // The buffer came from _malloc on the page side and is owned here; j holds its own copies, so it
  // can go now.
  std::free(raw);
  std::map<std::string, std::string> out;
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it->is_string()) out[it.key()] = it->get<std::string>();
  return out;
}

bool LocalStorage::save(const std::string& key, const std::string& text) {
  return et_js_storage_save(key.c_str(), text.c_str()) != 0;
}

bool LocalStorage::remove(const std::string& key) {
  return et_js_storage_remove(key.c_str()) != 0;
}

}  // namespace et

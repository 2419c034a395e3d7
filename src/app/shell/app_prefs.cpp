/*
 * Reads and writes a mute flag and per-game hint counts in one key-value store, treating missing
 * or wrongly typed values as unmuted and zero.
 */
#include "app/shell/app_prefs.h"

#include <cstdlib>

namespace et {
namespace {

std::string hintKey(int game) {
  return "hints" + std::to_string(game);
}

}  // namespace

bool AppPrefs::muted() const {
  const StoreValue v = store_->read("muted");
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

void AppPrefs::setMuted(bool on) {
  store_->write("muted", on);
}

// Counts are text: the store holds booleans and text only.
int AppPrefs::hintsAsked(int game) const {
  const StoreValue v = store_->read(hintKey(game));
  const std::string* s = std::get_if<std::string>(&v);
  // At most nine digits keep atoi within a 32-bit int; "007" gives 7, while "-1" or "12a" gives 0.
  if (!s || s->empty() || s->size() > 9) return 0;
  for (char c : *s)
    if (c < '0' || c > '9') return 0;
  return std::atoi(s->c_str());
}

void AppPrefs::countHint(int game) {
  store_->write(hintKey(game), std::to_string(hintsAsked(game) + 1));
}

}  // namespace et

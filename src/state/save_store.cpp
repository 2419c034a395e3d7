/*
 * Moves flags between a record and its key-value store, with the record's own names as keys.
 * setPersistent() writes to both sides, while sharedAfn() only reads the store and overwrites the
 * record.
 */
#include "state/save_store.h"

namespace et {

bool SaveStore::readBool(const std::string& key) const {
  const StoreValue v = read(key);
  // get_if yields null when the variant holds another type, so a stored text "true" still reads as
  // false.
  const bool* b = std::get_if<bool>(&v);
  return b && *b;
}

void setPersistent(Gamevar& record, SaveStore& store, const std::string& flag, bool value) {
  record.setFlag(flag, value);
  store.write(flag, value);
}

// timeCount, palno and effctsound are not loaded and keep their current values.
void sharedAfn(const SaveStore& store, Gamevar& record) {
  record.gameover = store.readBool("gameover");
  record.innerwindow = store.readBool("innerwindow");
  record.innerwindow1 = store.readBool("innerwindow1");
  for (int n = 1; n <= Gamevar::kOpened; ++n)
    record.win[n] = store.readBool(Gamevar::openedName(n));
  for (int n = 1; n <= Gamevar::kTaken; ++n) record.t[n] = store.readBool(Gamevar::takenName(n));
  for (int n = 1; n <= Gamevar::kUsed; ++n) record.h[n] = store.readBool(Gamevar::usedName(n));
  for (int n = 1; n <= Gamevar::kSolved; ++n)
    record.clickNum[n] = store.readBool(Gamevar::solvedName(n));
  for (int n = 1; n <= Gamevar::kClues; ++n) record.clue[n] = store.readBool(Gamevar::clueName(n));
  for (int n = 1; n <= Gamevar::kItems; ++n) record.i[n] = store.readBool(Gamevar::itemName(n));
}

}  // namespace et

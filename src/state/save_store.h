#pragma once

#include <string>

#include "platform/services.h"
#include "state/gamevar.h"

namespace et {

// A game's persistent store as the game sees it: keys are the record's field names plus "saved".
class SaveStore {
 public:
  SaveStore(KeyValueStore& store, std::string name) : store_(&store), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  StoreValue read(const std::string& key) const { return store_->read(key); }
  bool has(const std::string& key) const {
    return !std::holds_alternative<std::monostate>(read(key));
  }
  // The stored boolean; absent (or text) reads as false.
  bool readBool(const std::string& key) const;
  void write(const std::string& key, bool value) { store_->write(key, value); }
  void write(const std::string& key, const std::string& value) { store_->write(key, value); }
  void write(const std::string& key, const char* value) { store_->write(key, std::string(value)); }
  void clear() { store_->clear(); }
  void flush() { store_->flush(); }
  KeyValueStore& raw() const { return *store_; }

 private:
  KeyValueStore* store_;
  std::string name_;
};

// Sets a persistent flag in the record and the store in one step.
void setPersistent(Gamevar& record, SaveStore& store, const std::string& flag, bool value);

// The continue load: copies the stored values into the record in the fixed order (gameover,
// innerwindow, innerwindow1, win…click, t, h, clickNum…_Corrected, Clue…_Saw, i); an absent key
// loads as false.
void sharedAfn(const SaveStore& store, Gamevar& record);

}  // namespace et
